#include "app/contestbrowctrl.h"

#include "app/contestlogctrl.h"
#include "app/standardprefixe.h"
#include "base/dates.h"
#include "base/filebase.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfamily.h"
#include "contest/contestfkt.h"
#include "logbook/project.h"
#include "logbook/projecttables.h"
#include "platform/sqlite_db.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "reference/prefixtables.h"
#include "store/connections.h"
#include "store/damagedfile.h"
#include "store/datbase.h"
#include "store/heldfile.h"
#include "store/setupload.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"
#include "store/setuptables.h"
#include "store/stillefehler.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr int kListenID = 48;

std::string datumSpalte(std::int32_t datum) {
    if (datum > 0) return ToDates::DateToDateString(datum, "yyyy-mm-dd") + "   ";
    return std::string(13, ' ');
}

std::string fuelle(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Whether the prefix table has been made in its database file at all.
bool prefixTabelleExistiert() {
    std::string ordner = Setups().getDirs().DirDaten;
    if (!ordner.empty()) ordner = TFileBaseSS::AddBackSlash(ordner);
    const std::string name = ToDatPrefix::GetDatName(ePrefix);
    TConnection c = SQLiteDriverListe().InitConnection(eTreiberTabDaten, ordner + name);
    if (!c) return true; // the file cannot be opened: the table layer reports it on open
    try {
        return c->hasTable(name);
    } catch (const std::exception&) {
        return true;
    }
}

// One shutdown step; a failure goes to the debug protocol and the next step runs.
void schritt(const char* was, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        SchreibeProtokoll(std::string("shutdown step failed: ") + was + ": " + e.what());
    } catch (...) {
        SchreibeProtokoll(std::string("shutdown step failed: ") + was);
    }
}

// What of the start's settings steps was not done (`was`) because another program holds
// the settings file: with the file's name and what to do.
std::string NichtGelesenText(const std::string& was, const TStilleFehler& still) {
    return was + " (" + still.grund() + ": " + DateiMitOrdner(still.datei()) + ").\r\n" + GehalteneDateiRat();
}

} // namespace

