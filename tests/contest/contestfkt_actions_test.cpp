// The actions on a contest logbook over real contest tables, with scripted windows that
// record what they were asked to open and scripted questions.
#include "contest_doubles.h"
#include "contest_fixture.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contestfenster.h"
#include "contest/contestfkt.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"

#include <cerrno>
#include "store/setups.h"

#include <functional>
#include <optional>

using namespace contesttest;
using zv::seams::MessageKind;

namespace {

// Records every window the actions open; the answers are set by the test.
class Fenster : public TContestFenster {
public:
    struct Konfiguration {
        std::uint8_t wie;
        bool BeimEnde;
        char typ;
    };
    std::vector<Konfiguration> konfigurationen;
    std::int32_t konfigurationAntwort = 0;
    std::vector<std::int32_t> logFenster;
    struct Memo {
        TMemoAufruf aufruf;
        std::optional<TFensterPlatz> platz; // as passed in; none: no place given
    };
    std::vector<Memo> memos;
    std::optional<TFensterPlatz> memoSchliesstBei; // the place the memo reports

    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest&,
                                           TdbContest&) override {
        konfigurationen.push_back({wie, BeimEnde, contesttyp});
        return konfigurationAntwort;
    }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t logNr, TContestRec*, TdbContest&, TdbContest&) override {
        logFenster.push_back(logNr);
    }
    bool EingabeMemo(const TMemoAufruf& aufruf, TFensterPlatz* Position) override {
        memos.push_back({aufruf, Position ? std::optional<TFensterPlatz>(*Position) : std::nullopt});
        if (Position && memoSchliesstBei) *Position = *memoSchliesstBei;
        return true;
    }
};

// The header tables are made after the contest folder is set to the current folder.
struct OrdnerLeer {
    OrdnerLeer() { Setups().Dirs.DirContest.clear(); }
};

class Aktionen : public ContestDB {
protected:
    OrdnerLeer ordner;
    Fenster fenster;
    TdbContest kopf{enumContest::eContestKopf, 0, eTreiberSQLite};
    TdbContest zus{enumContest::eContestKopfZus, 0, eTreiberSQLite};

    // The texts are checked in German: a table that translates none of them.
    void SetUp() override {
        zv::texttable::setEntriesForTest({"Nur im Test---;---Test only"});
        InstalliereContestFenster(&fenster);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        zv::texttable::setEntriesForTest({});
        Setups().Dirs.DirContest.clear();
        ContestDB::TearDown();
    }
    // The note rectangle of a header as stored.
    static std::vector<int> notizPlatz(std::int32_t nr) {
        TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
        if (!k.FindeNr(nr)) return {};
        const TContestKopf r = k.getRecKopf();
        return {r.notizleft, r.notiztop, r.notizwidth, r.notizheight};
    }

    // A new logbook header; its number.
    std::int32_t neuerKopf(const std::string& name, char typ) {
        TContestKopf k{};
        k.Name = name;
        k.typ = typ;
        kopf.setRec(k);
        EXPECT_TRUE(kopf.Add());
        return kopf.getRecKopf().Nummer;
    }
    // A logbook with its tallies and n QSOs.
    std::int32_t logbuch(const std::string& name, int n) {
        const std::int32_t nr = neuerKopf(name, 'j');
        EXPECT_TRUE(TContestFkt::TestKopfZus(nr, kopf, zus));
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        for (int i = 1; i <= n; ++i) {
            log.setRec(logQSO("DL" + std::to_string(i) + "AA", 'k', i));
            EXPECT_TRUE(log.Add());
        }
        return nr;
    }
    static std::string anzahlQSOs(std::int32_t nr) {
        const auto r = zeilen(eTreiberTabUserContest, "SELECT COUNT(*) FROM " + ContestTabellenName(enumContest::eContestQSO, nr));
        return r.empty() ? "keine Tabelle" : r.front();
    }
};

TEST_F(Aktionen, NoContestOpensNoWindow) {
    EXPECT_EQ(TContestFkt::DoEingabeConteste(TContestFkt::kKeinContest, 1, false, kopf, zus), 0);
    neuerKopf("Ohne", TContestFkt::kKeinContest);
    TContestFkt::StarteContest(nullptr, nullptr, kopf, zus);
    EXPECT_TRUE(fenster.konfigurationen.empty());
    EXPECT_TRUE(fenster.logFenster.empty());

    fenster.konfigurationAntwort = 42;
    EXPECT_EQ(TContestFkt::DoEingabeConteste('j', 2, true, kopf, zus), 42);
    ASSERT_EQ(fenster.konfigurationen.size(), 1u);
    EXPECT_EQ(fenster.konfigurationen[0].wie, 2);
    EXPECT_TRUE(fenster.konfigurationen[0].BeimEnde);
    EXPECT_EQ(fenster.konfigurationen[0].typ, 'j');
    const std::int32_t nr = neuerKopf("Sprint", 'j');
    TContestFkt::StarteContest(nullptr, nullptr, kopf, zus);
    EXPECT_EQ(fenster.logFenster, std::vector<std::int32_t>{nr});

    // Without installed windows nothing opens and the dialog answers 0.
    InstalliereContestFenster(nullptr);
    EXPECT_EQ(TContestFkt::DoEingabeConteste('j', 1, false, kopf, zus), 0);
}

