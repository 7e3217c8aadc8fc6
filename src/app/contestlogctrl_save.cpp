// The save of the log window's QSO engine: serial numbers completed, the QSO added and
// written again with its points in one transaction, the tallies, the call book and the
// member lists updated, the entry reset for the next QSO.
#include "platform/sqlite_db.h"
#include "app/contestlogctrl.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "base/strings.h"
#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"
#include "reference/bands.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

bool istLaufnummer(std::int32_t art) { return art == 7 || art == 11 || art == 13; }

// A serial number of one or two digits gets leading zeros to three places.
void polstereNummer(std::string& teil) {
    const std::string t = ToStrings::trim(teil);
    if ((t.size() == 1 || t.size() == 2) && ToStrings::IstZahl(t, false)) teil = ToStrings::LeftPadCh(t, '0', 3);
}

// Pads the serial part of an exchange text (part 2 when its kind is a serial, else part 3).
std::string polstereAustausch(const std::string& rst, std::int32_t zweit, std::int32_t dritt) {
    if (!istLaufnummer(zweit) && !istLaufnummer(dritt)) return rst;
    std::string p1, p2, p3, p4;
    TContLogAlle::ZerlegeRST(rst, p1, p2, p3, p4);
    if (istLaufnummer(zweit)) polstereNummer(p2);
    else polstereNummer(p3);
    return TContLogAlle::ErstelleRST(p1, p2, p3, p4);
}

} // namespace

bool TContestLogCtrl::pruefeNummern() {
    const bool proBand = ContestRec.ZweitRSTs == 13 || ContestRec.DrittRSTs == 13;
    const bool proMode = ContestRec.ZweitRSTs == 11 || ContestRec.DrittRSTs == 11;
    if (ContestRec.SWLMode || (!nummerGesendet_ && !proBand && !proMode)) return true;
    // Read while this save holds the log's write lock: no other station can store between
    // this look and the add.
    std::int32_t maxnr = 0, bandnr = 0, bandnrintern = 0, modenr = 0;
    contlogalle._prim_get_Maxnummern(true, aktBand, aktMode, maxnr, bandnr, bandnrintern, modenr, *dbContestQSO);
    struct Nummer {
        bool vergeben;
        std::int32_t alt, neu;
    };
    const Nummer nummern[] = {{nummerGesendet_ && maxnr > aktwagnummer, aktwagnummer, maxnr},
                              {proBand && bandnr > aktwagbandnr, aktwagbandnr, bandnr},
                              {proMode && modenr > aktmodenr, aktmodenr, modenr}};
    std::string alt, neu;
    for (const Nummer& n : nummern)
        if (n.vergeben) {
            alt = NummerText(n.alt);
            neu = NummerText(n.neu);
            break;
        }
    if (alt.empty()) return true;
    // The question waits for the operator: the write lock is given back meanwhile, so the
    // other stations go on logging. Stored as sent, the QSO needs no second look.
    (void)dbContestQSO->EndCache(false);
    const bool wieGesendet = ToMessages::zvJaNeinFrage(
        "Contest", TextUebersetzen("Laufende Nummer schon vergeben"),
        TextUebersetzen("Eine andere Station hat die laufende Nummer inzwischen in dieses Log gespeichert:") + " " +
            alt + "\r\n" + TextUebersetzen("Ja: den QSO mit der gesendeten Nummer speichern.") + "\r\n" +
            TextUebersetzen("Nein: die nächste freie Nummer nehmen (der QSO wird nicht gespeichert):") + " " + neu,
        false);
    if (wieGesendet) return dbContestQSO->StartCache(false);

    // The next free numbers: in the entry, in the sent exchange and in the sent defaults.
    TContLog q = edit();
    std::string p[4];
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTs(q), p[0], p[1], p[2], p[3]);
    auto ersetze = [](std::string& teil, std::int32_t von, std::int32_t nach) {
        const std::string t = ToStrings::trim(teil);
        if (!t.empty() && ToStrings::IstZahl(t, false) && std::atoi(t.c_str()) == von) teil = NummerText(nach);
    };
    for (const Nummer& n : nummern) {
        if (!n.vergeben) continue;
        for (int i = 1; i < 4; ++i) ersetze(p[i], n.alt, n.neu);
        std::string z = ContestRec.sZweitRSTs.str(), d = ContestRec.sDrittRSTs.str();
        ersetze(z, n.alt, n.neu);
        ersetze(d, n.alt, n.neu);
        ContestRec.sZweitRSTs = z;
        ContestRec.sDrittRSTs = d;
    }
    TContestFkt::SetRSTs(TContLogAlle::ErstelleRST(p[0], p[1], p[2], p[3]), q);
    if (nummern[0].vergeben) MaxNr = aktwagnummer = maxnr;
    if (nummern[1].vergeben) {
        aktwagbandnr = bandnr;
        aktwagbandnrintern = bandnrintern;
    }
    if (nummern[2].vergeben) aktmodenr = modenr;
    q.wagNummer = aktwagnummer;
    q.wagBandNr = aktwagbandnr;
    q.wagBandNrIntern = aktwagbandnrintern;
    q.modenr = static_cast<std::uint16_t>(aktmodenr);
    setEdit(q);
    return false;
}

