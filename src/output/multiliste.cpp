// The multiplier check list: one row per multiplier value (DOK-type values, then DXCC
// entities), one column per band of the contest, each cell the first call worked for
// that value on that band by a QSO that may bring it. Paper repeats the head after every
// page break.
#include "output/allerout.h"

#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest/rulehelpers.h"
#include "output/textformat.h"
#include "platform/sqlite_db.h"
#include "reference/bands.h"
#include "store/setups.h"
#include "store/treiber.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace ausgabe;

namespace {

constexpr std::uint8_t kSchluesselDOK = 18;  // "DOK1,DOK2"
constexpr std::uint8_t kSchluesselDXCC = 5;  // "DXCC"

// A short text kept in place (the values of the list are at most 12 characters).
template <std::size_t N>
struct Kurztext {
    std::array<char, N> z{};
    std::uint8_t n = 0;
    void setze(std::string_view s) {
        n = static_cast<std::uint8_t>(std::min(s.size(), N));
        std::copy_n(s.data(), n, z.data());
    }
    std::string_view view() const { return {z.data(), n}; }
};

// What the list needs of one QSO: its band (NUL for a row the contest does not count or
// a band-change marker), the call of a cell, the values of both parts and whether the
// QSO may bring them.
struct Eintrag {
    char band = '\0';
    Kurztext<12> call;
    Kurztext<8> dok;  // the DOK row's value: the first 8 characters of both DOK fields, trimmed
    Kurztext<6> dxcc; // trimmed
    bool dl = false;
    // Whether the QSO may bring its DOK and its entity: as every count of the log asks
    // (TContLogAlle::QSOBringtWert), so a dupe, a QSO failing the keyword rule or, with
    // MultiSet bit 9, one outside Europe fills no cell of that part.
    bool dokBringt = false, dxccBringt = false;
};

Eintrag EintragAus(const TContestRec& rec, char typ, const TContLog& q) {
    Eintrag e;
    if (q.ZuBand != '\0' || regelhilfe::AufKeinemContestBand(rec, q)) return e;
    e.band = q.Bandcode;
    e.call.setze(Teil(q.CALL.view(), 1, 12));
    e.dok.setze(Trim(Teil(q.DOK1.str() + q.DOK2.str(), 1, 8)));
    const std::string dxcc = q.DXCC.str();
    e.dxcc.setze(Trim(dxcc));
    e.dl = dxcc == "DL";
    e.dokBringt = TContLogAlle::QSOBringtWert(4, q, rec, typ);
    e.dxccBringt = TContLogAlle::QSOBringtWert(2, q, rec, typ);
    return e;
}

struct MultiListe {
    const TContestRec& rec;
    const TContestKopf& kopf;
    TAlleRout& r = AlleRout();
    std::string gruppe;                      // the value of the current row (up to 8)
    std::array<std::string, 256> zellen{};   // by band-code character
    bool belegt = false;                     // a cell of the current row is filled

    void Kopf() {
        r.SetTopXY();
        std::string titel = rec.Druckcaption + " Multiplier Check List   " +
                            (rec.SWLMode ? Setups().getEigDaten()->SWLNr : kopf.Call.str());
        titel = PadCut(titel, 65);
        if (r.Drucker == ePrinterContest_Papier && r.Geraet() != nullptr)
            titel += "Page " + std::to_string(r.Geraet()->PageNumber());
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
        if (!belegt) return;
        for (std::string& z : zellen) z.clear();
        belegt = false;
    }

    void Eintragen(const Eintrag& e) {
        std::string& z = zellen[static_cast<unsigned char>(e.band)];
        if (z.empty() && e.call.n > 0) {
            z = e.call.view();
            belegt = true;
        }
    }

    void ZeileSchreiben() {
        if (!belegt) return;
        if (r.TestSeitenende()) Kopf();
        std::string zeile = PadCut(gruppe, 8);
        for (std::size_t i = 1; i <= 100; ++i)
            if (rec.BandArray[i] != '\0') zeile += PadCut(zellen[static_cast<unsigned char>(rec.BandArray[i])], 13);
        r.StrOut(zeile, true, true);
    }

    // One QSO of a part: the value of its row and whether it counts.
    void Naechster(const Eintrag& e, std::string_view v, bool gilt) {
        if (e.band == '\0') return;
        if (v != gruppe && gilt) {
            ZeileSchreiben();
            Leeren();
            gruppe = v;
            if (!IstLeer(gruppe)) Eintragen(e);
        } else if (!v.empty() && gilt) {
            Eintragen(e);
        }
    }

    // One part over the QSOs in the given order: wert gives the value of a QSO, zaehlt
    // whether it counts.
    template <class Wert, class Zaehlt>
    void Teilliste(const std::vector<Eintrag>& qsos, const std::vector<std::uint32_t>& folge, Wert wert,
                   Zaehlt zaehlt) {
        gruppe.clear();
        Leeren();
        for (const std::uint32_t i : folge) Naechster(qsos[i], wert(qsos[i]), zaehlt(qsos[i]));
        ZeileSchreiben();
    }