TEST_F(Aktionen, TheTalliesRowOfAHeaderIsAddedOnce) {
    const std::int32_t a = neuerKopf("A", 'j');
    const std::int32_t b = neuerKopf("B", 'j');
    EXPECT_TRUE(TContestFkt::TestKopfZus(a, kopf, zus));
    EXPECT_TRUE(TContestFkt::TestKopfZus(a, kopf, zus));
    EXPECT_TRUE(TContestFkt::TestKopfZus(0, kopf, zus)); // the header the table stands on: A
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Nummer FROM VOKZ ORDER BY Nummer"), std::vector<std::string>{std::to_string(a)});
    // A row that cannot be added is no tallies row.
    const std::int32_t c = neuerKopf("C", 'j');
    zeilen(eTreiberTabUserContest, "CREATE TRIGGER sperre BEFORE INSERT ON VOKZ BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "gesperrt");
    EXPECT_FALSE(TContestFkt::TestKopfZus(c, kopf, zus));
    zeilen(eTreiberTabUserContest, "DROP TRIGGER sperre;");
    EXPECT_TRUE(TContestFkt::TestKopfZus(b, kopf, zus));
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Nummer FROM VOKZ ORDER BY Nummer"),
              (std::vector<std::string>{std::to_string(a), std::to_string(b)}));
}

TEST_F(Aktionen, ALogbookIsDeletedOnlyAfterTwoYes) {
    const std::int32_t bleibt = logbuch("Bleibt", 2);
    const std::int32_t nr = logbuch("Test", 3);
    for (bool ersteAntwort : {false, true}) {
        zvtest::messages().expect(MessageKind::Question, ersteAntwort, "Logbuch Test löschen?");
        if (ersteAntwort) zvtest::messages().expect(MessageKind::Question, false, "Komplettes Logbuch Test unwiederbringlich löschen?");
        TContestFkt::LoescheContest(kopf, zus, nr);
        EXPECT_EQ(anzahlQSOs(nr), "3");
        EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT COUNT(*) FROM VOKK").front(), "2");
        EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT COUNT(*) FROM VOKZ").front(), "2");
    }
    EXPECT_EQ(zvtest::messages().seen.front().heading, "Sicherheitsabfrage");
    EXPECT_FALSE(zvtest::messages().seen.front().defaultYes);

    zvtest::messages().expect(MessageKind::Question, true, "Logbuch Test");
    zvtest::messages().expect(MessageKind::Question, true, "unwiederbringlich");
    TContestFkt::LoescheContest(kopf, zus, nr);
    EXPECT_EQ(anzahlQSOs(nr), "0");
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT hrowID FROM VOKK"), std::vector<std::string>{std::to_string(bleibt)});
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Nummer FROM VOKZ"), std::vector<std::string>{std::to_string(bleibt)});
    EXPECT_EQ(anzahlQSOs(bleibt), "2");
    EXPECT_EQ(kopf.getRecKopf().Nummer, bleibt); // back on the first header
}