bool TContestLogCtrl::btnSpeichernaClick(TSpeicherAnlass Sender) {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    if (!dbContestQSO) return false;
    Beschaeftigt beschaeftigt(*this);
    const char typ = GetContestTyp();

    // Partner's exchange in contest kind 'q': "/" before the number part.
    if (typ == 'q') {
        std::string t = modell.text(TFeld::eRSTr4);
        if (t.find('/') == std::string::npos) {
            if (const auto p = t.find('-'); p != std::string::npos) t[p] = '/';
        }
        if (t.find('/') == std::string::npos) {
            if (const auto p = t.find('+'); p != std::string::npos) t[p] = '/';
        }
        const auto ziffer = std::find_if(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (ziffer != t.end()) {
            const auto i = static_cast<std::size_t>(ziffer - t.begin());
            if (i == 0) t.insert(0, "/");
            else if (t[i - 1] != '/') t.insert(i, "/");
        }
        SetzeText(TFeld::eRSTr4, t);
    }
    // Received serial numbers take three places; an empty one "000" where the rules say so.
    auto nummerFeld = [&](std::int32_t art, TFeld f) {
        if (art != 7) return;
        std::string t = modell.text(f);
        if (t.empty()) t = ContestRec.LfdNr000 ? "000" : "";
        else t = ToStrings::LeftPadCh(t, '0', 3);
        SetzeText(f, t);
    };
    nummerFeld(ContestRec.ZweitRSTr, TFeld::eRSTr2);
    nummerFeld(ContestRec.DrittRSTr, TFeld::eRSTr3);

    EingabeInDatensatz();
    zuBessern.reset();
    // A QSO is stored as the operator typed it: while a received part holds a text its kind
    // refuses, or the time or date field a text that is no time or date, nothing is stored;
    // told, naming the text, and the cursor goes there. (The
    // import has put its record's values in itself and keeps its own account.)
    if (Sender != TSpeicherAnlass::Import) {
        zuBessern = PruefeEmpfangeneTeile();
        if (!zuBessern) zuBessern = PruefeDatumZeit();
        if (zuBessern) {
            Fokussiere(*zuBessern);
            // A QSO not stored claims no multiplier (see below).
            EntferneNeueMulties();
            AktualisiereMultiesUndPunkteImEditor(false);
            return false;
        }
    }
    // A QSO is stored on a band and in a mode of the contest, whatever left the entry as
    // it is (the import, which may store other bands and modes, has checked its record).
    if (!bandUndModeOk(edit(), Sender)) return false;
    // Until the QSO is committed, the failures of the log's file are held back and told
    // once, as a save that stored nothing: a check that cannot search the log is no pass.
    std::optional<TStilleFehler> still(std::in_place, *dbContestQSO);
    // The multipliers are those of the record stored: a record changed since its check (a
    // value filled in, a band changed) is checked again now, as is one whose check could
    // not search the log.
    if (!multiesAktuell()) CheckMulti();
    // A QSO not stored claims no multiplier: what its check counted is taken back (the next
    // save checks the entry anew), and strip and panel show the tallies without it.
    auto keinMultiplier = [this] {
        EntferneNeueMulties();
        if (!importLauf_) AktualisiereMultiesUndPunkteImEditor(false);
        return false;
    };
    // A QSO the entry check refuses is not stored; the entry stays as typed.
    if (multiesFehler_ || !CheckDistrikt()) {
        if (multiesFehler_ || pruefFehler_ || still->anzahl() > 0) meldeNichtsGespeichert(*still);
        return keinMultiplier();
    }
    // A dupe brings no multiplier: a QSO the entry check has just marked as one gives back
    // what its check claimed.
    if (!multiesAktuell()) CheckMulti();
    const TContLog vorher = edit();
    TContLog q = vorher;
    q.wagNummer = aktwagnummer;
    q.wagBandNr = aktwagbandnr;
    q.modenr = static_cast<std::uint16_t>(aktmodenr);
    q.wagBandNrIntern = aktwagbandnrintern;
    q.qsls = aktqsls;
    setEdit(q);

    // Nothing stored: told once, the entry as it was before the save.
    auto nichtsGespeichert = [&] {
        meldeNichtsGespeichert(*still);
        setEdit(vorher);
        ZeigeDatensatz();
        return keinMultiplier();
    };
    // The add and the second write are one transaction. When it cannot begin (another
    // program holds the log) nothing is stored.
    if (!dbContestQSO->StartCache(false)) return nichtsGespeichert();
    // Another station logging into the same log may have stored the serial number meanwhile
    // (the import holds the log's write lock for the whole file: its numbers stay free).
    if (Sender != TSpeicherAnlass::Import && !pruefeNummern()) {
        // The entry holds the next free numbers, or the phase could not begin again.
        if (still->anzahl() > 0) meldeNichtsGespeichert(*still);
        ZeigeDatensatz();
        return keinMultiplier();
    }
    // Numbers that could not be read are no free numbers.
    if (still->anzahl() > 0) {
        (void)dbContestQSO->EndCache(false);
        return nichtsGespeichert();
    }
    // A QSO earlier in time than the latest stored one may make a stored QSO the dupe or
    // take a value over from it (read in the save's phase, as the add sees the log).
    // (The import follows the latest time itself: its records are added without the
    // index that would answer it.)
    std::tuple<std::int32_t, std::int32_t> spaeteste = importSpaeteste_;
    const bool frueher = (importLauf_ || SpaetesteZeit(spaeteste)) && std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}) < spaeteste;
    bool hinzu = dbContestQSO->Add(eDBAddStd);
    // A refused key (ISAM: the same date and time) is tried again up to ten seconds later;
    // an SQLite table has no such key, so its refusal stands.
    for (int versuch = 0; !hinzu && versuch < 10 && dbContestQSO->getTreiberTyp() != eTreiberSQLite; ++versuch) {
        q.Zeit = ToDates::IncTime(q.Zeit, 0, 0, 1);
        setEdit(q);
        hinzu = dbContestQSO->Add(eDBAddStd);
    }
    if (!hinzu) {
        (void)dbContestQSO->EndCache(false); // rolls the phase back; nothing was stored
        return nichtsGespeichert();
    }
    if (showcw) SendeCWTaste(-1);

    q = edit();
    const std::int32_t punkte = BerechnePunkte(ContestRec, dbContestKopf, *dbContestQSO, nullptr, nullptr, nullptr);
    q.Pkt = static_cast<std::uint16_t>(punkte);
    TContestFkt::SetRSTs(polstereAustausch(TContestFkt::GetRSTs(q), ContestRec.ZweitRSTs, ContestRec.DrittRSTs), q);
    TContestFkt::SetRSTr(polstereAustausch(TContestFkt::GetRSTr(q), ContestRec.ZweitRSTr, ContestRec.DrittRSTr), q);
    setEdit(q);
    bool geschrieben = dbContestQSO->Change(eDBChangeStd);
    TFruehFolgen folgen;
    if (geschrieben && frueher) geschrieben = FolgenDesFrueherenQSOs(dbContestQSO->getRecQSO(), folgen);
    // A step after the add that failed (the second write, the consequences of an earlier
    // QSO), or a failure held back since the add (a read of the points calculation that
    // could not be done), is no stored QSO: the phase is rolled back, add and all, and the
    // failure told. Committed instead, the QSO would be stored behind a message that says
    // nothing was, and the entry, kept for the next save, stored a second time.
    if (!geschrieben || still->anzahl() > 0) {
        (void)dbContestQSO->EndCache(false);
        return nichtsGespeichert();
    }
    // A commit that fails (another program holding a read lock, a full disk, a failed
    // sync) stores nothing either: the failed commit rolled the add back.
    if (!dbContestQSO->EndCache(true)) return nichtsGespeichert();
    // The QSO is stored, and with it the work of every failure held back (none was): what
    // fails from here is told as it happens.
    still.reset();
    AltDatum = q.Datum;
    altzeit = q.Zeit;
    lastfreq = q.freq;
    if (importLauf_) {
        importSpaeteste_ = std::max(importSpaeteste_, std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}));
        nummern_.gespeichert = true;
        nummern_.qsoBand = static_cast<char>(q.Bandcode);
        nummern_.qsoMode = q.Mode.str();
        nummern_.qsoNr = q.wagNummer;
        nummern_.qsoBandnr = q.wagBandNr;
        nummern_.qsoBandnrintern = q.wagBandNrIntern;
        nummern_.qsoModenr = q.modenr;
        importNummern_.gespeichert.push_back(q.Nummer);
        if (q.istdoppelt != 0) importNummern_.markiert.push_back(q.Nummer);
        importNummern_.markiert.insert(importNummern_.markiert.end(), folgen.markiert.begin(), folgen.markiert.end());
        // A value taken over moves the band tallies only where the contest counts per band:
        // each band's table holds every value of the band, and its count stays.
        const bool gepoolt = ContestRec.MultiPro != 0 && ContestRec.MultiPro != 2;
        if (!folgen.markiert.empty() || (gepoolt && !folgen.uebernommen.empty()) || folgen.neuZaehlen) ++importFolgen_;
    }

    ZaehleGespeichertes(q, punkte);
    // No multiplier stays marked as new or as met again.
    NeuMulties.leeren();
    LoescheMarken();
    // What the QSO changed of others, as the log opened again counts it: only where a
    // change cannot be followed QSO by QSO are the multipliers counted anew (the import
    // does that once, at its end).
    if (frueher) {
        ZaehleFruehFolgen(q, folgen);
        if (folgen.neuZaehlen) {
            if (Sender == TSpeicherAnlass::Import) importNeuZaehlen_ = true;
            else ZaehleAktMulties(true);
        }
    }

    // The clock step runs after the QSO is final, so it cannot change the stored record.
    if (Sender != TSpeicherAnlass::Import) {
        --beschaeftigt_;
        timerzeitTimer();
        ++beschaeftigt_;
    }

    const std::string call = q.CALL.str();
    if (call.size() > 2) {
        // All call-book writes of one QSO are one commit. Without its phase (another
        // program holds the file) the call book is left as it is. The ADIF import writes
        // through its own handle, inside its phase of the call book.
        std::optional<TdbCall> eigenes;
        // The QSO is stored whatever the call book answers: its failures are not the
        // table layer's "nothing saved" but told once below, as what they are.
        std::optional<TStilleFehler> stillCB;
        if (!importCallBuch_) {
            eigenes.emplace(eCallCB, eTreiberSQLite, eDBFlushNein);
            stillCB.emplace(*eigenes);
        }
        TdbCall& cb = importCallBuch_ ? *importCallBuch_ : *eigenes;
        const bool cbPhase = importCallBuch_ || cb.StartCache(false);
        const std::string basis = Prefixe().CallAusCall(call);
        // A search that fails is no "not found": no second entry is made for the call,
        // and nothing is written into the call book for this QSO.
        bool cbOk = cbPhase;
        if (cbOk) {
            const int fehlerVorher = cb.Fehlerzahl();
            if (!cb.FindeCall(basis)) {
                if (cb.Fehlerzahl() != fehlerVorher) {
                    cbOk = false;
                } else {
                    cb.Clear();
                    cb.SetCall(basis);
                    // An added entry is the handle's current one, as written; only a refused
                    // add leaves the handle to be set by a search.
                    if (!cb.Add(eDBAddStd)) cb.FindeCall(basis);
                }
            }
        }
        // An entry that holds the value already is not written again.
        auto schreibe = [&cb, cbOk](CallFeld f, const std::string& wert) {
            if (!cbOk) return;
            const std::string alt = cb.Feld(f);
            cb.SetFeld(f, wert);
            if (cb.Feld(f) != alt) cb.Change(eDBChangeStd);
        };
        if (!q.DOK1.empty()) schreibe(typ == 'A' ? CallFeld::LDK : CallFeld::DOK, QSODOK(q));
        const std::string r2 = modell.text(TFeld::eRSTr2), r3 = modell.text(TFeld::eRSTr3), r4 = modell.text(TFeld::eRSTr4);
        if (typ == '7' && !r2.empty()) schreibe(CallFeld::DIG, r2);
        else if (typ == 'f' && !r3.empty()) schreibe(CallFeld::AGCW, r3);
        else if (typ == 'w' && !r4.empty()) schreibe(CallFeld::AGCW, r4);
        else if (typ == 'i' && !r2.empty() && r2[0] == 'M') schreibe(CallFeld::MF, r2.size() > 2 ? r2.substr(2) : std::string());
        struct Liste {
            char typ;
            TFeld feld;
            const char* datei;
            int spalte;
            std::uint8_t nr;
        };
        static const Liste listen[] = {
            {'k', TFeld::eRSTr2, "qcwa.csv", 3, 1}, {'6', TFeld::eRSTr2, "hsc.csv", 3, 1},
            {'i', TFeld::eRSTr2, "naval.csv", 3, 1}, {'n', TFeld::eRSTr2, "ibfd.csv", 3, 1},
            {'v', TFeld::eRSTr2, "mrr.csv", 2, 1},   {'v', TFeld::eRSTr3, "mrr-rig.csv", 2, 2},
        };
        for (const Liste& l : listen)
            if (l.typ == typ && !modell.text(l.feld).empty())
                contlogalle.open_und_add_zu_Datei(modell.text(l.feld), l.datei, call, l.spalte, l.nr);
        if (modell.kannFokus(TFeld::eName) && !modell.text(TFeld::eName).empty()) schreibe(CallFeld::Name, modell.text(TFeld::eName));
        if (modell.kannFokus(TFeld::eQTH) && !modell.text(TFeld::eQTH).empty()) schreibe(CallFeld::QTH, modell.text(TFeld::eQTH));
        // The answers of the call-book writes are not the save's: the QSO is stored.
        if (!importCallBuch_ && !(cbOk && cb.EndCache(true))) {
            if (cbPhase && !cbOk) (void)cb.EndCache(false);
            if (stillCB->gesperrt())
                ToMessages::zvFehler(TextUebersetzen("Das QSO ist gespeichert, der Eintrag im Callbuch aber nicht: Ein "
                                                     "anderes Programm hält das Callbuch gesperrt."));
            else
                ToMessages::zvFehler(TextUebersetzen("Das QSO ist gespeichert, der Eintrag im Callbuch konnte aber "
                                                     "nicht geschrieben werden:") +
                                     " " + stillCB->grund());
        }
    }

    // The import draws the score and moves the list once, at its end.
    if (!importLauf_) {
        ZeigePunkteMultiQSO();
        view_.LogListeZumEnde();
    }
    view_.Nachrichtenschleife();
    // The check of this QSO put its new values into the multiplier table and the band's
    // count; where nothing else changed the log since that table was counted (no commit
    // of another program, nothing rolled back, no QSO whose values another QSO took over)
    // the entry reset keeps them instead of counting the log again.
    const zv::sqlite::Connection::Stand stand = TabellenStand(zaehlHandle());
    multiesNachSpeichern_ = !importLauf_ && !multiesFehler_ && ContestRec.MultiSet.any() && q.Bandcode == aktBand &&
                            !(frueher && folgen.neuZaehlen) && NurEigeneAenderungen(multiesStand_, stand);
    LeereEingabe(0);
    return true;
}