TContestBrowCtrl::TContestBrowCtrl(TzvBrow* Brow, char welcher, zv::vcl::TForm* form, TzvForm* SkalForm_,
                                   enumLayoutBrow eLayoutBrow_)
    : TDatenBrowCtrl(Brow, false, nullptr, SkalForm_, eLayoutBrow_), contesttyp(welcher), Form(form) {
    TdbTreiber* dummy = DBFkt().DummyTreiber;
    // The start is one action of the user: a file another program holds is asked about
    // once, and what could not be read is told once.
    zv::sqlite::Handlung handlung(zv::sqlite::Handlung::Art::Lesen);
    // Whether the prefix table was ever made; asked before anything may make it.
    const bool prefixNeu = !prefixTabelleExistiert();
    // Settings: without them nothing else is opened. What failed is told once, after the
    // first step: a settings file another program holds (the user stopped at the
    // question) by its name and what to do, anything else as the table layer tells it.
    std::optional<TStilleFehler> ersteSchritte(std::in_place, eTreiberTabUserEinstellungen);
    DatSetup().Open__({eSetupVo}, dummy, eTreiberSQLite);
    setupOffen_ = true;
    // The settings steps of the start (current project, the second settings table and
    // its record) share one transaction of the settings file: on a
    // first start one commit, and so one round of syncs to the disk, instead of one each.
    struct SetupPhase {
        TdbSetup db{eSetupVo, eTreiberSQLite};
        // Without the shared transaction (another program holds the file) each step
        // stores on its own and the table layer tells of a step that fails: a phase that
        // cannot begin stores nothing and loses nothing, so it is not told.
        const bool offen = [this] {
            TStilleFehler still(db);
            return db.StartCache(true);
        }();
        // A commit that fails is reported by the table layer.
        ~SetupPhase() {
            if (offen) (void)db.EndCache(true);
        }
    };
    std::unique_ptr<SetupPhase> phase;
    {
        TdbSetup setup(eSetupVo, eTreiberSQLite);
        bool ok = setup.getDB() != nullptr;
        if (ok && !setup.Erste(1, eDBLimit1)) {
            setup.Clear();
            ok = setup.Add();
        }
        if (!ok) {
            const bool gehalten = ersteSchritte->gesperrt();
            if (gehalten)
                ToMessages::zvFehler(NichtGelesenText(TextUebersetzen("Die Einstellungen wurden nicht gelesen"),
                                                      *ersteSchritte));
            else
                ersteSchritte->zeige();
            ersteSchritte.reset();
            start_ = gehalten ? TContestBrowStart::SetupGehalten : TContestBrowStart::SetupFehlt;
            return;
        }
        const TSetupVo vo = setup.getRecVO();
        if (vo.ProjectNr > 0) Projecte().GlobAktProject = vo.ProjectNr;
    }
    ersteSchritte->zeige();
    ersteSchritte.reset();
    // Only a settings table that could be read starts it.
    phase = std::make_unique<SetupPhase>();
    // The project table: without it the program cannot work.
    if (!DatProject().Open({eProjectProject}, dummy, 0, eTreiberSQLite)) {
        phase.reset();
        ToMessages::zvFehler(TextUebersetzen("Die Projektdatei konnte nicht geöffnet werden:") + " " +
                             DatProject().GetDatName(eProjectProject));
        start_ = TContestBrowStart::ProjektFehlt;
        return;
    }
    projektOffen_ = true;
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        if (!p.FindeNr(Projecte().GlobAktProject)) Projecte().GlobAktProject = -1;
        if (Projecte().GlobAktProject == -1 && !p.Erste(1, eDBLimit1)) p.Clear();
        Projecte().setAktProject(p.autore());
    }
    {
        // What of these steps fails is told once, after them: a settings file another
        // program holds by its name and what was not read or not saved.
        TStilleFehler still(eTreiberTabUserEinstellungen);
        bool gespeichert = true;
        {
            TdbSetup setup(eSetupVo, eTreiberSQLite);
            if (setup.Erste(1, eDBLimit1)) {
                TSetupVo vo = setup.getRecVO();
                vo.ProjectNr = Projecte().GlobAktProject;
                setup.setRec(vo);
                gespeichert = setup.Change(eDBChangeStd);
            }
        }
        const bool gelesen = LadeSetups();
        phase.reset();
        if (still.anzahl() > 0 && still.gesperrt() && (!gespeichert || !gelesen)) {
            std::string was;
            if (!gelesen) was = TextUebersetzen("Die Einstellungen wurden nicht gelesen");
            if (!gespeichert)
                was += (was.empty() ? "" : ". ") + TextUebersetzen("Das aktuelle Projekt wurde nicht gespeichert");
            ToMessages::zvFehler(NichtGelesenText(was, still));
        } else {
            still.zeige();
        }
    }

    // Prefix tables: a table never made gets the program's own list; an empty one that
    // exists is reported.
    prefixOffen_ = DatPrefix().Open({ePrefix, ePrefixEig, ePrefixSpecial, ePrefixPos, ePrefixADIFFarbe}, dummy,
                                    eTreiberSQLite);
    {
        // A prefix file that could not be read (another program holds it) is told as such
        // by the table layer, not as missing or empty.
        const std::uint64_t fehlerVorher = TSqLiteDriver::FehlerStand();
        TdbPrefix prefix(ePrefix, eTreiberSQLite);
        if (prefixNeu && prefix.UsedRecs() <= 0 && TSqLiteDriver::FehlerStand() == fehlerVorher)
            FuellePrefixTabelle(prefix, StandardPrefixZeilen());
        if (prefix.UsedRecs() <= 0 && TSqLiteDriver::FehlerStand() == fehlerVorher)
            ToMessages::zvFehler(
                TextUebersetzen("Achtung: Die Präfixdatei konnte nicht gefunden werden bzw. ist leer.") + " " +
                TextUebersetzen("Ohne diese Datei kann das Programm nicht korrekt arbeiten! Sie können die Datei über "
                                "die Schaltfläche \"Präfixdatei aktualisieren\" vom Server laden."));
    }

    OeffneKopfTabellen({}, false);
}

