#include "app/programstart.h"

#include "base/protocol.h"
#include "kit/dxccchoicewindow.h"
#include "kit/qt_seams.h"
#include "platform/seams.h"
#include "reference/dxccchoice.h"

namespace zv::app {

void InstalliereProgrammSeams() {
    zv::kit::installQtSeams();
    zv::seams::installProtocol(&SchreibeProtokoll);
    InstalliereDXCCWaehler(&PrefAuswahlWaehler());
}

std::vector<std::string> FehlendeSeams() {
    std::vector<std::string> r = zv::seams::missing();
    if (!DXCCWaehlerInstalliert()) r.emplace_back("DXCC chooser");
    return r;
}

} // namespace zv::app
