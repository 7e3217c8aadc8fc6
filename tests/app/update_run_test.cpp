// Every text with an entry in the text table is shown in English, so the captions and
// messages are expected in English.
//
// Whole update runs against an HTTPS test server on 127.0.0.1 (certificate made by
// openssl at test time): the information is loaded, newer items are downloaded, the
// prefix archive is checked, unpacked and imported, the call data merged, and the dates
// stored. Every failure (damaged archive, bad line, failed download, untrusted server)
// leaves the tables and dates as they were and is told once.
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "app/update/update_run.h"
#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "base/loopback_server.h"
#include "base/webservice.h"
#include "platform/clock.h"
#include "platform/download.h"
#include "platform/leftover_files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/test_zip_maker.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/prefixsnapshot.h"
#include "reference/prefixtable.h"
#include "reference/prefixtables.h"
#include "store/connections.h"
#include "store/setups.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using zv::seams::MessageKind;

// Two rows without E6: a count of 2 and no hit for "E61AA" are how the tests see that the old
// table is still there.
const std::vector<std::string> kAlteListe = {
    "DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;-1;;;;;H;",
    "F;F;;14;27;EU;France;F;JN18;;;;;;;;;;227;;;-1;;;;;H;",
};
// The new list adds Niue (E6), which the old one lacks.
const std::string kNeueListe = "DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;-1;;;;;H;\r\n"
                               "E6;E6;;32;62;OC;Niue;;AI80;257;;;;;7,25;;7.25;;188;;+;-11;;;;;H;\r\n"
                               "F;F;;14;27;EU;France;F;JN18;;;;;;;;;;227;;;-1;;;;;H;\r\n";
// One row, just like the special table the fixture fills, so a row count can't tell old from new;
// the import test compares the remark instead.
const std::string kNeueSpezial = "4U1ITU;4U1I;14;28;EU;ITU HQ Geneva;JN36;feld8;;ITU Headquarters;\n";

// Records what a run does to its button: the captions in order and how often it asked for the
// settings to be saved.
struct Knopf : TUpdateKnopf {
    std::vector<std::string> captions;
    int gespeichert = 0;
    void SetCaption(const std::string& s) override { captions.push_back(s); }
    // A run that fails puts this caption back, so it is the last one expected after an error. It
    // comes from the button itself and is compared as it stands here.
    std::string DesignCaption() const override { return "Präfixdatei aktualisieren"; }
    bool SpeichereEinstellungen() override {
        ++gespeichert;
        return true;
    }
};