namespace {

// Whether the values the multiplier kinds read of a QSO are those of another: then the
// QSO brings what the other brought, in the same tally (the band's, where the contest
// counts per band).
bool gleicheWerte(const TContLog& a, const TContLog& b, const TContestRec& r) {
    const bool proBand = r.MultiPro == 0 || r.MultiPro == 2;
    return (!proBand || a.Bandcode == b.Bandcode) && ToStrings::trim(a.Mode.view()) == ToStrings::trim(b.Mode.view()) &&
           a.CALL.view() == b.CALL.view() && a.DXCC.view() == b.DXCC.view() && a.Prefix.view() == b.Prefix.view() &&
           a.Cont.view() == b.Cont.view() && a.WAZ_USStaat.view() == b.WAZ_USStaat.view() &&
           a.DOK1.view() == b.DOK1.view() && a.DOK2.view() == b.DOK2.view() && a.LOC.view() == b.LOC.view() &&
           a.Call2.view() == b.Call2.view() && TContestFkt::GetRSTr(a) == TContestFkt::GetRSTr(b);
}

} // namespace

bool TContestLogCtrl::FolgenDesFrueherenQSOs(const TContLog& q, TFruehFolgen& folgen) {
    const char typ = GetContestTyp();
    TdbContest& log = zaehlHandle();
    const int fehlerVorher = log.Fehlerzahl();
    // The values whose bringing QSO decides a weight or a band row, read before a mark
    // below changes who brings them.
    for (const std::uint8_t art : {std::uint8_t{16}, std::uint8_t{19}}) {
        if (!TContLogAlle::ReihenfolgeZaehlt(art, ContestRec, typ)) continue;
        if (std::optional<TContLog> vorher = contlogalle.UebernommenVon(art, q, ContestRec, dbContestKopf, log))
            folgen.uebernommen.emplace_back(art, *vorher);
        if (log.Fehlerzahl() != fehlerVorher) return false;
    }
    // The later QSOs of the station become the dupes. Where one of them brought values
    // other than this QSO's (another band, another exchange), the multipliers are
    // counted anew.
    std::vector<TContLog> markiert;
    if (!contlogalle.MarkiereSpaetereDuplikate(q, ContestRec, *dbContestQSO, typ, markiert)) return false;
    for (const TContLog& m : markiert) {
        folgen.punkte.emplace_back(m, 0);
        folgen.markiert.push_back(m.Nummer);
        if (ContestRec.MultiSet.any() && !gleicheWerte(m, q, ContestRec)) folgen.neuZaehlen = true;
    }
    // The multiplier columns follow who brings each value: this QSO where it is the first
    // in time, no dupe, and the QSO after a new dupe where the dupe brought the value.
    std::vector<TContLog> quellen{q};
    quellen.insert(quellen.end(), markiert.begin(), markiert.end());
    if (!SchreibeSpaltenNachZeit(quellen)) return false;
    // Points that depend on the first QSO of the own DOK: of the other QSOs of this QSO's
    // DOK only one can have changed whether it is the first in time, the first of them in
    // time (the previous first, or, where that one became a dupe above, the one after it).
    // The QSOs after it were not the first before this QSO and are not now.
    const std::string dok = QSODOK(q);
    if (PunkteLesenErstenDOK(typ) && !dok.empty() && dok == dbContestKopf.getRecKopf().DOK.view()) {
        std::int32_t nummer = 0, ref = 0;
        const bool gefunden = log.FindeErstenDOK(dok, q.Nummer, nummer, ref);
        if (log.Fehlerzahl() != fehlerVorher) return false;
        if (gefunden) {
            if (!log.FindByRef(ref)) return false;
            TContLog d = log.getRecQSO();
            const std::int32_t p = PunkteKappen(BerechnePunkte(ContestRec, dbContestKopf, log, nullptr, nullptr, nullptr));
            if (p != d.Pkt) {
                folgen.punkte.emplace_back(d, p);
                d.Pkt = static_cast<std::uint16_t>(p);
                log.neuRecContestQSO = d;
                if (!log.Change(eDBChangeStd)) return false;
            }
        }
    }
    return log.Fehlerzahl() == fehlerVorher;
}