bool TContestBrowCtrl::OeffneKopfTabellen(const std::string& nichtGetan, bool erneut) {
    // What keeps the log's file from being read is told once, as what it is: another
    // program holding it as held (with the file and its folder), never as damaged.
    TStilleFehler still(eTreiberTabUserContest);
    dbContestKopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
    dbContestKopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    TContestFkt::InitContestRec(ContestRec, *dbContestKopf, contesttyp, false);
    dbContestbuildrow = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
    browdbFeld = dbContestKopf.get();
    const bool offen = dbContestKopf->getDB() && dbContestKopfZus->getDB() && dbContestbuildrow->getDB();
    if (still.anzahl() > 0 && still.gesperrt()) {
        ToMessages::zvFehler(NichtGelesenText(TextUebersetzen("Die Liste der Logbücher konnte nicht gelesen werden"), still));
    } else if (still.beschaedigt()) {
        still.meldeBeschaedigt(nichtGetan, erneut);
    } else if (still.anzahl() > 0) {
        still.zeige();
    }
    // A header table that could not be opened (a damaged file, a file another program
    // holds) leaves the list empty: the window stays, and nothing reads the file further
    // until Start or New opens it again.
    if (!brow || !offen) return false;
    brow->OnBuildRow = [this](RowRec& RR) { DoBrowBuildRow(RR); };
    brow->OnSetHeaderFooter = [this] { DoBrowSetHeaderFooter(); };
    brow->OnInitSortList = [this] { DoBrowInitSortList(); };
    brow->OnSortList2Key = [this](int i, TKeyStr& L, TKeyStr& H) { return DoBrowSortList2Key(i, L, H); };
    brow->OnCalcFields = [this](TLiveTable& ds) { DoBrowCalcFields(ds); };
    const TKeyStr art = ToStrings::Str2KeyStr(std::string(1, contesttyp));
    brow->InitBrowser(kListenID, dbContestKopf.get(), 1, nullptr, false, art, art, SkalForm, eLayoutBrow, false);
    brow->SetAndUpdateBrowser(dbContestKopf->getWorkRefNr(), eBrowRefLetzte, true);
    return true;
}

TContestBrowCtrl::~TContestBrowCtrl() {
    TdbTreiber* dummy = DBFkt().DummyTreiber;
    schritt("header tables", [this] {
        if (brow) {
            brow->OnBuildRow = nullptr;
            brow->OnSetHeaderFooter = nullptr;
            brow->OnInitSortList = nullptr;
            brow->OnSortList2Key = nullptr;
            brow->OnCalcFields = nullptr;
        }
        dbContestbuildrow.reset();
        dbContestKopf.reset();
        dbContestKopfZus.reset();
    });
    if (prefixOffen_)
        schritt("prefix tables", [dummy]() mutable {
            DatPrefix().Close({ePrefix, ePrefixEig, ePrefixSpecial, ePrefixPos, ePrefixADIFFarbe}, true,
                              dummy, eTreiberSQLite);
        });
    // Settings that cannot be written are told once, with what was not saved and why (the
    // file's name where another program holds it), and the program ends with the status
    // that says so.
    if (setupOffen_ && projektOffen_)
        schritt("settings", [this] {
            if (SpeichereSetupsOderMelde(TextUebersetzen("Die Einstellungen dieses Programmlaufs wurden nicht "
                                                         "gespeichert")))
                return;
            SchreibeProtokoll("shutdown: the settings could not be written");
            if (EinstellungenNichtGespeichert) *EinstellungenNichtGespeichert = true;
        });
    if (setupOffen_)
        schritt("settings tables", [dummy]() mutable {
            DatSetup().Close__({eSetupVo, eSetupVoZus}, true, dummy, eTreiberSQLite);
        });
    // The current project object the start made holds the project file open through a
    // connection of its own: it goes with the table, so that closing the databases leaves
    // no connection behind.
    if (projektOffen_)
        schritt("project table", [dummy]() mutable {
            Projecte().FreigebenAktProject();
            DatProject().Close({eProjectProject}, true, dummy, eTreiberSQLite);
        });
    schritt("data layer", [] {
        std::string offen;
        DBFkt().Schliesse_Datenbanken(offen);
    });
}

// ---- rows and header ----------------------------------------------------------------------

std::string TContestBrowCtrl::ZeilenText(const TContestKopf& k, std::uint16_t key) {
    const std::string name = k.Name.str().substr(0, 25) + " ";
    const std::string von = datumSpalte(k.DatumVon);
    const std::string bis = datumSpalte(k.DatumBis);
    const std::string nummer = ToStrings::LeftPad(std::to_string(k.Nummer), 6) + " ";
    switch (key) {
    case 1:
    case 5: return " " + name + ";" + von + ";" + bis;
    case 2: return " " + von + ";" + name + ";" + bis;
    case 3: return " " + nummer + ";" + von + ";" + name + ";" + bis;
    default: return {};
    }
}