// Fixture for whole runs. The HTTPS server is started once for the suite, while folder, registry,
// settings, tables and clock are set up for each test. Tests differ by the answers they register
// and the messages they expect.
struct UpdateLauf : testing::Test {
    static void SetUpTestSuite() {
        // A proxy from the environment could catch the requests meant for 127.0.0.1.
        zvtest::clearProxyVariables();
        serverDir_ = new zvtest::TempDir();
        server_ = new zvtest::LoopbackServer(serverDir_->path() / "server", true);
    }
    static void TearDownTestSuite() {
        // The server works in a folder below serverDir_, so it has to end before that folder is
        // removed.
        delete server_;
        delete serverDir_;
    }

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so it has to cope
        // with a half-finished setup.
        ASSERT_TRUE(server_->running()) << "python3 https test server did not start";
        // The server's certificate is made for the test and signed by no known authority; without
        // this line the downloads would be refused.
        zv::download::setTrustedCaFile(server_->certificate());
        // One day after the 14.11. of the information lines, so a test can tell whether the day of
        // the run or the server's date was stored.
        uhr.time = {2023, 11, 15, 10, 0, 0, 0};
        zv::setClock(&uhr);
        zv::registry::setFolders(dir.path().string() + "/hkcu", dir.path().string() + "/hklm");
        FreigebenSetups();
        ErzeugeSetups();
        // Has to follow setFolders, so that the address is written to the test's registry and not
        // to the real one.
        ToStrings::SchreibeRegistryString("Software\\Talvex\\Velmar Office\\6", "UpdateServer", 0, server_->url(""));
        ToSetupDirs d = Setups().getDirs();
        d.DirTemp = "tmp\\";
        Setups().setDirs(d);
        // The blank and the colon are there on purpose: they show whether the date is encoded in
        // the request.
        Setups().getWeitere()->Upd.UpdLetztCallAendDatum = "2023-10-01 12:00";
        // WebSS() is shared by the tests, so the address it remembers from the one before is
        // cleared.
        WebSS().resetLastURL();
        fuelle(ePrefix, kAlteListe);
        fuelle(ePrefixSpecial, {"R1FJ;R1FJ;40;75;EU;Franz Josef Land;LR40;;J;;"});
        // The server's request log grows over the whole suite. Its length at this point marks
        // where the requests of this test begin.
        anfrageStart_ = server_->requests().size();
        // Answers 404 for paths that have no longer route of their own.
        server_->route("/", {404, "", "", 0});
    }
    void TearDown() override {
        // Connections, prefix snapshots and loaded prefixes are shared by the whole program and
        // would carry this test's tables into the next one. They are dropped while settings and
        // registry folders still exist.
        SQLiteDriverListe().SchliesseConnections(false);
        zv::reference::PrefixAbbild::vergesseAlle();
        Prefixe().reset();
        zv::download::setTrustedCaFile("");
        FreigebenSetups();
        zv::registry::resetFolders();
        zv::setClock(nullptr);
    }

    // Fills a table directly, without an update run, to give a test its starting state.
    static void fuelle(enumPrefix typ, const std::vector<std::string>& zeilen) {
        TdbPrefix db(typ, eTreiberSQLite);
        FuellePrefixTabelle(db, zeilen);
    }
    // Serves bytes under a path prefix.
    void biete(const std::string& pfad, const std::string& bytes, int status = 200, int fehlend = 0) {
        // The counter gives every answer its own file, so a new one doesn't overwrite bytes that
        // an earlier route still serves.
        const auto datei = serverDir_->path() / ("body" + std::to_string(++dateien_));
        zvtest::writeBytes(datei, bytes);
        server_->route(pfad, {status, datei.string(), "", fehlend});
    }
    void bieteArchiv(const std::vector<zvtest::ZipMember>& m, bool crcFalsch = false) {
        const auto datei = serverDir_->path() / ("archiv" + std::to_string(++dateien_) + ".zip");
        // This ASSERT leaves only bieteArchiv, not the calling test, which then runs on without
        // the archive's route.
        ASSERT_TRUE(zvtest::makeZip(datei, m));
        // In a ZIP file the CRC-32 stands at offset 14 of the local header and at offset 16 of the
        // central directory header. Both get the same wrong value, so the headers agree with each
        // other and the mismatch shows only against the unpacked content.
        if (crcFalsch) zvtest::patchHeaders(datei, 14, 16, 0x0BADC0DEu, 4);
        server_->route("/download/vo6prefix-.zip", {200, datei.string(), "", 0});
    }
    void bieteInfo(const std::string& text) { biete("/download/updinfovo6-.txt", text); }
    // Requests of this test.
    std::vector<std::string> anfragen() const {
        auto r = server_->requests();
        // Cuts off the requests logged before this test's SetUp.
        return {r.begin() + static_cast<std::ptrdiff_t>(anfrageStart_), r.end()};
    }
    bool angefragt(const std::string& anfang) const {
        // Compares only the beginning, so a test can leave out the query's tail, such as the date.
        for (const auto& a : anfragen())
            if (a.rfind(anfang, 0) == 0) return true;
        return false;
    }
    static std::string dxcc(const std::string& call) {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        bool m = false;
        // FindePrefix returns 0 for a hit; any other result becomes an empty string. A new
        // TdbPrefix is opened for each call, so no record of an earlier lookup is reused.
        return db.FindePrefix(call, ToDates::Today(), nullptr, m, nullptr, nullptr, true) == 0 ? db.DXCC() : "";
    }
    static int zeilen(enumPrefix typ) {
        TdbPrefix db(typ, eTreiberSQLite); // makes sure the table exists
        const auto n = zvtest::zeilen(eTreiberTabDaten, "SELECT count(*) FROM \"" + ToDatPrefix::GetDatName(typ) + "\"");
        // count(*) gives a row even for an empty table, so -1 means that the query itself brought
        // nothing.
        return n.empty() ? -1 : std::stoi(n.front());
    }

    static zvtest::TempDir* serverDir_;
    static zvtest::LoopbackServer* server_;
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    Knopf knopf;
    size_t anfrageStart_ = 0;
    int dateien_ = 0;
    // Day number of the fixed clock's date, which a successful item stores as its last update.
    const int heute = ToDates::DMYtoDate(15, 11, 2023);
};

