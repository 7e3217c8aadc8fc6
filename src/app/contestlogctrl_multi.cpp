// The multiplier side of the log window's QSO engine: the multiplier table with the check
// of one QSO and its taking back, the recounts of the tallies and of the header records,
// the multiplier strip and the score panel.
//
// The counting walks run on a second handle of the QSO table, so the QSO being typed
// stays in the edit record of the window's own handle.
#include "app/contestlogctrl.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/finalscore.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "reference/bands.h"
#include "reference/callsign.h"
#include "store/treiber.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// The kinds of the per-QSO check in the order of the check, with their widths.
struct TArtBreite {
    std::uint8_t art;
    int breite;
};
constexpr TArtBreite kPruefArten[] = {{2, 8}, {1, 4}, {22, 4}, {12, 8}, {15, 8}, {16, 8},
                                      {19, 8}, {4, 8}, {18, 8}, {10, 14}, {5, 4}};
// The kinds of a count, in the order of the counts.
constexpr std::uint8_t kZaehlArten[] = {2, 4, 18, 5, 10, 12, 1, 22, 15, 16, 19};
constexpr std::uint8_t kZaehlArtenAkt[] = {2, 4, 18, 5, 10, 1, 22, 12, 15, 16, 19};

} // namespace

bool TContestLogCtrl::NimmImportTabelle(char alt, char neu) {
    if (!importLauf_) {
        importTabellen_.clear();
        return false;
    }
    if (!ContestRec.MultiSet.any() || multiesFehler_) return false;
    const auto nachBand = TContLogAlle::TabelleNachBand({std::begin(kZaehlArtenAkt), std::end(kZaehlArtenAkt)}, ContestRec);
    if (nachBand == TContLogAlle::kTabelleGemischt) return false;
    // The table as a count of band alt gives it: counted for it, since then only the checks
    // of QSOs saved on it added their values, and no save changed other QSOs.
    const bool aktuell = (!multiesVeraltet_ || multiesBand_ == alt) && multiesFolgen_ == importFolgen_;
    if (!aktuell) return false;
    const zv::sqlite::Connection::Stand stand = TabellenStand(zaehlHandle());
    // Nothing but this program's own saves changed the log since.
    auto gleich = [&](const zv::sqlite::Connection::Stand& s) { return NurEigeneAenderungen(s, stand); };
    // Every kind counted once for the contest: every band's table is this one.
    if (nachBand == TContLogAlle::kTabelleOhneBand) return gleich(multiesStand_);
    // Every kind counted per band: a save on another band leaves the band's table as it was.
    TBandTabelle& weg = importTabellen_[alt];
    if (!weg.tabelle) weg.tabelle = std::make_unique<TMultiesArray>();
    *weg.tabelle = *Multies;
    weg.multi = wagMulti;
    weg.stand = stand;
    weg.folgen = importFolgen_;
    const auto it = importTabellen_.find(neu);
    if (it == importTabellen_.end() || !it->second.tabelle || it->second.folgen != importFolgen_ || !gleich(it->second.stand))
        return false;
    *Multies = *it->second.tabelle;
    wagMulti = it->second.multi;
    return true;
}

namespace {

std::string pad8(std::string_view s) { return ToStrings::PadCut(s.substr(0, std::min<std::size_t>(8, s.size())), 8, true); }

bool istBuchstabe(char c) { return c >= 'a' && c <= 'z'; }

// A band on a position the older header layout keeps no counters for (8 to 100).
bool HatBandNachSiebtemPlatz(const TContestRec& rec) {
    for (std::size_t n = 8; n <= 100; ++n)
        if (rec.BandArray[n] != '\0') return true;
    return false;
}

// Rows a walk over the whole log reads at a time: large pages keep the number of
// statements small, while the rows held stay bounded.
constexpr int kSeiteGanzerLauf = 2000;
constexpr int kSeiteStandard = 50;

// A handle reads large pages while it lives, then its usual ones again.
class TGrosseSeiten {
public:
    explicit TGrosseSeiten(TdbContest& db) : db_(db) { db_.SetCacheLimit(kSeiteGanzerLauf); }
    ~TGrosseSeiten() { db_.SetCacheLimit(kSeiteStandard); }
    TGrosseSeiten(const TGrosseSeiten&) = delete;
    TGrosseSeiten& operator=(const TGrosseSeiten&) = delete;

private:
    TdbContest& db_;
};

// A QSO record as the multiplier permission tests read it.
class TSatzZugriff : public TContestQSOZugriff {
public:
    TSatzZugriff(const TContLog& q, std::int32_t log) : q_(q), log_(log) {}
    TContLog getRecQSO() const override { return q_; }
    std::int32_t GetLogNummer() const override { return log_; }
    bool FindeErstenDOK(const std::string&, std::int32_t&) override { return false; }

private:
    const TContLog& q_;
    std::int32_t log_;
};

std::int32_t tally(const TArrLongint255& a, char band) { return band == '\0' ? 0 : a[TallySlot(band)]; }

} // namespace

