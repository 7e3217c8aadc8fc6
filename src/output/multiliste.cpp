// The multiplier check list: one row per multiplier value (DOK-type values, then DXCC
// entities), one column per band of the contest, each cell the first call worked for
// that value on that band. Paper repeats the head after every page break.
#include "output/allerout.h"

#include "contest/contesttable.h"
#include "output/textformat.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <array>

using namespace ausgabe;

namespace {

constexpr std::uint8_t kSchluesselDOK = 18;  // "DOK1,DOK2"
constexpr std::uint8_t kSchluesselDXCC = 5;  // "DXCC"

struct MultiListe {
    const TContestRec& rec;
    const TContestKopf& kopf;
    TAlleRout& r = AlleRout();
    std::string gruppe;                      // the value of the current row (up to 8)
    std::array<std::string, 256> zellen{};   // by band-code character

    void Kopf() {
        r.SetTopXY();
        std::string titel = rec.Druckcaption + " Multiplier Check List   " +
                            (rec.SWLMode ? Setups().getEigDaten()->SWLNr : kopf.Call.str());
        titel = PadCut(titel, 65);
        if (r.Drucker == ePrinterContest_Papier && r.Geraet() != nullptr)
            titel += "Page :" + std::to_string(r.Geraet()->PageNumber());
        r.setBold();
        r.StrOut(titel, true, true);
        r.setNormal();
        r.StrOut(" ", true, true);
        r.StrOut(" ", true, true);
        std::string kopfzeile = PadCut("Multi", 8);
        for (std::size_t i = 1; i <= 100; ++i)
            if (rec.BandArray[i] != '\0') kopfzeile += PadCut(Baender().Code2BandName(rec.BandArray[i], false), 13);
        r.StrOut(kopfzeile, true, true);
        r.StrOut(" ", true, true);
    }

    void Leeren() {
        for (std::string& z : zellen) z.clear();
    }

    void Eintragen(const TContLog& q) {
        std::string& z = zellen[static_cast<unsigned char>(q.Bandcode)];
        if (z.empty()) z = Teil(q.CALL.view(), 1, 12);
    }

    void ZeileSchreiben() {
        bool belegt = false;
        for (const std::string& z : zellen) belegt = belegt || !z.empty();
        if (!belegt) return;
        if (r.TestSeitenende()) Kopf();
        std::string zeile = PadCut(gruppe, 8);
        for (std::size_t i = 1; i <= 100; ++i)
            if (rec.BandArray[i] != '\0') zeile += PadCut(zellen[static_cast<unsigned char>(rec.BandArray[i])], 13);
        r.StrOut(zeile, true, true);
    }

    // One part: the QSOs in the order of key `schluessel`, the value of each by wert, and
    // whether it counts by zaehlt.
    template <class Wert, class Zaehlt>
    void Teilliste(TdbContest& qso, std::uint8_t schluessel, Wert wert, Zaehlt zaehlt) {
        gruppe.clear();
        Leeren();
        for (bool ok = qso.Erste(schluessel, eDBLimitCache); ok; ok = qso.Naechste(true, true)) {
            const TContLog q = qso.getRecQSO();
            if (q.ZuBand != '\0' || q.Bandcode == '\0' || q.Bandcode == ' ') continue;
            const std::string v = Trim(wert(q));
            const bool gilt = zaehlt(q);
            if (v != gruppe && gilt) {
                ZeileSchreiben();
                Leeren();
                gruppe = v;
                if (!IstLeer(gruppe)) Eintragen(q);
            } else if (!v.empty() && gilt) {
                Eintragen(q);
            }
        }
        ZeileSchreiben();
    }
};

} // namespace

bool DruckeStdMultiListe(const TContestRec& rec, TdbContest& dbContestKopf, TdbContest&) {
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    TdbContest qso(enumContest::eContestQSO, kopf.Nummer, eTreiberSQLite);
    MultiListe l{rec, kopf, AlleRout(), {}, {}};
    l.Kopf();
    const auto& m = rec.MultiSet;
    if (m.test(4) || m.test(8) || m.test(17))
        l.Teilliste(
            qso, kSchluesselDOK, [](const TContLog& q) { return Teil(q.DOK1.str() + q.DOK2.str(), 1, 8); },
            [](const TContLog&) { return true; });
    if (m.test(2)) {
        const bool mitDL = m.test(3), nurEU = m.test(9);
        l.Teilliste(
            qso, kSchluesselDXCC, [](const TContLog& q) { return q.DXCC.str(); },
            [&](const TContLog& q) {
                return (q.DXCC.str() != "DL" || mitDL) && (!nurEU || q.Cont.str() == "EU");
            });
    }
    return false;
}