zvtest::TempDir* UpdateLauf::serverDir_ = nullptr;
zvtest::LoopbackServer* UpdateLauf::server_ = nullptr;

TEST_F(UpdateLauf, PrefixButtonImportsTheNewerListAndDatesIt) {
    // One day before the date in the information, so the item counts as newer and is marked.
    Setups().getWeitere()->Upd.UpdLetztPrefix = ToDates::DMYtoDate(13, 11, 2023);
    bieteInfo("VO6PREFIX-;14.11.2023;3120;2.1\r\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"vo6prefixs.csv", kNeueSpezial}});
    // A file of the same name is already there, to show that the download moves it away instead of
    // writing over it.
    dir.write("vo6prefix-.zip", "the download before");
    ASSERT_EQ(dxcc("E61AA"), "");

    // Expectations are registered in the order the run shows its messages: first the question,
    // which names the server, then the result.
    zvtest::messages().expect(MessageKind::Continue, false, "127.0.0.1");
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    PrefixUpdateLauf(knopf);

    EXPECT_EQ(knopf.captions, (std::vector<std::string>{"Loading data ...", "Saving data ...",
                                                         "Prefix file is up to date", "Prefix file is up to date"}));
    // What is stored is the day of the run, the 15th, not the 14.11. of the information line.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, heute);
    // The information had no line for the call data, so that date stays at 0.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCall, 0);
    EXPECT_EQ(knopf.gespeichert, 1);
    EXPECT_EQ(dxcc("E61AA"), "E6");
    EXPECT_EQ(dxcc("DL1ABC"), "DL");
    // The list is replaced, not appended to: two old and three new rows would make 5.
    EXPECT_EQ(zeilen(ePrefix), 3);
    // The earlier download went to the temporary folder; the new one was removed from
    // the working folder at the end of the run.
    EXPECT_EQ(dir.read("tmp/vo6prefix-.zalt"), "the download before");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "vo6prefix-.zip"));
    // The comparison is exact, so a repeated download or a request for call data would fail here.
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"/download/updinfovo6-.txt", "/download/vo6prefix-.zip"}));

    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool m = false;
    ASSERT_EQ(db.FindePrefix("E61AA", heute, nullptr, m, nullptr, nullptr, false), 0);
    const TPrefix r = db.GetRecPrefix();
    EXPECT_EQ(r.globusx, 1);
    // The E6 row writes one of these two numbers as "7,25" and the other as "7.25"; comma and
    // point are both read as the decimal sign.
    EXPECT_FLOAT_EQ(r.gLaenge, 7.25f);
    EXPECT_FLOAT_EQ(r.Breite, 7.25f);
    EXPECT_TRUE(db.GetRecPrefix().inoff);
    TdbPrefix spezial(ePrefixSpecial, eTreiberSQLite);
    // Bemerk() reads the current record, so the test must not go on without one.
    ASSERT_TRUE(spezial.Erste(1, eDBLimitAll));
    EXPECT_EQ(spezial.Bemerk(), "ITU Headquarters");
    EXPECT_EQ(zeilen(ePrefixSpecial), 1);
}

TEST_F(UpdateLauf, NothingNewerOnTheServerChangesNothing) {
    // The same day as in the information: an update needs a later date, so the run ends after the
    // question and the information.
    Setups().getWeitere()->Upd.UpdLetztPrefix = ToDates::DMYtoDate(14, 11, 2023);
    bieteInfo("VO6PREFIX-;14.11.2023;3120;2.1\r\n");
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Notice, false, "No update available.");
    PrefixUpdateLauf(knopf);
    EXPECT_EQ(knopf.captions, (std::vector<std::string>{"Loading data ...", "Prefix file is up to date"}));
    EXPECT_EQ(knopf.gespeichert, 0);
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, ToDates::DMYtoDate(14, 11, 2023));
    // The archive is not requested, although the server does offer an update of that name.
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"/download/updinfovo6-.txt"}));
}