TdbContest& TContestLogCtrl::zaehlHandle() {
    if (!zaehlQSO_ || zaehlQSO_->GetLogNummer() != dbContestQSO->GetLogNummer())
        zaehlQSO_ = std::make_unique<TdbContest>(enumContest::eContestQSO2, dbContestQSO->GetLogNummer(), eTreiberSQLite);
    return *zaehlQSO_;
}

std::uint8_t TContestLogCtrl::poolModus(std::uint8_t art) const {
    if (art == 16 && ContestRec.MultiProAbweichendMulti4 != 4) return ContestRec.MultiProAbweichendMulti4;
    return ContestRec.MultiPro;
}

void TContestLogCtrl::MerkeLetztenMulti(const std::string& text) {
    lastmulti = text;
    timerMultiSichtbarAktiv = true;
    view_.StarteTimerMultiSichtbar();
}

// ---- check of one QSO ---------------------------------------------------------------------

void TContestLogCtrl::PruefeQSOMulties(TContLog& aQSO, TdbContest* dbQSO) {
    multiesFehler_ = false;
    (void)pruefeMulties(aQSO, dbQSO, false);
}

void TContestLogCtrl::multiWerte(TContLog& aQSO, std::array<std::string, 23>& wert, std::string& dokText) const {
    const char typ = GetContestTyp();
    const std::string dok = QSODOK(aQSO);
    wert[2] = aQSO.DXCC.str();
    wert[1] = aQSO.Prefix.str();
    wert[22] = aQSO.Prefix.str();
    wert[12] = aQSO.WAZ_USStaat.str();
    wert[15] = aQSO.WAZ_USStaat.str();
    // A member value as every count reads it (MitgliedsWert): trimmed, and none for "NM"
    // or for a "0" of the kinds that send it for no member; Call2 keeps it as it came.
    wert[16] = TContLogAlle::MitgliedsWert(aQSO, ContestRec, typ);
    wert[19] = wert[16];
    wert[4] = dok;
    wert[18] = dok.substr(0, std::min<std::size_t>(1, dok.size()));
    wert[10] = aQSO.CALL.str();
    wert[5] = aQSO.LOC.str().substr(0, 4);
    dokText = dok;

    if (typ == 'Z' && !ToStrings::trim(aQSO.WAZ_USStaat.view()).empty()) {
        wert[2].clear();
        aQSO.DXCC = "";
    }
    if (typ == '6' && !TContLogAlle::MitgliedImAustausch(aQSO)) wert[2].clear();
    if (ContestRec.MultiSet.test(9) && aQSO.Cont.view() != "EU") wert[2].clear();
    if (ToStrings::trim(dok) == "NM") {
        wert[4].clear();
        wert[18].clear();
        dokText.clear();
    }
    if (typ == 'J' && aQSO.Bandcode != 'k' && aQSO.Bandcode != 'l') wert[5].clear();
}

