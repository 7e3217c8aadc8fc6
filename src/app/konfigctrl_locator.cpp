// A logbook's locator in its configuration dialog: the locator typed is checked, a new
// logbook and one without a locator take it, and an existing logbook takes a changed one
// (a typo at creation, a corrected square). Where the logbook holds QSOs the user is
// asked first: their distances are measured from the logbook's locator, their points
// follow from them and, where the contest sends the own locator, each QSO carries it as
// sent; so on Yes the QSOs' sent locator, distances and points are stored with the header
// and the log is recounted as its log window recounts it; on No nothing is stored.
#include "app/konfigctrl.h"

#include "app/konfigctrl_text.h"
#include "app/logrecount.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contlogalle.h"
#include "contest/contestcolumns.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "platform/sqlite_db.h"
#include "reference/locator.h"
#include "reference/prefixtable.h"
#include "store/connections.h"
#include "store/damagedfile.h"
#include "store/lockless.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"

#include <array>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

using zv::konfig::Links;

namespace {

// A locator the distances can be measured from: four or six characters, each valid for
// its place.
bool GueltigerLocator(const std::string& loc) {
    return (loc.size() == 4 || loc.size() == 6) && ToLocator::CheckLocPrim(loc);
}

// The QSOs of logbook nr (band-change markers are no QSOs), counted in its table; with
// mitLocator only those with the partner's locator, whose distance is measured from the
// logbook's. A log that has no table yet holds none (nothing is made here). -1 when the
// file cannot be read: one message says so, and that nothing was saved.
std::int64_t QSOZahl(std::int32_t nr, bool mitLocator = false) {
    const TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    if (!c) return 0;
    const std::string tabelle = ContestTabellenName(enumContest::eContestQSO, nr);
    try {
        if (!c->hasTable(tabelle)) return 0;
        // The partner's locator: its length byte is not 0.
        const std::string mitLoc =
            mitLocator ? " AND substr(Rec, " + std::to_string(offsetof(TContLog, LOC) + 1) + ", 1) <> x'00'"
                       : std::string();
        auto st = c->prepared("SELECT count(*) FROM " + zv::sqlite::quoteIdentifier(tabelle) + " WHERE NOT (" +
                              regelhilfe::BandwechselSQL() + ")" + mitLoc);
        const std::int64_t n = st->step() ? st->columnInt(0) : 0;
        st->reset();
        return n;
    } catch (const zv::sqlite::Error& e) {
        const int primaer = e.code() & 0xff;
        // A damaged file is told as the damaged log it is: once for the file, with what to do.
        if (TSqLiteDriver::DateiBeschaedigt(*c, e.code())) {
            ToBeschaedigteDatei::Melde(
                c.get(), c->name(), TextUebersetzen("Der Kopf des Contest-Logbuchs konnte nicht gespeichert werden."));
            return -1;
        }
        // A lock the file's folder cannot take is no other program holding the log.
        const bool ohneSperren = ToSperrloseDatei::Betrifft(c->name(), e.code());
        ToMessages::zvFehler((primaer == SQLITE_BUSY || primaer == SQLITE_LOCKED) && !ohneSperren
                                 ? TextUebersetzen(TSqLiteDriver::kGesperrtText)
                                 : TextUebersetzen("Nichts gespeichert: das Log konnte nicht gelesen werden") + " (" +
                                       (ohneSperren ? ToSperrloseDatei::Grund(c->name()) : std::string(e.what())) +
                                       ").");
        return -1;
    }
}

// A locator compared as the QSOs carry it: without blanks, in capitals.
std::string LocatorForm(std::string_view loc) { return ToStrings::AnsiUpperCase(ToStrings::trim(std::string(loc))); }

// What the QSOs sent as the own locator, and what they send from now on: pairs of the old
// and the new text, as the contest sends it (the whole locator, or its square). Empty
// where the contest sends no locator of its own.
std::vector<std::pair<std::string, std::string>> GesendeteLocatoren(const TContestRec& r,
                                                                    const std::vector<std::string>& alte,
                                                                    const std::string& neu) {
    std::vector<std::pair<std::string, std::string>> paare;
    // A listener log sends nothing of its own.
    if (r.SWLMode) return paare;
    const std::string ganz = LocatorForm(neu);
    const std::string quadrat = Links(ganz, 4);
    // Sent fields 2 to 4: a locator kind (5 the square, 6 the whole locator), or a default
    // text that is the own locator or its square (the record is filled with the old or the
    // new one).
    const std::array<std::int32_t, 3> arten{r.ZweitRSTs, r.DrittRSTs, r.ViertRSTs};
    const std::array<std::string, 3> vorgaben{LocatorForm(r.sZweitRSTs.view()), LocatorForm(r.sDrittRSTs.view()),
                                              LocatorForm(r.sViertRSTs.view())};
    std::vector<std::string> eigene{ganz};
    for (const std::string& a : alte) eigene.push_back(LocatorForm(a));
    bool sendetGanz = false, sendetQuadrat = false;
    for (std::size_t i = 0; i < arten.size(); ++i) {
        sendetGanz = sendetGanz || arten[i] == 6;
        sendetQuadrat = sendetQuadrat || arten[i] == 5;
        for (const std::string& e : eigene) {
            if (e.empty() || vorgaben[i].empty()) continue;
            sendetGanz = sendetGanz || vorgaben[i] == e;
            sendetQuadrat = sendetQuadrat || (e.size() > 4 && vorgaben[i] == Links(e, 4));
        }
    }
    if (ganz.empty() || (!sendetGanz && !sendetQuadrat)) return paare;
    auto paar = [&](const std::string& alt, const std::string& neuWert) {
        if (alt.empty() || alt == neuWert) return;
        for (const auto& p : paare)
            if (p.first == alt) return;
        paare.emplace_back(alt, neuWert);
    };
    for (const std::string& a : alte) paar(LocatorForm(a), sendetGanz ? ganz : quadrat);
    if (sendetQuadrat)
        for (const std::string& a : alte)
            if (LocatorForm(a).size() > 4) paar(Links(LocatorForm(a), 4), quadrat);
    return paare;
}

// The sent fields of the QSO that hold an old text of the pairs take its new one. True
// when one did.
bool TauscheGesendetenLocator(TContLog& q, const std::vector<std::pair<std::string, std::string>>& paare) {
    if (paare.empty()) return false;
    std::array<std::string, 4> t;
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTs(q), t[0], t[1], t[2], t[3]);
    bool getauscht = false;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const std::string teil = LocatorForm(t[i]);
        for (const auto& [alt, neu] : paare) {
            if (teil != alt) continue;
            t[i] = neu;
            getauscht = true;
            break;
        }
    }
    if (getauscht) TContestFkt::SetRSTs(TContLogAlle::ErstelleRST(t[0], t[1], t[2], t[3]), q);
    return getauscht;
}

} // namespace