void TContestLogCtrl::ZaehleFruehFolgen(const TContLog& q, const TFruehFolgen& f) {
    for (const auto& [alt, punkte] : f.punkte) {
        if (alt.ZuBand != '\0' || regelhilfe::AufKeinemContestBand(ContestRec, alt)) continue;
        const char band = static_cast<char>(alt.Bandcode);
        const std::int32_t diff = punkte - static_cast<std::int32_t>(alt.Pkt);
        arrPunkte[TallySlot(band)] += diff;
        if (band == aktBand) wagPunkte += diff;
    }
    const bool gepoolt = ContestRec.MultiPro != 0 && ContestRec.MultiPro != 2;
    for (const auto& [art, vorher] : f.uebernommen) {
        const std::int32_t alt = 1 + contlogalle.ZusatzMultiPunkte(art, vorher, dbContestKopf, ContestRec);
        const std::int32_t neu = 1 + contlogalle.ZusatzMultiPunkte(art, q, dbContestKopf, ContestRec);
        arrMulties[TContLogAlle::BandFuerMulti(vorher.Bandcode, ContestRec.MultiPro, true)] -= alt;
        arrMulties[TContLogAlle::BandFuerMulti(q.Bandcode, ContestRec.MultiPro, true)] += neu;
        // The band's figure counts every value of a kind counted once on its band; pooled,
        // the whole log's.
        if (gepoolt) wagMulti += neu - alt;
    }
}