bool TContestLogCtrl::pruefeMulties(TContLog& aQSO, TdbContest* dbQSO, bool nurSpalten) {
    bool ok = true;
    const char typ = GetContestTyp();
    aQSO.CMulti = "";
    aQSO.cmulti2 = "";
    const std::string_view behalten = "7fwiknpv\x07\x02\x04";
    if (!ContestRec.SWLMode && behalten.find(typ) == std::string_view::npos) aQSO.Call2 = "";

    std::array<std::string, 23> wert;
    std::string dokText;
    multiWerte(aQSO, wert, dokText);

    if (dbQSO) {
        dbQSO->Clear();
        dbQSO->setRec(aQSO);
    }
    // A QSO on a band the contest does not have claims no multiplier (it counts nowhere,
    // see AufKeinemContestBand).
    if (!regelhilfe::IstOhneBand(aQSO) && regelhilfe::AufKeinemContestBand(ContestRec, aQSO)) return ok;
    // A dupe brings no multiplier, as no count counts one from it (QSOBringtWert).
    if (aQSO.istdoppelt != 0) return ok;
    for (const TArtBreite& a : kPruefArten) {
        const bool an = a.art == 4 ? ContestRec.MultiSet.test(4) || ContestRec.MultiSet.test(8) || ContestRec.MultiSet.test(17)
                                   : ContestRec.MultiSet.test(a.art);
        if (!an) continue;
        const std::string v = ToStrings::trim(a.art == 18 ? dokText : wert[a.art]);
        const TSatzZugriff satz(aQSO, dbContestQSO->GetLogNummer());
        if (!contlogalle.TestMulti(a.art, v, "", ContestRec, "", false, dbContestKopf, satz)) continue;

        const std::uint8_t mp = poolModus(a.art);
        std::uint16_t qso = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        // Counted once per contest: the value may be in the log on any of the contest's
        // bands, found in one walk over its QSOs.
        const char band = (mp == 0 || mp == 2) ? aQSO.Bandcode : '\0';
        TdbContest& log = zaehlHandle();
        const int fehlerVorher = log.Fehlerzahl();
        const bool imLog = contlogalle._prim_Zaehle_Multi_auf_Band(a.art, band, qso, m1, m2, m3, false, false, ContestRec,
                                                                    *Multies, v, "", dbContestKopf, log, nullptr) == 1;
        // A search of the log that failed says nothing of the value: it is not claimed as
        // new, and the check counts as not done (the save does it again or stores nothing).
        if (log.Fehlerzahl() != fehlerVorher) {
            ok = false;
            multiesFehler_ = multiesFehler_ || !nurSpalten;
            continue;
        }
        if (imLog) {
            if (!nurSpalten) markiereVorhanden(a.art, v, aQSO);
            continue;
        }
        const std::string gepolstert = ToStrings::PadCut(v, a.breite, true);
        schreibeInSpalten(a.art, gepolstert, dokText, aQSO);
        if (nurSpalten) continue;
        // Into the table as a count of the log puts it.
        trageEin(a.art, TContLogAlle::TabellenText(a.art, ToStrings::trim(gepolstert)));
        const std::int32_t gewicht = 1 + contlogalle.ZusatzMultiPunkte(a.art, aQSO, dbContestKopf, ContestRec);
        neuMultiGewicht_[a.art] = gewicht;
        wagMulti += gewicht;
        // The band row the recount gives it: pooled only where the contest pools its
        // multipliers (a kind counted once per contest still counts on its QSO's band).
        // The recount counts per band on the contest's bands only: a QSO on another band
        // (stored by an import without the band check) claims no band row.
        const bool proBand = ContestRec.MultiPro == 0 || ContestRec.MultiPro == 2;
        const bool ohneZeile = aktBand == '\0' || (proBand && !regelhilfe::IstContestBand(ContestRec, aktBand));
        neuMultiSlot_[a.art] = ohneZeile ? 0 : TContLogAlle::BandFuerMulti(aktBand, ContestRec.MultiPro, true);
        if (neuMultiSlot_[a.art] != 0) arrMulties[neuMultiSlot_[a.art]] += gewicht;
    }
    return ok;
}

bool TContestLogCtrl::SchreibeSpaltenNachZeit(const std::vector<TContLog>& quellen) {
    if (!ContestRec.MultiSet.any() || !dbContestQSO) return true;
    TdbContest& log = zaehlHandle();
    const int fehlerVorher = log.Fehlerzahl();
    // The QSOs whose columns may change: those of every value the given QSOs hold (the
    // first in time that may bring it, and those whose column holds a text), and the
    // given QSOs themselves. Each value is looked up once, however many of the given QSOs
    // hold it (the opening that marks many dupes hands over many QSOs of few values).
    std::vector<std::int32_t> nummern;
    std::set<std::tuple<std::uint8_t, std::string, char>> gesucht;
    for (const TContLog& quelle : quellen) {
        nummern.push_back(std::int32_t{quelle.Nummer});
        TContLog q = quelle;
        std::array<std::string, 23> wert;
        std::string dokText;
        multiWerte(q, wert, dokText);
        for (const TArtBreite& a : kPruefArten) {
            const bool an = a.art == 4 ? ContestRec.MultiSet.test(4) || ContestRec.MultiSet.test(8) || ContestRec.MultiSet.test(17)
                                       : ContestRec.MultiSet.test(a.art);
            if (!an) continue;
            const std::string v = ToStrings::trim(a.art == 18 ? dokText : wert[a.art]);
            if (v.empty()) continue;
            const std::uint8_t mp = poolModus(a.art);
            const char band = (mp == 0 || mp == 2) ? static_cast<char>(q.Bandcode) : '\0';
            if (!gesucht.emplace(a.art, v, band).second) continue;
            if (!contlogalle.SpaltenKandidaten(a.art, v, band, ContestRec, dbContestKopf, log, nummern)) return false;
        }
    }
    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    // Each QSO's columns as the check of a log put in time order writes them: a value is
    // the QSO's where no QSO earlier in time brings it.
    auto finde = [&](std::int32_t nr) {
        return log.Finde(TdbTreiber::KeyNummer(nr, log.getTreiberTyp()), log.getHauptKeyNr(), true, eDBLimit1) &&
               log.getRecQSO().Nummer == nr;
    };
    for (const std::int32_t nr : nummern) {
        if (!finde(nr)) {
            if (log.Fehlerzahl() != fehlerVorher) return false;
            continue;
        }
        const TContLog alt = log.getRecQSO();
        if (alt.ZuBand != '\0') continue;
        TContLog neu = alt;
        contlogalle.SetzeZeitGrenze(&alt);
        const bool geprueft = pruefeMulties(neu, nullptr, true);
        contlogalle.SetzeZeitGrenze(nullptr);
        if (!geprueft) return false;
        if (neu.CMulti.view() == alt.CMulti.view() && neu.cmulti2.view() == alt.cmulti2.view() &&
            neu.Call2.view() == alt.Call2.view())
            continue;
        if (!finde(nr)) return false;
        TContLog q = log.getRecQSO();
        q.CMulti = neu.CMulti;
        q.cmulti2 = neu.cmulti2;
        q.Call2 = neu.Call2;
        log.neuRecContestQSO = q;
        if (!log.Change(eDBChangeStd)) return false;
    }
    return log.Fehlerzahl() == fehlerVorher;
}