TEST_F(UpdateLauf, BothItemsNewerAreBothImportedAndDated) {
    {
        // The block ends this table object before the run writes to the same table.
        TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetCall("DK7QQ");
        db.SetName("Udo");
        // Name and Kennung are set to see how the merge treats empty fields of the new line.
        db.SetKennung("X");
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    // The name stands here without the final hyphen and the lines end in a plain line feed; the
    // run has to accept both.
    bieteInfo("VO6PREFIX-;14.11.2023;3120\nVO6CALLUPD;10.11.2023;100\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}});
    // The size query's answer is read past a first line that holds no size.
    biete("/getCalldaten.htm?f=d", "<html>\n48215;2023-11-12 08:15\n");
    // The heading line is passed over instead of failing the import, and " DK 7qq" is brought to
    // "DK7QQ" before the lookup, so it meets the existing record.
    biete("/getCalldaten.htm?f=ac",
          "Der  Vorstand ;\n DK 7qq;;;;;;;;;;;;;;Kassel;2023-10-30\nDL1ABC;Anna;;;;;;;;;;;;;Bonn;2023-09-01\n");
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    PrefixUpdateLauf(knopf);

    const ToSetupWeitereUpd& u = Setups().getWeitere()->Upd;
    EXPECT_EQ(u.UpdLetztPrefix, heute);
    EXPECT_EQ(u.UpdLetztCall, heute);
    // The latest change date among the lines, neither the one of the last line nor the 2023-11-12
    // of the size query. The next request asks from this date on.
    EXPECT_EQ(u.UpdLetztCallAendDatum, "2023-10-30");
    EXPECT_EQ(dxcc("E61AA"), "E6");
    TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(db.FindeCall("DK7QQ"));
    // The new line has an empty name, which leaves the stored one alone. The town is filled in,
    // while the empty Kennung clears the old "X".
    EXPECT_EQ(db.Name(), "Udo");
    EXPECT_EQ(db.QTH(), "Kassel");
    EXPECT_EQ(db.Kennung(), "");
    // A call the table doesn't have yet is added.
    EXPECT_TRUE(db.FindeCall("DL1ABC"));
    // The stored change date goes out percent-encoded.
    EXPECT_TRUE(angefragt("/getCalldaten.htm?f=d&lDatum=2023-10-01%2012%3A00"));
    EXPECT_TRUE(angefragt("/getCalldaten.htm?f=ac&reg=Contest&lDatum=2023-10-01%2012%3A00"));
}

TEST_F(UpdateLauf, CallButtonShowsTheTwoParagraphNoticeAndRemovesTheWorkingFile) {
    bieteInfo("VO6CALLUPD;10.11.2023;100\n");
    // The smallest kind of answer that still counts: a tenth of 4 is shown as 1, and the data is
    // requested.
    biete("/getCalldaten.htm?f=d", "4;2023-11-12\n");
    biete("/getCalldaten.htm?f=ac", "DK7QQ;Udo;;;;;;;;;;;;;Kassel;2023-10-30\n");
    // The first paragraph has no entry in the text table and stays German, while the note after
    // the blank line is translated.
    zvtest::messages().expect(MessageKind::Continue, false,
                              "ein Update der Call-Datei. Dieser Vorgang kann einige Minuten dauern.\r\n\r\nNote:");
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    CallUpdateLauf(knopf);
    EXPECT_EQ(knopf.captions.back(), "Call file is up to date");
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCall, heute);
    // The call button leaves the prefix item alone: no date here and no archive request below.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "vo6callupd.csv"));
    EXPECT_FALSE(angefragt("/download/vo6prefix-.zip"));
}

TEST_F(UpdateLauf, ABadCallLineKeepsTheTableAndTheChangeDate) {
    {
        TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetCall("DK7QQ");
        db.SetName("Udo");
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    bieteInfo("VO6CALLUPD;10.11.2023;100\n");
    biete("/getCalldaten.htm?f=d", "2;2023-11-12\n");
    biete("/getCalldaten.htm?f=ac", "DK7QQ;Otto;;;;;;;;;;;;;Kassel;2023-10-30\nDK-7QQ;Anna;\n");
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Error, false, "vo6callupd.csv, line 2, field 1");
    CallUpdateLauf(knopf);
    EXPECT_EQ(knopf.captions.back(), "Präfixdatei aktualisieren");
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCall, 0);
    // Had the change date moved on, the next run would ask only for later changes and miss the
    // ones refused here.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCallAendDatum, "2023-10-01 12:00");
    TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(db.FindeCall("DK7QQ"));
    // Still Udo and without a town, so the good first line was not kept either.
    EXPECT_EQ(db.Name(), "Udo");
    EXPECT_EQ(db.QTH(), "");
}