TEST_F(Aktionen, ALogbookWhoseQSOsCannotBeDeletedStays) {
    const std::int32_t nr = logbuch("Fest", 2);
    ausfuehren(eTreiberTabUserContest, "CREATE TRIGGER sperre BEFORE DELETE ON " +
                                           ContestTabellenName(enumContest::eContestQSO, nr) +
                                           " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    zvtest::messages().expect(MessageKind::Question, true);
    zvtest::messages().expect(MessageKind::Question, true);
    zvtest::messages().expect(MessageKind::Error, false, "gesperrt");
    TContestFkt::LoescheContest(kopf, zus, nr);
    EXPECT_EQ(anzahlQSOs(nr), "2");
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT hrowID FROM VOKK"), std::vector<std::string>{std::to_string(nr)});
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Nummer FROM VOKZ"), std::vector<std::string>{std::to_string(nr)});
}

TEST_F(Aktionen, TheNoteGetsADatedLineOnTopAndTheMemoPlaceIsKept) {
    zv::FixedClock uhr;
    uhr.time = {2024, 6, 15, 0, 30, 0, 0};
    zv::setClock(&uhr);
    const std::int32_t utcVorher = GlobUTCVersatz;
    GlobUTCVersatz = -2; // local 00:30 is 22:30 UTC the day before
    const std::int32_t nr = neuerKopf("Notizen", 'j');
    const std::string datei = dir.write("notiz.txt", "alte Zeile\r\n");
    TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
    log.setRec(logQSO("DL1ABC", 'k', 1));

    fenster.memoSchliesstBei = TFensterPlatz{true, 10, 20, 409, 319};
    TContestFkt::ZeigeContestNotiz(datei, kopf, log);
    EXPECT_EQ(dir.read("notiz.txt"), "2024-06-14 22:30 DL1ABC     > \r\nalte Zeile\r\n");
    ASSERT_EQ(fenster.memos.size(), 1u);
    EXPECT_EQ(fenster.memos[0].aufruf.caption, "Notiz");
    EXPECT_EQ(fenster.memos[0].aufruf.Dateiname, datei);
    EXPECT_TRUE(fenster.memos[0].aufruf.MitSpeichern && fenster.memos[0].aufruf.MitDrucken);
    EXPECT_FALSE(fenster.memos[0].aufruf.MitEMail);
    // The memo shows the file itself, with the caret after the new line's " > ".
    EXPECT_FALSE(fenster.memos[0].aufruf.Inhalt);
    EXPECT_TRUE(fenster.memos[0].aufruf.CaretAmEndeDerErstenZeile);
    ASSERT_TRUE(fenster.memos[0].platz);
    EXPECT_FALSE(fenster.memos[0].platz->gesetzt); // never placed yet: the tool's own place
    EXPECT_EQ(notizPlatz(nr), std::vector<int>({10, 20, 400, 300}));

    // The next note opens where the memo was left; a memo that reports no place keeps it.
    fenster.memoSchliesstBei.reset();
    log.setRec(TContLog{});
    TContestFkt::ZeigeContestNotiz(datei, kopf, log);
    EXPECT_EQ(dir.read("notiz.txt").substr(0, 30), "2024-06-14 22:30            > ");
    ASSERT_EQ(fenster.memos.size(), 2u);
    const TFensterPlatz p = *fenster.memos[1].platz;
    EXPECT_TRUE(p.gesetzt);
    EXPECT_EQ(std::vector<int>({p.left, p.top, p.right, p.bottom}), std::vector<int>({10, 20, 409, 319}));
    EXPECT_EQ(notizPlatz(nr), std::vector<int>({10, 20, 400, 300}));

    // A missing note file is made with the first line.
    TContestFkt::ZeigeContestNotiz(dir.file("neu.txt"), kopf, log);
    EXPECT_EQ(dir.read("neu.txt"), "2024-06-14 22:30            > \r\n");

    // A disk too full for the new line: the notes stay as they were. The memo still opens,
    // on the notes with the new line on top, which its OK writes to the file (and reports
    // there when it still cannot); nothing is said before.
    const std::string vorher = dir.read("notiz.txt");
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    TContestFkt::ZeigeContestNotiz(datei, kopf, log);
    zv::files::setWriteFunction(nullptr);
    EXPECT_EQ(dir.read("notiz.txt"), vorher);
    ASSERT_EQ(fenster.memos.size(), 4u);
    const TMemoAufruf& voll = fenster.memos[3].aufruf;
    EXPECT_EQ(voll.Dateiname, datei);
    ASSERT_TRUE(voll.Inhalt);
    EXPECT_EQ(*voll.Inhalt, (std::vector<std::string>{"2024-06-14 22:30            > ", "2024-06-14 22:30            > ",
                                                      "2024-06-14 22:30 DL1ABC     > ", "alte Zeile"}));
    EXPECT_TRUE(voll.CaretAmEndeDerErstenZeile);

    GlobUTCVersatz = utcVorher;
    zv::setClock(nullptr);
}

TEST_F(Aktionen, RulesOpenTheOrganisersPageOrAFileOfTheContestFolder) {
    Setups().Dirs.DirContest = "contest\\";
    TContestFkt::ZeigeContestRegeln('m');
    EXPECT_EQ(zvtest::shell().documents, std::vector<std::string>{"contest\\AUSSCHREIBUNG MOBILTEST.pdf"});

    struct Fall {
        char typ;
        const char* datei;
    };
    const Fall dateien[] = {{'I', "kwnordseeR.rtf"}, {'2', "WNQACr.rtf"}, {'3', "WNCr.rtf"},
                            {'g', "ukwnordseer.rtf"}, {'n', "MVPR.RTF"},   {'~', "MVPR.RTF"}};
    for (const Fall& f : dateien) {
        fenster.memos.clear();
        TContestFkt::ZeigeContestRegeln(f.typ);
        ASSERT_EQ(fenster.memos.size(), 1u) << f.typ;
        EXPECT_EQ(fenster.memos[0].aufruf.caption, "Contestregeln");
        EXPECT_EQ(fenster.memos[0].aufruf.Dateiname, std::string("contest\\") + f.datei);
        EXPECT_TRUE(fenster.memos[0].aufruf.MitSpeichern && fenster.memos[0].aufruf.MitDrucken);
        EXPECT_FALSE(fenster.memos[0].aufruf.MitEMail);
        // The rules are read from their start.
        EXPECT_FALSE(fenster.memos[0].aufruf.CaretAmEndeDerErstenZeile);
        EXPECT_FALSE(fenster.memos[0].platz);
    }

    fenster.memos.clear();
    TContestFkt::ZeigeContestRegeln(kTypC2);
    TContestFkt::ZeigeContestRegeln('W');
    TContestFkt::ZeigeContestRegeln('j');
    EXPECT_EQ(zvtest::shell().urls,
              (std::vector<std::string>{"https://www.cqww.com/rules.htm", "https://www.darc.de/der-club/referate/conteste/",
                                        "https://www.mmmonvhf.de/ctestinfo.php"}));
    // Every other kind of the catalogue opens exactly one organiser's page, no file and
    // no notice.
    for (char typ : kContestArten) {
        if (typ == 'm' || typ == 'I' || typ == '2' || typ == '3' || typ == 'g' || typ == 'n') continue;
        zvtest::shell().urls.clear();
        TContestFkt::ZeigeContestRegeln(typ);
        ASSERT_EQ(zvtest::shell().urls.size(), 1u) << "kind " << int(typ);
        const std::string& url = zvtest::shell().urls[0];
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_TRUE(fenster.memos.empty());
    EXPECT_EQ(zvtest::shell().documents.size(), 1u);
}

TEST_F(Aktionen, TheMakersPageIsTheProgramSite) {
    TContestFkt::InfoFensterProgramme();
    TContestFkt::AufrufInternet();
    const std::string seite = Setups().DomainHTTPS(true, false);
    EXPECT_EQ(zvtest::shell().urls, (std::vector<std::string>{seite, seite}));
}

// On a machine where no program opens a web address, "More ham programs", the makers'
// page and a contest's rules page tell so, each once, with the address to open elsewhere.
TEST_F(Aktionen, WithoutABrowserEveryPageIsToldWithItsAddress) {
    zvtest::shell().result = false;
    const std::string seite = Setups().DomainHTTPS(true, false);
    const std::pair<std::function<void()>, std::string> faelle[] = {
        {[] { TContestFkt::InfoFensterProgramme(); }, seite},
        {[] { TContestFkt::AufrufInternet(); }, seite},
        {[] { TContestFkt::ZeigeContestRegeln(kTypC2); }, "https://www.cqww.com/rules.htm"},
    };
    for (const auto& [oeffne, adresse] : faelle) {
        zvtest::messages().seen.clear();
        // The text's words are the table's (its pair is checked there); here the address.
        zvtest::messages().expect(MessageKind::Error, false, " " + adresse + ".");
        oeffne();
        EXPECT_EQ(zvtest::messages().seen.size(), 1u) << adresse;
    }
    EXPECT_EQ(zvtest::shell().urls.size(), 3u);
}

TEST(ContestFktDLTeilnehmer, AGermanCallOrADistrictDOK) {
    struct Fall {
        const char* call;
        const char* dok;
        bool deutsch;
    };
    const Fall faelle[] = {
        {"DL1ABC", "", true},    {"DA0XX", "", true},     {"DI1XX", "B01", true}, {"DS1XX", "A12", true},
        {"DI1XX", "B1C", false}, {"DS1XX", "", false},    {"OE1XX", "Z99", true}, {"OE1XX", "ZZ9", false},
        {"", "B01", false},      {"DI1XX", "B012", false},
    };
    for (const Fall& f : faelle) {
        KopfTabelle kopf;
        kopf.edit.Call = f.call;
        kopf.edit.DOK = f.dok;
        EXPECT_EQ(TContestFkt::DLTeilnehmer(kopf), f.deutsch) << f.call << " " << f.dok;
    }
}

} // namespace