void TContestLogCtrl::markiereVorhanden(std::uint8_t art, const std::string& v, const TContLog& q) {
    std::string such = pad8(v);
    if (art == 18) such = pad8(v.substr(0, std::min<std::size_t>(1, v.size())));
    if (art == 10) such = pad8(ToStrings::PadCut(Prefixe().GetCallK99_(q.CALL.str(), true), 14, true));
    for (std::size_t s = MultiSlotErster(art); s <= MultiSlotLetzter(art); ++s) {
        TMultiItem& e = MultiSlot(*Multies, s);
        if (pad8(e.s.view()) == such) {
            e.si = 2;
            keineMarken_ = false;
            MerkeLetztenMulti(e.s.str());
            return;
        }
    }
}

void TContestLogCtrl::schreibeInSpalten(std::uint8_t art, const std::string& gepolstert, const std::string& dokText,
                                        TContLog& q) {
    const std::string* namen[] = {&ContestRec.cMultiName, &ContestRec.cmulti2name, &ContestRec.cmulti3name};
    for (std::uint8_t nr = 1; nr <= 3; ++nr) {
        if (!TContLogAlle::CheckMultiNamen(art, nr, ContestRec)) continue;
        const bool ganzerDOK = art == 18 && *namen[nr - 1] == "DOK";
        const std::string& w = ganzerDOK ? dokText : gepolstert;
        if (nr == 1) q.CMulti = TContLogAlle::SpaltenText(w);
        if (nr == 2) q.cmulti2 = TContLogAlle::SpaltenText(w);
        if (nr == 3 && !TContLogAlle::Call2Empfangen(ContestRec)) q.Call2 = w.substr(0, std::min<std::size_t>(12, w.size()));
    }
}

void TContestLogCtrl::trageEin(std::uint8_t art, const std::string& gepolstert) {
    NeuMulties[art] = gepolstert;
    const std::string such = pad8(gepolstert);
    const std::size_t erster = MultiSlotErster(art), letzter = MultiSlotLetzter(art);
    for (std::size_t s = erster; s <= letzter; ++s) {
        TMultiItem& e = MultiSlot(*Multies, s);
        if (!e.s.empty() && pad8(e.s.view()) == such) {
            e.si = 1;
            keineMarken_ = false;
            MerkeLetztenMulti(e.s.str());
            return;
        }
    }
    for (std::size_t s = erster; s <= letzter; ++s) {
        TMultiItem& e = MultiSlot(*Multies, s);
        if (e.s.empty() || std::string_view(e.s.view()) > std::string_view(gepolstert)) {
            if (!e.s.empty())
                for (std::size_t k = letzter; k > s; --k) MultiSlot(*Multies, k) = MultiSlot(*Multies, k - 1);
            MultiSlot(*Multies, s).s = gepolstert.substr(0, std::min<std::size_t>(8, gepolstert.size()));
            MultiSlot(*Multies, s).si = 1;
            keineMarken_ = false;
            MerkeLetztenMulti(MultiSlot(*Multies, s).s.str());
            return;
        }
    }
}

// ---- taking back ----------------------------------------------------------------------------

void TContestLogCtrl::LoescheMarken() {
    if (importLauf_ && keineMarken_) return;
    for (std::uint8_t art : {2, 1, 22, 12, 15, 16, 19, 10, 4, 5, 18})
        for (std::size_t s = MultiSlotErster(art); s <= MultiSlotLetzter(art); ++s) MultiSlot(*Multies, s).si = 0;
    keineMarken_ = true;
}

void TContestLogCtrl::EntferneNeueMulties() {
    multiGeprueft_.reset();
    LoescheMarken();
    if (ToStrings::trim(NeuMulties[4]) == "NM") NeuMulties[4].clear();
    const std::string dxcc = ToStrings::trim(NeuMulties[2]);
    if (!dxcc.empty() && !(dxcc == "DL" && !ContestRec.MultiSet.test(3))) {
        NeuMulties[2] = ToStrings::PadCut(NeuMulties[2], 8, true);
        nimmZurueck(2);
    }
    for (std::uint8_t art : {4, 18, 5, 10, 1, 22, 12, 15, 16, 19})
        if (!NeuMulties[art].empty()) nimmZurueck(art);
}