    // One part walked through the table layer in the order of key `schluessel`.
    template <class Wert, class Zaehlt>
    void Teilliste(TdbContest& qso, std::uint8_t schluessel, Wert wert, Zaehlt zaehlt) {
        gruppe.clear();
        Leeren();
        for (bool ok = qso.Erste(schluessel, eDBLimitCache); ok; ok = qso.Naechste(true, true)) {
            const Eintrag e = EintragAus(rec, kopf.typ, qso.getRecQSO());
            Naechster(e, wert(e), zaehlt(e));
        }
        ZeileSchreiben();
    }
};

// The whole log in one statement: what the list needs of every stored record, and the
// places of the rows in the order of the DOK key and of the DXCC key. Both orders are the
// keys' own (their columns' collation, equal values in the order of the rows), so the
// parts come out as a walk along each key gives them. False when the table is not an
// SQLite table or a row cannot be read: the walk through the table layer then reports it
// as before.
bool LiesLog(const TContestRec& rec, char typ, TdbContest& db, std::vector<Eintrag>& qsos, std::vector<std::uint32_t>& nachDok,
             std::vector<std::uint32_t>& nachDxcc) {
    TdbTreiber* t = db.getDB();
    if (!db.istQSOTabelle() || t == nullptr || t->SqLiteTreiber == nullptr || !t->SqLiteTreiber->FDConnection)
        return false;
    const std::string& name = t->SqLiteTreiber->TabelleName;
    const bool schlicht = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!schlicht) return false;
    std::vector<std::pair<std::int64_t, std::int64_t>> plaetze;
    try {
        auto st = t->SqLiteTreiber->FDConnection->prepared(
            "SELECT \"Rec\", ROW_NUMBER() OVER (ORDER BY \"DOK1\",\"DOK2\",\"hrowID\"), "
            "ROW_NUMBER() OVER (ORDER BY \"DXCC\",\"hrowID\") FROM \"" +
            name + "\"");
        bool lesbar = true;
        TContLog q{};
        while (lesbar && st->step()) {
            const auto* b = static_cast<const char*>(st->columnBlob(0));
            lesbar = b != nullptr && SatzAusRec(std::string_view(b, static_cast<std::size_t>(st->columnBytes(0))), q);
            qsos.push_back(EintragAus(rec, typ, q));
            plaetze.emplace_back(st->columnInt(1), st->columnInt(2));
        }
        st->reset();
        if (!lesbar) return false;
    } catch (const zv::sqlite::Error&) {
        return false;
    }
    const std::size_t n = qsos.size();
    nachDok.assign(n, 0);
    nachDxcc.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const auto [d, x] = plaetze[i];
        if (d < 1 || x < 1 || static_cast<std::size_t>(d) > n || static_cast<std::size_t>(x) > n) return false;
        nachDok[static_cast<std::size_t>(d - 1)] = static_cast<std::uint32_t>(i);
        nachDxcc[static_cast<std::size_t>(x - 1)] = static_cast<std::uint32_t>(i);
    }
    return true;
}

} // namespace

bool DruckeStdMultiListe(const TContestRec& rec, TdbContest& dbContestKopf, TdbContest&) {
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    TdbContest qso(enumContest::eContestQSO, kopf.Nummer, eTreiberSQLite);
    MultiListe l{rec, kopf, AlleRout(), {}, {}};
    l.Kopf();
    const auto& m = rec.MultiSet;
    const bool dok = m.test(4) || m.test(8) || m.test(17), dxcc = m.test(2);
    if (!dok && !dxcc) return false;
    const auto dokWert = [](const Eintrag& e) { return e.dok.view(); };
    const auto dokZaehlt = [](const Eintrag& e) { return e.dokBringt; };
    const bool mitDL = m.test(3);
    const auto dxccWert = [](const Eintrag& e) { return e.dxcc.view(); };
    const auto dxccZaehlt = [&](const Eintrag& e) { return (!e.dl || mitDL) && e.dxccBringt; };
    std::vector<Eintrag> qsos;
    std::vector<std::uint32_t> nachDok, nachDxcc;
    if (LiesLog(rec, kopf.typ, qso, qsos, nachDok, nachDxcc)) {
        if (dok) l.Teilliste(qsos, nachDok, dokWert, dokZaehlt);
        if (dxcc) l.Teilliste(qsos, nachDxcc, dxccWert, dxccZaehlt);
    } else {
        if (dok) l.Teilliste(qso, kSchluesselDOK, dokWert, dokZaehlt);
        if (dxcc) l.Teilliste(qso, kSchluesselDXCC, dxccWert, dxccZaehlt);
    }
    return false;
}