TEST_F(UpdateLauf, CallDataOfSizeZeroMakesNoRequest) {
    bieteInfo("VO6CALLUPD;10.11.2023;100\n");
    // Size 0 means there is nothing to fetch: the second request is left out, and the date is not
    // stored although the run ends without an error.
    biete("/getCalldaten.htm?f=d", "0;2023-11-12\n");
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    CallUpdateLauf(knopf);
    EXPECT_FALSE(angefragt("/getCalldaten.htm?f=ac"));
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCall, 0);
}

// Each failure is told once, naming its file; the tables and the date stay.
TEST_F(UpdateLauf, AFailedItemKeepsTablesAndDatesAndIsToldOnce) {
    // One day before the date in the information, which makes the item newer; seen from the fixed
    // clock it is two days back.
    const int gestern = ToDates::DMYtoDate(13, 11, 2023);
    const struct {
        const char* was;
        std::function<void(UpdateLauf&)> biete;
        std::string meldung;
        // True when the information itself can't be loaded, so that the run ends before an item is
        // tried.
        bool infoFehlt;
    } faelle[] = {
        {"tampered archive",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", kNeueListe}}, true); }, "vo6prefix-.zip, entry \"vo6prefix.csv\"", false},
        {"link in archive",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"x", "/etc/passwd", S_IFLNK | 0777}}); },
         "entry \"x\"", false},
        {"bad number",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", kNeueListe + "E7;E7;;;;;;;;abc;\r\n"}}); },
         "vo6prefix.csv, line 4, field 10", false},
        {"html special list",
         [](UpdateLauf& t) {
             // The main list is good here; the bad special list has to hold back both.
             t.bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"vo6prefixs.csv", "<html>\n"}});
         },
         "vo6prefixs.csv, line 1, field 1", false},
        {"the list twice in the archive",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"VO6PREFIX.CSV", "E7;E7;\r\n"}}); },
         "vo6prefix-.zip, entry \"VO6PREFIX.CSV\": twice in the archive", false},
        {"overlong name in archive",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", kNeueListe}, {std::string(1500, 'n'), "x"}}); },
         "entry \"" + std::string(80, 'n') + "...\": name too long", false},
        {"empty list", [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", ""}}); }, "vo6prefix.csv: The file holds no entry",
         false},
        {"binary list",
         [](UpdateLauf& t) { t.bieteArchiv({{"vo6prefix.csv", std::string("\x7F" "ELF\x02\x01\x01\0\0\0;\xFF\xFE", 13)}}); },
         "vo6prefix.csv, line 1", false},
        {"archive missing", [](UpdateLauf&) {}, "(vo6prefix-.zip)", false},
        {"archive cut short",
         [](UpdateLauf& t) { t.biete("/download/vo6prefix-.zip", "PK\x03\x04", 200, 5000); }, "(vo6prefix-.zip)",
         false},
        {"information 500", [](UpdateLauf& t) { t.biete("/download/updinfovo6-.txt", "oops", 500); },
         "(updinfovo6-.txt)", true},
        {"information empty", [](UpdateLauf& t) { t.biete("/download/updinfovo6-.txt", ""); }, "(updinfovo6-.txt)",
         true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Date, captions and archive route are set again for every row, so that a row that goes
        // wrong doesn't change the outcome of the next.
        Setups().getWeitere()->Upd.UpdLetztPrefix = gestern;
        knopf = Knopf();
        // The case "archive missing" adds nothing of its own and relies on this 404.
        server_->route("/download/vo6prefix-.zip", {404, "", "", 0});
        bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
        // Comes after the defaults, because a case may replace the information or the archive.
        f.biete(*this);
        zvtest::messages().expect(MessageKind::Continue);
        zvtest::messages().expect(MessageKind::Error, false, f.meldung);
        PrefixUpdateLauf(knopf);
        // Checked inside the loop, so that a message that did not appear is reported for its own
        // row.
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(knopf.captions.back(), "Präfixdatei aktualisieren");
        EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, gestern);
        EXPECT_EQ(zeilen(ePrefix), 2);
        EXPECT_EQ(zeilen(ePrefixSpecial), 1);
        // Counts alone would miss exchanged rows, so one call of the new list and one of the old
        // are looked up as well.
        EXPECT_EQ(dxcc("E61AA"), "");
        EXPECT_EQ(dxcc("F1ABC"), "F");
        // Without the information the design caption is the only one set. A failed item has two
        // captions before it, which makes three.
        EXPECT_EQ(knopf.captions.size(), f.infoFehlt ? 1u : 3u);
    }
}