void TContestLogCtrl::nimmZurueck(std::uint8_t art) {
    const std::uint8_t mp = poolModus(art);
    const std::string such = pad8(NeuMulties[art]);
    const std::size_t erster = MultiSlotErster(art), letzter = MultiSlotLetzter(art);
    for (std::size_t s = erster; s <= letzter; ++s) {
        if (pad8(MultiSlot(*Multies, s).s.view()) != such) continue;
        for (std::size_t k = s; k < letzter; ++k) MultiSlot(*Multies, k) = MultiSlot(*Multies, k + 1);
        MultiSlot(*Multies, letzter) = TMultiItem{};
        break;
    }
    const char bandDesSatzes = dbContestQSO ? dbContestQSO->getRecQSO().Bandcode : '\0';
    // The weight the check claimed the value with: the extra points of a value depend on
    // the QSO it came with (the call of a club station, a number on the club's list, the
    // DOK itself), which the entry may no longer hold.
    const std::int32_t gewicht = neuMultiGewicht_[art];
    auto senke = [gewicht](std::int32_t& w) { w = std::max(0, w - gewicht); };
    if (bandDesSatzes == aktBand || mp == 1) senke(wagMulti);
    // The band row the multiplier was counted in, also when the entry has left its band.
    if (neuMultiSlot_[art] != 0) senke(arrMulties[neuMultiSlot_[art]]);
    neuMultiSlot_[art] = 0;
    neuMultiGewicht_[art] = 0;
    NeuMulties[art].clear();
}

// ---- recounts ----------------------------------------------------------------------------------

void TContestLogCtrl::leereMultiesArt(std::uint8_t art) {
    for (std::size_t s = MultiSlotErster(art); s <= MultiSlotLetzter(art); ++s) MultiSlot(*Multies, s) = TMultiItem{};
}

void TContestLogCtrl::LiesBandTallies() {
    wagPunkte = tally(arrPunkte, aktBand);
    wagQSOBand = tally(arrQSO, aktBand);
}

void TContestLogCtrl::HoleMultiesNach() {
    if (!multiesVeraltet_) return;
    const char band = aktBand;
    aktBand = multiesBand_;
    ZaehleAktMulties(false);
    aktBand = band;
}

void TContestLogCtrl::ZaehleAktMulties(bool start) {
    if (!dbContestQSO) return;
    Beschaeftigt beschaeftigt(*this);
    multiesVeraltet_ = false;
    multiesStand_ = TabellenStand(zaehlHandle());
    multiesFolgen_ = importFolgen_;
    if (start) importTabellen_.clear();
    std::fill(Multies->begin(), Multies->end(), TMultiItem{});
    wagMulti = 0;
    std::uint16_t qso = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    // Member numbers that count once per contest beside per-band kinds: the table and the
    // band's count hold every number of the band, so a typed QSO's number met again on it
    // is marked; the band tallies count a number on the band of its first QSO only.
    auto zaehle = [&](std::uint8_t art, char band, bool fuellen) {
        const std::uint8_t alt = ContestRec.MultiProAbweichendMulti4;
        if (art == 16 && alt == 1 && fuellen) ContestRec.MultiProAbweichendMulti4 = 0;
        const std::int32_t n = contlogalle._prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, false, fuellen, ContestRec,
                                                                       *Multies, "", "", dbContestKopf, zaehlHandle(), nullptr);
        ContestRec.MultiProAbweichendMulti4 = alt;
        return n;
    };
    if (ContestRec.MultiSet.any())
        for (std::uint8_t art : kZaehlArtenAkt) wagMulti += zaehle(art, aktBand, true);

    if (start) {
        // The recount walks and writes through a handle of its own.
        TdbContest log(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), eTreiberSQLite);
        std::int32_t naechste = 0;
        contlogalle._prim_Zaehle_und_Punkte_alle(wagstartband, ContestRec, GetContestTyp(), arrPunkte, arrQSO, naechste,
                                                 wagQSOBand, log, dbContestKopf, BerechnePunkte, recountSchreibt_);
        wagQSO = 0;
        for (std::int32_t n : arrQSO) wagQSO += n;
        arrMulties.leeren();
        if (ContestRec.MultiSet.any()) {
            // A kind counted once per contest beside per-band kinds reads the whole log
            // for each band: in large pages.
            const TGrosseSeiten seiten(zaehlHandle());
            if (ContestRec.MultiPro == 0 || ContestRec.MultiPro == 2) {
                for (char b : ContestRec.BandArray)
                    if (istBuchstabe(b))
                        for (std::uint8_t art : kZaehlArten) arrMulties[TallySlot(b)] += zaehle(art, b, false);
            } else {
                for (std::uint8_t art : kZaehlArten) arrMulties[kTallyGepoolt] += zaehle(art, ContestRec.BandArray[1], false);
            }
        }
    }
    LiesBandTallies();
    if (!importLauf_) ZeigePunkteMultiQSO();
}

