// The member lists of the contest-log rules object: two slots, each filled once from a
// ";"-separated file of the contest folder, searched by the base call and extended in
// memory while the log window is open.
#include "contest/contlogalle.h"

#include "base/strings.h"
#include "reference/callsign.h"
#include "store/setups.h"

namespace {

struct TBekannteListe {
    std::string_view name;
    TContLogAlle::TListenLayout layout;
};

// Where each list of the catalogue keeps the call and the value it is read for.
constexpr TBekannteListe kListen[] = {
    {"qcwa.csv", {1, 3}}, {"hsc.csv", {1, 2}}, {"naval.csv", {2, 1}}, {"ibfd.csv", {1, 3}},
    {"mrr.csv", {1, 2}},  {"mrr-rig.csv", {1, 2}}, {"dsw.csv", {1, 3}},
};

} // namespace

TContLogAlle::TListenLayout TContLogAlle::ListenLayout(std::string_view Name, int SpalteSonst) {
    for (const TBekannteListe& l : kListen)
        if (l.name == Name) return l.layout;
    return {1, SpalteSonst};
}

TMitgliederliste* TContLogAlle::Mitgliederliste(std::string_view Name, std::uint8_t Nr) {
    if (Nr != 1 && Nr != 2) return nullptr;
    LadeMitgliederliste(Name, Nr);
    return Nr == 1 ? tsqcwa1.get() : tsqcwa2.get();
}

bool TContLogAlle::LadeMitgliederliste(std::string_view Name, std::uint8_t Nr) {
    std::unique_ptr<TMitgliederliste>& slot = Nr == 1 ? tsqcwa1 : tsqcwa2;
    if ((Nr != 1 && Nr != 2) || slot) return false;
    slot = std::make_unique<TMitgliederliste>();
    return slot->lade(Setups().getDirs().DirContest + std::string(Name));
}

int TContLogAlle::FindeInMitgliederliste(std::string_view Name, std::string_view Call, std::uint8_t Nr) {
    const TMitgliederliste* liste = Mitgliederliste(Name, Nr);
    if (!liste) return -1;
    return liste->finde(ListenLayout(Name, 1).callSpalte, Prefixe().CallAusCall(std::string(Call)));
}

void TContLogAlle::open_und_add_zu_Datei(std::string_view Wert, std::string_view Name, std::string_view Call,
                                         int Spalte, std::uint8_t Nr) {
    if (FindeInMitgliederliste(Name, Call, Nr) != -1) return;
    TMitgliederliste* liste = Mitgliederliste(Name, Nr);
    if (!liste) return;
    const TListenLayout layout = ListenLayout(Name, std::max(Spalte, 1));
    const int felder = std::max(layout.callSpalte, layout.wertSpalte);
    std::string zeile;
    for (int i = 1; i <= felder; ++i) {
        if (i > 1) zeile += ';';
        if (i == layout.callSpalte) zeile += Prefixe().CallAusCall(std::string(Call));
        else if (i == layout.wertSpalte) zeile += Wert;
    }
    liste->fuegeAn(std::move(zeile));
}

bool TContLogAlle::IstInDSWListe(std::string_view s) {
    const std::string wert = ToStrings::trim(s);
    if (wert.empty()) return false;
    const TMitgliederliste* liste = Mitgliederliste("dsw.csv", 1);
    return liste && liste->finde(3, wert) >= 0;
}
