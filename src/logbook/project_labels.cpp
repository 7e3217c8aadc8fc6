// The current QSL label of the project service: made on first use on the first label,
// moved by group and name, saved when it is left or closed.
#include "logbook/project.h"

namespace {

std::unique_ptr<TdbProject> neuesAktLabel(bool& erste) {
    auto p = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    erste = p->getDB() && p->Erste(0, eDBLimit1);
    return p;
}

} // namespace

TdbProject* ToProjecte::getAktLabel() {
    bool erste = false;
    if (!aktLabel) aktLabel = neuesAktLabel(erste);
    return aktLabel.get();
}

bool ToProjecte::setAktLabel(const std::string& Gruppe, const std::string& Name) {
    bool ok = true;
    if (aktLabel) {
        // Only a record that was read is written back: an empty object has none. Label
        // rows are found by group and name, so the row held tells, not the number.
        if (aktLabel->getWorkRefNr() > 0) aktLabel->Change(eDBChangeStd);
    } else {
        aktLabel = neuesAktLabel(ok);
    }
    const bool gefunden = aktLabel->FindeGruppeName(Gruppe, Name, 0);
    GlobAktLabelGruppe = Gruppe;
    GlobAktLabelName = Name;
    return ok && gefunden;
}

void ToProjecte::closeAktLabel() {
    if (!aktLabel) return;
    if (aktLabel->getWorkRefNr() > 0) aktLabel->Change(eDBChangeStd);
    aktLabel.reset();
}

void ToProjecte::EntferneTreiber() {
    FreigebenAktProject();
    aktLabel.reset();
}