std::int32_t TContestLogCtrl::zaehleBandAlleArten(char band, std::uint16_t& qso, std::int16_t& m1, std::int16_t& m2,
                                                  std::int16_t& m3, zv::seams::ProgressWindow* fortschritt) {
    qso = 0;
    m1 = m2 = m3 = 0;
    std::int32_t summe = 0;
    for (std::uint8_t art : kZaehlArten) {
        std::uint16_t q = 0;
        summe += contlogalle._prim_Zaehle_Multi_auf_Band(art, band, q, m1, m2, m3, true, false, ContestRec, *Multies, "",
                                                         "", dbContestKopf, zaehlHandle(), fortschritt);
        if (art == 2) qso = q;
    }
    return summe;
}

void TContestLogCtrl::BerechneAlleMultiesUndAnzQSO() {
    if (!dbContestQSO) return;
    Beschaeftigt beschaeftigt(*this);
    TContestKopf k = dbContestKopf.getRecKopf();
    TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    // The older header layout has counters for seven band positions only. A log whose
    // contest has a band beyond them goes over to the tallies row with this recount,
    // which fills every position from the QSOs; header and row are stored together.
    if (k.NutzeZus == 0 && HatBandNachSiebtemPlatz(ContestRec)) k.NutzeZus = 1;
    const bool neu = k.NutzeZus != 0;
    auto punkteDer = [&](int n) { return tally(arrPunkte, ContestRec.BandArray[static_cast<std::size_t>(n)]); };
    if (!neu) {
        std::fill(std::begin(k.wagKopf1), std::end(k.wagKopf1), std::uint16_t{0});
        k.wagKopf1_6_1 = k.wagKopf1_6_2 = k.wagKopf1_7_1 = k.wagKopf1_7_2 = 0;
        for (int n = 1; n <= 5; ++n) k.wagKopf2[n - 1] = punkteDer(n);
        k.wagKopf2_6 = punkteDer(6);
        k.wagKopf2_7 = punkteDer(7);
    } else {
        std::fill(std::begin(z.datzusQSO), std::end(z.datzusQSO), 0);
        for (int n = 1; n <= 100; ++n) z.datzusPunkte[n - 1] = punkteDer(n);
    }
    zv::seams::ProgressRequest anfrage;
    anfrage.line = TextUebersetzen("Neuberechnung");
    anfrage.max = 500;
    std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);

    std::array<std::int32_t, 101> multi{}, qsos{};
    std::array<std::int16_t, 101> c1{}, c2{}, c3{};
    // Each count walks every QSO of its band: in large pages.
    const TGrosseSeiten seiten(zaehlHandle());
    auto zaehlePosition = [&](int n, bool nurQSO) {
        std::uint16_t q = 0;
        std::int16_t a = 0, b = 0, c = 0;
        const std::int32_t m = zaehleBandAlleArten(ContestRec.BandArray[static_cast<std::size_t>(n)], q, a, b, c, fortschritt.get());
        qsos[n] = q;
        if (nurQSO) return;
        multi[n] = m;
        c1[n] = a;
        c2[n] = b;
        c3[n] = c;
    };
    const std::uint8_t mp = ContestRec.MultiPro;
    const bool proBand = mp == 0 || mp == 2;
    if (proBand) {
        // Member numbers that count once per contest count on the band of their first QSO.
        for (int n = 1; n <= 100; ++n)
            if (istBuchstabe(ContestRec.BandArray[static_cast<std::size_t>(n)])) zaehlePosition(n, false);
    } else {
        zaehlePosition(1, false);
        ContestRec.MultiPro = 0;
        for (int n = 1; n <= 100; ++n)
            if (istBuchstabe(ContestRec.BandArray[static_cast<std::size_t>(n)])) zaehlePosition(n, true);
        ContestRec.MultiPro = mp;
    }

    if (!neu) {
        // The QSOs of every position, whether multipliers count per band or once.
        for (int n = 1; n <= 5; ++n) k.wagKopf1[n - 1] = static_cast<std::uint16_t>(qsos[n]);
        k.wagKopf1_6_1 = static_cast<std::uint16_t>(qsos[6]);
        k.wagKopf1_7_1 = static_cast<std::uint16_t>(qsos[7]);
        if (proBand) {
            for (int n = 1; n <= 5; ++n) {
                k.wagKopf1[5 + n - 1] = static_cast<std::uint16_t>(multi[n]);
                k.zcmultiKopf1[n - 1] = c1[n];
                k.zcmultiKopf2[n - 1] = c2[n];
            }
            k.wagKopf1_6_2 = static_cast<std::uint16_t>(multi[6]);
            k.zcmultiKopf1_6 = c1[6];
            k.zcmultiKopf2_6 = c2[6];
            k.wagKopf1_7_2 = static_cast<std::uint16_t>(multi[7]);
            k.zcmultiKopf1_7 = c1[7];
            k.zcmultiKopf2_7 = c2[7];
        } else {
            k.wagKopf1[5] = static_cast<std::uint16_t>(multi[1]);
            k.zcmultiKopf1[0] = c1[1];
            k.zcmultiKopf2[0] = c2[1];
        }
    } else {
        for (int n = 1; n <= 100; ++n) {
            z.datzusMulti[n - 1] = multi[n];
            z.datzusQSO[n - 1] = qsos[n];
            z.datzuscmulti1[n - 1] = c1[n];
            z.datzuscmulti2[n - 1] = c2[n];
            z.datzuscmulti3[n - 1] = c3[n];
        }
    }
    fortschritt.reset();
    // Header and tallies row are stored together or not at all. A failure was shown by
    // the table layer; both objects keep what is stored.
    const TContestKopf kVorher = dbContestKopf.getRecKopf();
    const TContestKopfZus zVorher = dbContestKopfZus.getRecKopfZus();
    dbContestKopf.setRec(k);
    dbContestKopfZus.setRec(z);
    bool gespeichert = dbContestKopf.StartCache(true);
    if (gespeichert) {
        gespeichert = dbContestKopf.Change(eDBChangeStd) && dbContestKopfZus.Change(eDBChangeStd);
        gespeichert = dbContestKopf.EndCache(gespeichert) && gespeichert;
    }
    if (!gespeichert) {
        dbContestKopf.setRec(kVorher);
        dbContestKopfZus.setRec(zVorher);
    }
}

