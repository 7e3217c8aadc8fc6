/*
 * Creates the one protocol object that the whole program shares.
 */
#include "base/protocolobject.h"

TProtSS ProtSS;