bool TContestLogCtrl::SpaetesteZeit(std::tuple<std::int32_t, std::int32_t>& zeit) {
    TdbContest& log = zaehlHandle();
    if (!log.Letzte(1, eDBLimit1) || log.SatzFehlerhaft()) return false;
    const TContLog q = log.getRecQSO();
    zeit = {q.Datum, q.Zeit};
    return true;
}

void TContestLogCtrl::ZaehleGespeichertes(const TContLog& q, std::int32_t punkte) {
    // A band-change marker is no QSO, and a QSO without a band or on a band the contest
    // does not have counts nowhere until it is given one of the contest's, as the recount
    // counts it.
    if (q.ZuBand != '\0' || regelhilfe::AufKeinemContestBand(ContestRec, q)) return;
    // Counted on the band it is stored on, as the recount counts it.
    const char band = static_cast<char>(q.Bandcode);
    arrPunkte[TallySlot(band)] += punkte;
    wagQSO += 1;
    arrQSO[TallySlot(band)] += 1;
    if (band == aktBand) {
        wagPunkte += punkte;
        wagQSOBand += 1;
    }
}

bool TContestLogCtrl::bandUndModeOk(const TContLog& q, TSpeicherAnlass Sender) const {
    const char band = static_cast<char>(q.Bandcode);
    const std::string mode = ToStrings::trim(q.Mode.view());
    const bool import = Sender == TSpeicherAnlass::Import;
    auto melde = [](const char* text, const std::string& wert) {
        ToMessages::zvFehler(TextUebersetzen(text) + (wert.empty() ? std::string() : " (" + wert + ")") + ".");
        return false;
    };
    if (regelhilfe::IstKeinBand(band)) return melde("Das QSO wurde nicht gespeichert: es hat kein Band des Contests", {});
    if (!import && !regelhilfe::IstContestBand(ContestRec, band)) {
        // The QSO's band and the contest's bands apart.
        std::string baender;
        for (std::size_t i = 1; i <= 100; ++i) {
            const char c = ContestRec.BandArray[i];
            if (regelhilfe::IstKeinBand(c)) continue;
            baender += (baender.empty() ? "" : ", ") + Baender().Code2BandName(c, false);
        }
        ToMessages::zvFehler(TextUebersetzen("Das QSO wurde nicht gespeichert: sein Band") + " " +
                             Baender().Code2BandName(band, false) + " " + TextUebersetzen("ist kein Band des Contests") +
                             (baender.empty() ? std::string() : " (" + baender + ")") + ".");
        return false;
    }
    // A contest whose category names no mode takes the QSO in any mode.
    if (regelhilfe::HatModi(ContestRec) && (import ? mode.empty() : !regelhilfe::IstContestModus(ContestRec, mode)))
        return melde("Das QSO wurde nicht gespeichert: es hat keinen Mode des Contests", mode);
    return true;
}

void TContestLogCtrl::meldeNichtsGespeichert(const TStilleFehler& still) {
    if (still.anzahl() == 0) {
        ToMessages::zvFehler(TextUebersetzen("Das QSO konnte nicht gespeichert werden."));
        return;
    }
    // Another program holding the log: its own words say that nothing was saved.
    if (still.gesperrt()) {
        ToMessages::zvFehler(TextUebersetzen(TSqLiteDriver::kGesperrtText));
        return;
    }
    // A damaged file: told once by its name with what to do; each later save that fails
    // on it says that its QSO was not saved.
    if (still.beschaedigt()) {
        const std::string nicht = TextUebersetzen("Das QSO konnte nicht gespeichert werden.");
        if (still.beschaedigtGemeldet())
            ToMessages::zvFehler(nicht);
        else
            still.meldeBeschaedigt(nicht);
        return;
    }
    ToMessages::zvFehler(TextUebersetzen("Nichts gespeichert: das Log konnte nicht geschrieben werden") + " (" +
                         still.grund() + ").");
}