// ---- score panel --------------------------------------------------------------------------------

void TContestLogCtrl::ZeigePunkteMultiQSO() {
    const char typ = GetContestTyp();
    const bool zehntel = typ == 'R';
    for (int n = 1; n <= 7; ++n) {
        const char b = ContestRec.BandArray[static_cast<std::size_t>(n)];
        const std::string nr = std::to_string(n);
        // Right-aligned in five places; a larger figure keeps all its digits.
        schreibeLabel("leQSO" + nr, ZahlText(tally(arrQSO, b), 5));
        schreibeLabel("leMulti" + nr, ZahlText(tally(arrMulties, b), 5));
        if (!ContestRec.MultiSindPunkte) {
            schreibeLabel("lePunkte" + nr, zehntel ? ZehntelText(tally(arrPunkte, b), 4) : ZahlText(tally(arrPunkte, b), 5));
        } else {
            modell.label("lePunkte_").visible = false;
            modell.label("lPunkte_").visible = false;
            schreibeLabel("lemulti_", TextUebersetzen("Punkte"));
            schreibeLabel("lePunkte" + nr, ZahlText(tally(arrMulties, b), 5));
        }
    }
    const TEndergebnis e = BerechneEndergebnis(ContestRec, typ, arrMulties, arrPunkte, arrQSO);
    panelMulti = e.multi;
    panelPunkte = e.punkte;
    panelQSO = e.qso;
    panelScore = e.score;
    const std::string punkteWort = TextUebersetzen("Punkte");
    schreibeLabel("Label28", std::to_string(e.qso) + " QSO");
    std::string zeile19;
    if (ContestRec.MultiSet.any()) {
        zeile19 = std::to_string(e.multi);
        if (ContestRec.nMultiMal || ContestRec.MultiMalPunkteProBand) {
            if (ContestRec.cMultiName == "PLZ") zeile19 += " PLZ";
            else if (ContestRec.cMultiName == TextUebersetzen("Prefix")) zeile19 += " " + TextUebersetzen("Präfixe");
            else zeile19 += " Multi";
        } else if (!ContestRec.MultiSindPunkte) {
            zeile19 += " Multi x";
        }
    }
    std::string zeile20;
    if (ContestRec.MultiMalPunkteProBand) {
        zeile20 = std::to_string(e.punkte) + " " + punkteWort;
        modell.label("Label20").visible = false;
    } else if (ContestRec.MultiSet.any()) {
        if (ContestRec.MultiSindPunkte) {
            zeile19.clear();
            zeile20 = std::to_string(e.multi) + " " + punkteWort + " =";
        } else {
            zeile20 = std::to_string(e.punkte) + " " + punkteWort + " =";
        }
    }
    std::string zeile21 = std::to_string(e.score) + " " + TextUebersetzen("Pkt.");
    if (zehntel) {
        zeile20 = ZehntelText(e.punkte) + " " + punkteWort + " =";
        zeile21 = ZehntelText(e.score) + " " + TextUebersetzen("Pkt.");
    }
    schreibeLabel("Label19", zeile19);
    schreibeLabel("Label20", zeile20);
    schreibeLabel("Label21", zeile21);

    for (int n = 1; n <= 7; ++n) {
        const std::string nr = std::to_string(n);
        const TFarbe f = ContestRec.BandArray[static_cast<std::size_t>(n)] == aktBand ? farbe::kGelb : farbe::kSilber;
        for (const char* name : {"lQSO", "lPunkte", "lMulti", "leQSO", "lePunkte", "leMulti"})
            modell.label(name + nr).fontColor = f;
    }
}