// Another program holds the prefix file: the table layer's one message, tables and date stay.
TEST_F(UpdateLauf, APrefixFileHeldByAnotherProgramIsToldOnceAndKeepsTheTables) {
    const int gestern = ToDates::DMYtoDate(13, 11, 2023);
    Setups().getWeitere()->Upd.UpdLetztPrefix = gestern;
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}});
    // Opened before the lock is taken, because the lock needs this connection to find the file to
    // hold.
    TdbPrefix db(ePrefix, eTreiberSQLite);
    {
        // The lock lasts to the end of this block, so the checks after it read the tables without
        // it.
        zvtest::ForeignWriteLock sperre(*db.getDB()->SqLiteTreiber->FDConnection);
        zvtest::messages().expect(MessageKind::Continue);
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        PrefixUpdateLauf(knopf);
        EXPECT_TRUE(zvtest::messages().allUsed());
    }
    // The date moves only with a successful import, so the next run offers the same list again.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, gestern);
    EXPECT_EQ(zeilen(ePrefix), 2);
    EXPECT_EQ(dxcc("E61AA"), "");
}

// The list files of the run before stay as they are until a new archive passed whole;
// one the new archive no longer carries is then moved aside, so it is not imported again.
TEST_F(UpdateLauf, ThePrefixFilesThereStayUntilTheArchivePassed) {
    const int gestern = ToDates::DMYtoDate(13, 11, 2023);
    Setups().getWeitere()->Upd.UpdLetztPrefix = gestern;
    dir.write("vo6prefix.csv", "the list before\r\n");
    dir.write("vo6prefixs.csv", "the special list before\r\n");
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    // The same name twice fails the archive as a whole, even though its first entry is a good
    // list.
    bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"vo6prefix.csv", "E7;E7;\r\n"}});
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Error, false, "twice in the archive");
    PrefixUpdateLauf(knopf);
    EXPECT_EQ(dir.read("vo6prefix.csv"), "the list before\r\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "the special list before\r\n");
    // Because the date stayed, the second run below still sees the item as newer.
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, gestern);

    // This archive carries no special list, while the one from before still lies in the folder.
    bieteArchiv({{"vo6prefix.csv", kNeueListe}});
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    PrefixUpdateLauf(knopf);
    // Unlike the downloaded archive, the unpacked list stays in the working folder after the run.
    EXPECT_EQ(dir.read("vo6prefix.csv"), kNeueListe);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "vo6prefixs.csv"));
    EXPECT_EQ(dir.read("tmp/vo6prefixs.csv.alt"), "the special list before\r\n");
    EXPECT_EQ(dxcc("E61AA"), "E6");
    EXPECT_EQ(zeilen(ePrefixSpecial), 1) << "the special table stays as it was";
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, heute);
}