std::string TContestBrowCtrl::KopfzeilenText(std::uint16_t key, std::string& footer) {
    const std::string name = fuelle(" Name", 26);
    const std::string von = fuelle(SprachText(TextUebersetzen("Datum (von)"), "Date (from)"), 13);
    const std::string bis = fuelle(SprachText(TextUebersetzen("Datum (bis)"), " Date (to) "), 13);
    const std::string nummer = SprachText(TextUebersetzen("Nr") + "     ", "No     ");
    std::string header;
    switch (key) {
    case 1:
    case 5:
        header = name + ";" + von + ";" + bis;
        footer = TextUebersetzen("Name");
        break;
    case 2:
        header = von + ";" + name + ";" + bis;
        footer = SprachText(TextUebersetzen("Datum"), "Date");
        break;
    case 3:
        header = nummer + ";" + von + ";" + name + ";" + bis;
        footer = SprachText(TextUebersetzen("interne Nummer"), "internal number");
        break;
    default: footer.clear(); break;
    }
    std::string s = " " + header + std::string(200, ' ');
    if (s.size() > 255) s.resize(255);
    return s;
}

void TContestBrowCtrl::DoBrowBuildRow(RowRec& RR) {
    if (!dbContestbuildrow) dbContestbuildrow = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
    if (!dbContestbuildrow->reloadRef(RR.Ref)) return;
    const std::string zeile = ZeilenText(dbContestbuildrow->getRecKopf(), brow ? brow->GetCurrentKeyNr() : 1);
    if (!zeile.empty()) RR.Row = zeile;
}

void TContestBrowCtrl::DoBrowSetHeaderFooter() {
    if (!brow || !brow->PBrowser) return;
    std::string footer;
    const std::string header = KopfzeilenText(brow->GetCurrentKeyNr(), footer);
    brow->SetHeaderFooter(header, footer, TCol2key{}, TbrFormat{}, TextUebersetzen("Nr") + ":Nummer;");
}

void TContestBrowCtrl::DoBrowInitSortList() {
    if (!brow) return;
    brow->Sortlistitemsclear();
    brow->SortlistItemsadd(TextUebersetzen("Name"));
    brow->SortlistItemsadd(TextUebersetzen("Datum"));
}

void TContestBrowCtrl::WaehleSortierung(int i) {
    if (!brow || !dbContestKopf) return;
    TKeyStr L, H;
    const int key = brow->SortList2Key(i, L, H);
    brow->SetSortlistItemIndex(i);
    brow->SetKeyNr(static_cast<std::uint16_t>(key));
    brow->SetLowHighKey(L, H);
    brow->Wechsle_Sortierung(true);
    brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
}

int TContestBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) {
    LKey = ToStrings::Str2KeyStr(std::string(1, contesttyp));
    HKey = LKey;
    return i + 1;
}

void TContestBrowCtrl::DoBrowCalcFields(TLiveTable& DataSet) {
    if (!dbContestbuildrow) dbContestbuildrow = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
    try {
        // The row being calculated is read by its row number into the second header object.
        std::int64_t ref = 0;
        const std::string id = DataSet.Wert("hrowID");
        if (id.empty() || !ToStrings::IstZahl(id, false)) return;
        ref = std::stoll(id);
        if (!dbContestbuildrow->reloadRef(static_cast<std::int32_t>(ref))) return;
        struct Spalte {
            const char* deutsch;
            std::string angezeigt;
            const char* feld;
        };
        const Spalte spalten[] = {
            {"Datum (bis)", ToStrings::trim(SprachText(TextUebersetzen("Datum (bis)"), " Date (to) ")), "DatumBis"},
            {"Datum (von)", ToStrings::trim(SprachText(TextUebersetzen("Datum (von)"), "Date (from)")), "DatumVon"},
        };
        for (const Spalte& s : spalten) {
            const std::string text = DoBrowGetCalcField(s.feld, *dbContestbuildrow);
            for (const std::string& name : {std::string(s.deutsch), s.angezeigt})
                if (DataSet.IsCalcField(name)) DataSet.SetzeWert(name, text);
        }
    } catch (const std::exception& e) {
        ToMessages::zvFehler(DataSet.TableName() + " " + e.what());
    }
}

std::string TContestBrowCtrl::DoBrowGetCalcField(const std::string& Fieldname, const TdbContest& dbContestKopf) {
    const TContestKopf k = dbContestKopf.getRecKopf();
    // A missing date stays empty, as in the rows.
    auto datum = [](std::int32_t d) { return d > 0 ? ToDates::DateToDateString(d, "yyyy-mm-dd") : std::string(); };
    if (Fieldname == "DatumBis") return datum(k.DatumBis);
    if (Fieldname == "DatumVon") return datum(k.DatumVon);
    return {};
}

// ---- actions ------------------------------------------------------------------------------

