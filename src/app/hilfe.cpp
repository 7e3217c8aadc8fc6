/*
 * Keeps the current help behind a pointer that is never null.
 */
#include "app/hilfe.h"

namespace {
THilfe gKeineHilfe;
THilfe* gHilfe = &gKeineHilfe;
} // namespace

THilfe& Hilfe() { return *gHilfe; }

void InstalliereHilfe(THilfe* hilfe) { gHilfe = hilfe ? hilfe : &gKeineHilfe; }