// Prefix files a killed update left half replaced, with a journal cut short: the next
// archive that passed first tells the pair's files, moved by nothing, and the journal
// kept aside, once; then it replaces the pair whole. The set's files stay for the user.
TEST_F(UpdateLauf, AHalfReplacedPairWithACutJournalIsToldOnceLeftAsItIsAndReplaced) {
    dir.write("vo6prefix.csv", "the list before\r\n");
    dir.write("vo6prefixs.csv", "the special list before\r\n");
    ASSERT_TRUE(zvtest::killedSetReplacement(
        {{"vo6prefix.csv", "the list of the killed run\r\n"}, {"vo6prefixs.csv", "its special list\r\n"}}, 1));
    // Cutting the journal to 12 bytes leaves a file that is found but can't be relied on to undo
    // or finish the replacement.
    std::filesystem::resize_file(zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvset-"), 12);
    const std::string d = zv::paths::currentDir() + "/";
    // These names have endings that aren't known beforehand, so they are looked up by their
    // beginning, and before the run, while they can't be mixed up with files the run makes itself.
    const std::string alt1 = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvold-").filename().string(),
                      alt2 = zvtest::fileBeginning(dir.path(), ".vo6prefixs.csv.zvold-").filename().string(),
                      neu2 = zvtest::fileBeginning(dir.path(), ".vo6prefixs.csv.zvtmp-").filename().string();
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"vo6prefixs.csv", kNeueSpezial}});
    zvtest::messages().expect(MessageKind::Continue);
    // The first file had already been replaced, so only its previous content lies aside; the
    // second also still has its new content waiting. The expected text stops at ".zvbad-" because
    // the rest of the journal's new name isn't known.
    zvtest::messages().expect(MessageKind::Warning, false,
                              "These files of an interrupted replacement were left as they are; please check them:\n" +
                                  d + "vo6prefix.csv\n  previous content in: " + d + alt1 + "\n" + d +
                                  "vo6prefixs.csv\n  previous content in: " + d + alt2 + "\n  new content in: " + d +
                                  neu2 + "\n\nA journal of an interrupted replacement of files cannot be trusted; "
                                  "nothing was moved or removed on its word, it was kept:\n" + d + ".vo6prefix.csv.zvbad-");
    // The warning doesn't end the run: the new archive is still unpacked and imported.
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    PrefixUpdateLauf(knopf);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(dir.read("vo6prefix.csv"), kNeueListe);
    EXPECT_EQ(dir.read("vo6prefixs.csv"), kNeueSpezial);
    // The set-aside files must keep their bytes even though the run has replaced both lists in the
    // same folder.
    EXPECT_EQ(dir.read(alt1), "the list before\r\n");
    EXPECT_EQ(dir.read(alt2), "the special list before\r\n");
    EXPECT_EQ(dir.read(neu2), "its special list\r\n");
}

// A pair another running copy of the program is replacing: the update unpacks nothing
// and says which file, why, and what to do; once that copy is gone, the update goes on.
TEST_F(UpdateLauf, APairAnotherRunningCopyIsReplacingIsRefusedWithWhatToDo) {
    dir.write("vo6prefix.csv", "the list before\r\n");
    dir.write("vo6prefixs.csv", "the special list before\r\n");
    // The other copy is a process of its own, halted in the middle of its replacement, so whatever
    // it holds stays held while the update runs.
    pid_t kopie = zvtest::stoppedAtRename(1, [] {
        zvtest::replaceSet({{"vo6prefix.csv", "the other copy's list\r\n"}, {"vo6prefixs.csv", "its special list\r\n"}});
    });
    // Has to stop the test on failure: kill with 0 or -1 would signal the test's own process group
    // or every process it may reach.
    ASSERT_GT(kopie, 0);
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}, {"vo6prefixs.csv", kNeueSpezial}});
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Error, false,
                              "Another running copy of the program is replacing this file, nothing was unpacked: " +
                                  zv::paths::currentDir() + "/vo6prefix.csv\r\nPlease close the other copy of the "
                                  "program and try again.");
    PrefixUpdateLauf(knopf);
    EXPECT_TRUE(zvtest::messages().allUsed());
    // The other copy hasn't got to the second file, so its old content shows that the update did
    // not write it either.
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "the special list before\r\n");

    ::kill(kopie, SIGKILL);
    ::waitpid(kopie, nullptr, 0);
    // The other copy has been killed and waited for by now, so it can no longer hold the files.
    // The refused run stored no date, which is why the same information still offers the list.
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Notice, false, "Update finished.");
    PrefixUpdateLauf(knopf);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(dir.read("vo6prefix.csv"), kNeueListe);
    EXPECT_EQ(dir.read("vo6prefixs.csv"), kNeueSpezial);
}

TEST_F(UpdateLauf, AnUntrustedServerIsNeverAskedTwice) {
    // Takes back the trust given in SetUp. The server runs and has good information to offer, so
    // the certificate is what makes the run fail.
    zv::download::setTrustedCaFile("");
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    zvtest::messages().expect(MessageKind::Continue);
    zvtest::messages().expect(MessageKind::Error, false, "updinfovo6-.txt");
    PrefixUpdateLauf(knopf);
    // A single caption shows that the run ended at the information and tried no item.
    EXPECT_EQ(knopf.captions, (std::vector<std::string>{"Präfixdatei aktualisieren"}));
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, 0);
}

