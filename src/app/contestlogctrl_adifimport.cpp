// The ADIF import of the log window's engine: the run itself is TAdifImportLauf
// (adifimport.h); this is the engine's operation that starts it.
#include "app/contestlogctrl.h"

#include "app/adifimport.h"

void TContestLogCtrl::btnadifimportClick(zv::vcl::TComponent* owner) { TAdifImportLauf(*this).Starte(owner); }