bool TContestKonfigCtrl::LocatorDesLogbuchs(TContestKopf& k, bool mitSender, std::string& eigLoc) {
    TKonfigFelder& f = felder;
    f.loc = ToStrings::trim(f.loc);
    const std::string bisher = locGespeichert_;
    const std::string stationsLoc = Setups().getEigDaten()->EigLoc.str();
    const std::string neu = Links(f.loc, 6);
    eigLoc = f.loc;
    // A text that is no locator is stored by no path: a category chosen meanwhile stores
    // the rest and leaves the logbook and the station on the locators they have (its
    // message waits for the button, as the other checks do); a button refuses it.
    if (!mitSender && !f.loc.empty() && !GueltigerLocator(f.loc)) {
        eigLoc = stationsLoc;
        return true;
    }
    if (mitSender && !f.loc.empty() && !GueltigerLocator(f.loc)) {
        Markiere(TKonfigFeld::Loc, "");
        ToMessages::zvKeinLocator(f.loc);
        return false;
    }
    // The dialog that made the logbook takes the locator typed.
    if (kopfNeu_) {
        k.MLOC.assign(neu);
        return true;
    }
    // So does the first save of one that has none (made while the station had none),
    // unless QSOs with the partner's locator wait for their distances: those are asked.
    if (bisher.empty()) {
        const std::int64_t mitLoc = f.loc.empty() ? 0 : QSOZahl(k.Nummer, true);
        if (mitLoc < 0) return false;
        if (mitLoc == 0) {
            k.MLOC.assign(neu);
            return true;
        }
    }
    k.MLOC.assign(bisher);
    if (neu == bisher) return true;
    // A changed locator waits for a button: while a category is chosen the logbook and
    // the station keep theirs.
    if (!mitSender) {
        eigLoc = stationsLoc;
        return true;
    }
    // An emptied locator: where QSOs have their distances measured from the logbook's
    // locator it can be corrected, not removed; otherwise the logbook and the station
    // keep none (where the contest exchanges the locator the save has refused already).
    if (f.loc.empty()) {
        const std::int64_t mitLoc = QSOZahl(k.Nummer, true);
        if (mitLoc < 0) return false;
        if (mitLoc > 0) {
            Markiere(TKonfigFeld::Loc, "Angabe des Standortlocators notwendig.");
            return false;
        }
        k.MLOC.assign(std::string());
        locWechsel_ = true;
        eigLocVorher_ = stationsLoc;
        return true;
    }
    // A log that cannot be read stops the save before anything is asked or stored.
    const std::int64_t qsos = QSOZahl(k.Nummer);
    if (qsos < 0) return false;
    if (qsos > 0) {
        // Whether the QSOs carry the own locator as sent.
        const bool gesendet = !GesendeteLocatoren(ContestRec, {bisher, stationsLoc}, neu).empty();
        std::string frage = TextUebersetzen("Neuer Locator des Logbuchs:") + " " + f.loc + "\n" +
                            TextUebersetzen("Bisheriger Locator:") + " " + bisher + "\n" +
                            AnzahlText(qsos, "QSO: Entfernung und Punkte werden neu berechnet.",
                                       "QSOs: Entfernungen und Punkte werden neu berechnet.") +
                            "\n";
        if (gesendet) frage += TextUebersetzen("Als gesendeter Locator steht in den QSOs ebenfalls der neue.") + "\n";
        frage += TextUebersetzen(
            "Locator ändern? Mit Nein bleibt der bisherige Locator, und nichts wird gespeichert.");
        if (!ToMessages::zvJaNeinFrage("", "", frage, false)) {
            // The field shows the logbook's locator again.
            f.loc = bisher;
            view_.Fokus(TKonfigFeld::Loc);
            return false;
        }
        entfernungenNeu_ = true;
        locAlt_ = {bisher, stationsLoc};
    }
    k.MLOC.assign(neu);
    locWechsel_ = true;
    eigLocVorher_ = stationsLoc;
    return true;
}