// ---- multiplier strip and figures ---------------------------------------------------------------

TContestLogCtrl::EditorKoepfe TContestLogCtrl::KoepfeImEditor(char typ, std::uint8_t multiPro, const std::string& band) {
    EditorKoepfe k;
    k.qso = "QSO " + band;
    k.multi = (typ == '5' || typ == 'P') ? TextUebersetzen("Präfixe") + " " : std::string("Multi ");
    if (multiPro == 0 || multiPro == 2) k.multi += band;
    k.punkte = SprachText(TextUebersetzen("Punkte") + " ", "Score ") + band;
    return k;
}

void TContestLogCtrl::AktualisiereMultiesUndPunkteImEditor(bool erzwingen) {
    const char typ = GetContestTyp();
    const EditorKoepfe koepfe = KoepfeImEditor(typ, ContestRec.MultiPro, Baender().Code2BandName(aktBand, false));
    schreibeLabel("lePunkte_", koepfe.punkte);
    schreibeLabel("lemulti_", koepfe.multi);
    schreibeLabel("leqso_", koepfe.qso);
    schreibeLabel("lPunkte_", typ == 'R' ? ZehntelText(wagPunkte) : std::to_string(wagPunkte));
    schreibeLabel("lmulti_", std::to_string(wagMulti));
    schreibeLabel("lqso_", std::to_string(wagQSOBand));
    // The number the QSO being entered is stored under (its No in the log list). It follows
    // every QSO of the log, also those the QSO totals leave out (no band of the contest).
    schreibeLabel("lNummer", std::to_string(aktwagnummer));

    // The eleven kinds merged in text order.
    constexpr std::uint8_t kandidatOrdnung[] = {2, 4, 18, 5, 10, 12, 1, 22, 15, 16, 19};
    constexpr std::uint8_t nahmeOrdnung[] = {2, 5, 10, 1, 22, 12, 15, 16, 19, 18, 4};
    std::array<std::size_t, 23> index{};
    index.fill(1);
    auto aktuell = [&](std::uint8_t art) -> const TMultiItem* {
        if (index[art] > kMultiSlotsJeArt) return nullptr;
        return &MultiSlot(*Multies, MultiSlotErster(art) + index[art] - 1);
    };
    std::array<TMultiItem, 1000> liste{};
    for (TMultiItem& pos : liste) {
        std::string_view kandidat;
        for (std::uint8_t art : kandidatOrdnung) {
            const TMultiItem* e = aktuell(art);
            if (!e || e->s.empty()) continue;
            if (kandidat.empty() || e->s.view() < kandidat) kandidat = e->s.view();
        }
        if (kandidat.empty()) break;
        for (std::uint8_t art : nahmeOrdnung) {
            const TMultiItem* e = aktuell(art);
            if (e && e->s.view() == kandidat) {
                pos = *e;
                ++index[art];
                break;
            }
        }
    }
    const bool geaendert = !std::equal(liste.begin(), liste.end(), altallMulties.begin(), [](const TMultiItem& a, const TMultiItem& b) {
        return a.s.view() == b.s.view() && a.si == b.si;
    });
    if (geaendert || erzwingen) {
        const bool fett = typ != 'H' && typ != 'k' && typ != 'p';
        std::size_t i = 0;
        for (const TMultiItem& pos : liste) {
            if (pos.s.empty()) continue;
            TStripLabel& l = modell.strip[i++];
            l = TStripLabel{};
            l.caption = pos.s.str();
            l.bold = fett;
            if (modell.checkboxmulti) {
                l.underline = pos.si != 0;
                l.fontColor = pos.si == 2 ? farbe::kGruen : pos.si == 1 ? farbe::kRot : farbe::kGrau;
            } else if (pos.si != 0) {
                l.transparent = false;
                l.fontColor = farbe::kWeiss;
                l.backColor = pos.si == 2 ? farbe::kStripAltGrund : farbe::kStripNeuGrund;
            }
            ++modell.stripSchreibvorgaenge;
        }
        for (; i < modell.strip.size(); ++i) {
            if (modell.strip[i].caption == ".") continue;
            modell.strip[i] = TStripLabel{};
            modell.strip[i].bold = fett;
            ++modell.stripSchreibvorgaenge;
        }
        altallMulties = liste;
    }
    ZeigePunkteMultiQSO();
}