TEST_F(UpdateLauf, OddInformationLinesAreReadWithoutHarm) {
    // A byte order mark before the first name, a line of 65536 characters, a zero byte inside a
    // name, empty fields and a name without fields. The explicit length of 17 is needed because a
    // plain literal would end at the zero byte.
    const std::string info = "\xEF\xBB\xBFVO6PREFIX-;14.11.2023;3120;2.1\r\n" + std::string(65536, 'x') + "\n" +
                             std::string("VO6CALLUPD\0;1;2\n", 17) + "vo6prefix-;15.11.2023;9\n;;;\nVO6PREFIX-\n";
    bieteInfo(info);
    TUpdateCtrl ctrl(nullptr);
    TUpdateCtrlRec R;
    // Called directly, without a button or callbacks, so that R can be looked at before anything
    // is downloaded.
    ASSERT_TRUE(ctrl.InfoLaden(R, nullptr, nullptr));
    EXPECT_TRUE(R.U[UPrefix].checked);
    // Still the values of the first line: neither the line with size 9 nor the bare name at the
    // end has replaced them.
    EXPECT_EQ(R.U[UPrefix].size, 3120);
    EXPECT_EQ(R.U[UPrefix].aktuellesDatum, "2023-11-14");
    // With the zero byte in it the name matches no item, so the call data stays off and, as
    // checked next, is not asked for.
    EXPECT_FALSE(R.U[UCall].enabled);
    EXPECT_FALSE(angefragt("/getCalldaten.htm"));
}

TEST_F(UpdateLauf, TheDownloadStepRaisesItsEventsInOrder) {
    bieteInfo("VO6PREFIX-;14.11.2023;3120\n");
    bieteArchiv({{"vo6prefix.csv", kNeueListe}});
    TUpdateCtrl ctrl(nullptr);
    TUpdateCtrlRec R;
    // LadeDateien works on the marks in R, so the information has to be loaded first.
    ASSERT_TRUE(ctrl.InfoLaden(R, nullptr, nullptr));
    std::vector<std::pair<enumUpdateFormFortschritt, std::string>> ereignisse;
    // The handler only notes event and file name and leaves its bool& untouched.
    ctrl.LadeDateien(
        R, [&](enumUpdateFormFortschritt e, const std::string& s, bool&) { ereignisse.emplace_back(e, s); }, nullptr,
        nullptr);
    const std::string n = "vo6prefix-.zip";
    // Loading is finished before unpacking starts, and the end of the update comes last. All five
    // events carry the local archive name.
    EXPECT_EQ(ereignisse, (std::vector<std::pair<enumUpdateFormFortschritt, std::string>>{
                              {eUpdateFLadeStart, n},
                              {eUpdateFLadeEnde, n},
                              {eUPdateFExpandStart, n},
                              {eUpdateFExpandEnde, n},
                              {eUpdateFUpdateEnde, n}}));
    // The download step itself sets the date in the record and stores it in the settings; no
    // button run is involved.
    EXPECT_EQ(R.U[UPrefix].letztesDatum, heute);
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, heute);
}

} // namespace

// Stands behind the end of the unnamed namespace but can still use UpdateLauf, whose names are
// visible in the rest of the file. SetUp has already stored the test server's address, which is
// replaced here.
TEST_F(UpdateLauf, AnUnreachableServerIsNamedAsSuch) {
    // Nothing listens on port 9 of this machine: the connection is refused, as without network.
    ToStrings::SchreibeRegistryString("Software\\Talvex\\Velmar Office\\6", "UpdateServer", 0, "https://127.0.0.1:9");
    zvtest::messages().expect(MessageKind::Continue);
    // The reason is passed through TextUebersetzen so that the expectation follows the text table;
    // the file name comes before it in brackets.
    zvtest::messages().expect(MessageKind::Error, false,
                              "(updinfovo6-.txt)\r\n" +
                                  TextUebersetzen("Der Server konnte nicht erreicht werden. Bitte prüfen Sie die "
                                                  "Internetverbindung."));
    PrefixUpdateLauf(knopf);
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztPrefix, 0);
}