bool TContestBrowCtrl::KopfOffen(const std::string& nichtGetan) {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    // The header table is read (counted) to learn whether it can be; where it was never
    // opened it is opened once more. A damaged file is told as the start told it; other
    // failures meet the button's own steps, which tell them.
    // A header table the start could not open (another program held the log's file) is
    // opened now, with the list; what still keeps it from opening is told as it is.
    if (!dbContestKopf || !dbContestKopf->getDB() || !dbContestKopfZus || !dbContestKopfZus->getDB()) {
        if (!OeffneKopfTabellen(nichtGetan, true)) return false;
    }
    TStilleFehler still(eTreiberTabUserContest);
    const bool offen = dbContestKopf && dbContestKopf->getDB();
    {
        // A table object of its own, so that the list's current header stays.
        TdbContest versuch(enumContest::eContestKopf, 0, eTreiberSQLite);
        if (versuch.getDB() && versuch.UsedRecs() > 0) versuch.Erste(1, eDBLimitAll);
    }
    if (offen && !still.beschaedigt()) return true;
    if (still.beschaedigt())
        still.meldeBeschaedigt(nichtGetan, true);
    else if (still.anzahl() > 0)
        still.zeige();
    else
        ToBeschaedigteDatei::Melde(nullptr, ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest), nichtGetan,
                                   true);
    return false;
}

std::int32_t TContestBrowCtrl::Neu() {
    if (!dbContestKopf || !KopfOffen(TextUebersetzen("Es wurde kein Logbuch angelegt."))) return 0;
    ToMessages::zvHinweis("Contest", SprachText(TextUebersetzen("Versionsprüfung"), "Version"),
                          "Before the contest, check the maker's website for a newer version of the program.",
                          false);
    return TContestFkt::DoEingabeConteste(contesttyp, 0, false, *dbContestKopf, *dbContestKopfZus);
}

bool TContestBrowCtrl::Aendern(std::int32_t aref) {
    if (!dbContestKopf || !KopfOffen(TextUebersetzen("Das Log kann nicht geöffnet werden."))) return false;
    if (!TContestFkt::TestKopfZus(aref, *dbContestKopf, *dbContestKopfZus)) return false;
    TContestFkt::InitContestRec(ContestRec, *dbContestKopf, contesttyp, true);
    return TContestFkt::DoEingabeConteste(contesttyp, 1, false, *dbContestKopf, *dbContestKopfZus) > 0;
}

void TContestBrowCtrl::Start(std::int32_t aref) {
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung;
    if (!dbContestKopf || !KopfOffen(TextUebersetzen("Das Log kann nicht geöffnet werden."))) return;
    {
        // A damaged file met before the log window opens is told as the window tells it:
        // as the damaged log it is, with what to do; at every start the user asks for, so
        // that the button says why no window opens.
        TStilleFehler still(*dbContestKopf);
        still.auch(*dbContestKopfZus);
        // A header another program deleted meanwhile opens nothing.
        const bool da = dbContestKopf->reloadRef(aref) && TContestFkt::TestKopfZus(aref, *dbContestKopf, *dbContestKopfZus);
        if (still.beschaedigt())
            still.meldeBeschaedigt(TextUebersetzen("Das Log kann nicht geöffnet werden."), true);
        else
            still.zeige();
        if (!da || still.anzahl() > 0) return;
    }
    TContestFkt::StarteContest(Form, &ContestRec, *dbContestKopf, *dbContestKopfZus);
    // A damaged file the log window has told (at its opening or its closing) is not told
    // again by the list reading the header and its tallies anew; another failure is.
    TStilleFehler still(*dbContestKopf);
    still.auch(*dbContestKopfZus);
    dbContestKopf->reload_(true, true, false);
    dbContestKopfZus->reload_(true, true, false);
    if (!still.beschaedigt()) still.zeige();
}

void TContestBrowCtrl::NachContest() {
    if (!dbContestKopf) return;
    TContestFkt::DoEingabeConteste(contesttyp, 1, true, *dbContestKopf, *dbContestKopfZus);
}

void TContestBrowCtrl::Loesche(std::int32_t aRef) {
    if (dbContestKopf) TContestFkt::LoescheContest(*dbContestKopf, *dbContestKopfZus, aRef);
}

void TContestBrowCtrl::LoescheOhneFrage(std::int32_t aRef) {
    if (dbContestKopf) TContestFkt::LoescheLogbuch(*dbContestKopf, *dbContestKopfZus, aRef);
}