bool TContestKonfigCtrl::SpeichereEntfernungen(std::int32_t logNr) {
    TdbContest log(enumContest::eContestQSO, logNr, eTreiberSQLite);
    // A phase of its own inside the header's transaction: a write that fails ends both.
    if (!log.StartCache(true)) return false;
    zv::seams::ProgressRequest anfrage;
    anfrage.line = TextUebersetzen("Neuberechnung Entfernungen");
    anfrage.max = 500;
    const std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);
    // The live record is filled with the new locator: what the QSOs send from now on.
    const auto tausch = GesendeteLocatoren(ContestRec, locAlt_, dbContestKopf.getRecKopf().MLOC.str());
    const char typ = dbContestKopf.getRecKopf().typ != '\0' ? dbContestKopf.getRecKopf().typ : contesttyp;
    TdbPrefix haupt(ePrefix, eTreiberSQLite);
    TdbPrefix eigen(ePrefixEig, eTreiberSQLite);
    TdbPrefix spezial(ePrefixSpecial, eTreiberSQLite);
    bool ok = true;
    int gelesen = 0;
    for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(true, true)) {
        const TContLog vorher = log.getRecQSO();
        if (!regelhilfe::IstBandwechsel(vorher)) {
            TContLog q = vorher;
            // The sent locator; the distance of a QSO with the partner's locator, as the
            // log window measures it when the locator is typed: from the own locator of
            // the station data, which is the logbook's new one now; the points from both,
            // by the contest's rule, as the save and the recount score a QSO.
            TauscheGesendetenLocator(q, tausch);
            if (!q.LOC.empty()) q.km = TContLogAlle::GetContEntf(q.LOC.view());
            log.neuRecContestQSO = q;
            q.Pkt = static_cast<std::uint16_t>(BerechnePunkte(typ, ContestRec, dbContestKopf, log, &haupt, &eigen, &spezial));
            if (std::memcmp(&q, &vorher, sizeof q) != 0) {
                log.neuRecContestQSO = q;
                if (!log.Change(eDBChangeStd)) {
                    ok = false;
                    break;
                }
            }
        }
        if (fortschritt && ++gelesen % 10 == 0) {
            bool abbruch = false;
            fortschritt->update(anfrage.line, gelesen % 500, abbruch, 0);
        }
    }
    return log.EndCache(ok) && ok;
}

void TContestKonfigCtrl::ZaehleLogNeu() {
    // As the log window recounts at its opening and closing: points, tallies, header.
    neuGezaehlt_ = ::ZaehleLogNeu(dbContestKopf, dbContestKopfZus);
}
