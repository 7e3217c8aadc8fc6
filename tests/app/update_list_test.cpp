// The update list and its controller without a server: the folder rule, the reading of
// the update information's lines, the list built from the settings, the dates written
// back, and the tick counter of the unpacking.
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests that touch settings: registry folders and settings are created anew for a
// test, and the clock stands still at 14.11.2023 09:30:15, so names and dates built from the time
// can be compared as fixed text.
struct UpdateListe : testing::Test {
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    void SetUp() override {
        // This moment reappears in the expected folder of UProgramm: 2023-11-14 09:30:15 becomes
        // "231114093015".
        uhr.time = {2023, 11, 14, 9, 30, 15, 0};
        zv::setClock(&uhr);
        zv::registry::setFolders(dir.path().string() + "/hkcu", dir.path().string() + "/hklm");
        // Settings a previous test may have left are freed before new ones are made. Clock and
        // registry folders are set by then, so creation can't reach the real ones.
        FreigebenSetups();
        ErzeugeSetups();
    }
    void TearDown() override {
        // The settings go first, while the registry still points into the temporary folder. The
        // clock pointer must be reset because uhr ends with the fixture.
        FreigebenSetups();
        zv::registry::resetFolders();
        zv::setClock(nullptr);
    }
};

TEST(UpdateOrdnerRegel, AbsoluteFoldersStayAndOthersGoBelowTheDataFolder) {
    const struct {
        const char* ordner;
        const char* datenDir;
        const char* ergebnis;
    } faelle[] = {
        {"", "D:\\Daten\\", "D:\\Daten\\"},
        {"Update\\", "D:\\Daten", "D:\\Daten\\Update\\"},
        {"Update\\", "D:\\Daten\\", "D:\\Daten\\Update\\"},
        {"Update\\", "", "Update\\"},
        {"C:\\Upd\\", "D:\\Daten\\", "C:\\Upd\\"},
        {"\\\\host\\upd\\", "D:\\Daten\\", "\\\\host\\upd\\"},
        {"/var/upd/", "D:\\Daten\\", "/var/upd/"},
    };
    // A drive letter, a double backslash or a leading slash marks a folder as absolute, and it is
    // returned unchanged. Otherwise the data folder goes in front, with a backslash added when it
    // lacks one: "D:\Daten" and "Update\" give "D:\Daten\Update\". With an empty data folder the
    // relative one stays relative.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ordner);
        EXPECT_EQ(UpdateOrdner(f.ordner, f.datenDir), f.ergebnis);
    }
}

TEST(UpdateInfoZeilen, SplitIntoNameDateAndSize) {
    const struct {
        std::string zeile, name, datum, groesse;
    } faelle[] = {
        {"VO6PREFIX-;14.11.2023;3120;2.1", "VO6PREFIX-", "14.11.2023", "3120"},
        {"VO6PREFIX-;14.11.2023;3120", "VO6PREFIX-", "14.11.2023", "3120"},
        {"VO6PREFIX-;3120", "VO6PREFIX-", "", "3120"},
        {"VO6PREFIX- 14.11.2023 3120", "", "", ""},
        {"", "", "", ""},
    };
    // With two fields the second is the size and the date stays empty; from the third field on,
    // the date comes before the size and a fourth field is dropped. A line without a semicolon
    // gives no name either.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const UpdateInfoZeile z = ZerlegeInfoZeile(f.zeile);
        EXPECT_EQ(z.name, f.name);
        EXPECT_EQ(z.datum, f.datum);
        EXPECT_EQ(z.groesse, f.groesse);
    }
}

TEST(UpdateInfoZeilen, MarkOnlyWhatIsNewerThanTheLastUpdate) {
    // Dates of the last update are kept as day numbers, so newer means a greater number; 0 stands
    // for no update yet and makes a readable date newer.
    const int tag13 = ToDates::DMYtoDate(13, 11, 2023);
    const int tag14 = ToDates::DMYtoDate(14, 11, 2023);
    const struct {
        const char* zeile;
        int letztes;
        bool checked, enabled;
        int size;
        const char* datum;
    } faelle[] = {
        {"VO6PREFIX-;14.11.2023;3120;2.1", tag13, true, true, 3120, "2023-11-14"},
        {"VO6PREFIX-;14.11.2023;3120;2.1", tag14, false, true, 3120, "2023-11-14"},
        {"VO6PREFIX-;14.11.2023;3120;2.1", 0, true, true, 3120, "2023-11-14"},
        {"VO6PREFIX-;14.11.2023;0", 0, false, false, 0, "2023-11-14"},
        {"VO6PREFIX-;14.11.2023;viel", 0, false, false, 0, "2023-11-14"},
        {"vo6prefix-;14.11.2023;3120", 0, false, false, 0, ""},
        {"VO6PREFIX-;kein Datum;3120", tag13, false, true, 3120, ""},
    };
    // checked and enabled follow different rules. A size above 0 enables the item, even when it is
    // not newer or its date can't be read; the mark also needs a date after letztesDatum, so the
    // same day is not enough. "viel" counts as size 0, and a name in other case leaves the record
    // at its defaults.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        TUpdateRec r;
        r.Infoname = "VO6PREFIX-";
        r.letztesDatum = f.letztes;
        SetzeUpdateEintrag(r, ZerlegeInfoZeile(f.zeile));
        EXPECT_EQ(r.checked, f.checked);
        EXPECT_EQ(r.enabled, f.enabled);
        EXPECT_EQ(r.size, f.size);
        EXPECT_EQ(r.Status, f.checked ? "load" : "");
        // An empty expected date means that aktuellesDatum is not compared for this row.
        if (*f.datum) {
            EXPECT_EQ(r.aktuellesDatum, f.datum);
        }
    }
    // A later line with size 0 takes an earlier mark back.
    TUpdateRec r;
    r.Infoname = "VO6PREFIX-";
    SetzeUpdateEintrag(r, ZerlegeInfoZeile("VO6PREFIX-;14.11.2023;3120"));
    SetzeUpdateEintrag(r, ZerlegeInfoZeile("VO6PREFIX-;14.11.2023;0"));
    EXPECT_FALSE(r.checked);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.Status, "");
}

TEST(UpdateInfoZeilen, CallDataSizeIsATenthRoundedHalfToEven) {
    const struct {
        int anz;
        const char* text;
    } faelle[] = {{48213, "4821"}, {48215, "4822"}, {48225, "4822"}, {12345, "1234"}, {4, "1"}, {0, "0"}, {16, "2"}};
    // 48215 / 10 = 4821.5 goes up to the even 4822, while 48225 / 10 = 4822.5 goes down to it. A
    // size above 0 doesn't drop to "0": 4 gives "1", so "0" is left for an empty answer.
    for (const auto& f : faelle) EXPECT_EQ(CallGroesseText(f.anz), f.text) << f.anz;
}

TEST_F(UpdateListe, FillsTheItemsFromTheSettings) {
    ToSetupWeitereUpd& u = Setups().getWeitere()->Upd;
    u.UpdLetztPrefix = 150000;
    // A negative day number is taken as 0, as the UCall row expects.
    u.UpdLetztCall = -3;
    u.UpdLetztHilfe = 149000;
    Setups().getExtern()->Programme.VEZARAZizudiPfadDaten = "D:\\Daten";
    ToSetupDirs d = Setups().getDirs();
    d.DirUpdate = "Update\\";
    d.DirHilfe = "C:\\Hilfe\\";
    Setups().setDirs(d);
    // The blanks around the call must not reach the web address, which is expected with
    // "call=DK7QQ".
    Setups().GlobCall_ = " DK7QQ ";

    TUpdateCtrl ctrl(nullptr);
    TUpdateCtrlRec R;
    // A mark set beforehand shows that building the list clears old marks, even on an item that
    // gets no names.
    R.U[USat].checked = true;
    ctrl.BaueUpdateListe(R);
    EXPECT_EQ(ctrl.DatenDir, "D:\\Daten");
    EXPECT_FALSE(R.U[USat].checked);

    // The address expected while the registry holds no UpdateServer value.
    const std::string server = "https://www.rezarivo.example";
    const struct {
        enumUpdateItem i;
        const char *info, *local, *web, *zielname, *zielordner;
        int letztes;
    } faelle[] = {
        {UPrefix, "VO6PREFIX-", "vo6prefix-.zip", "/download/vo6prefix-.zip", "", "D:\\Daten\\Update\\", 150000},
        {UProgramm, "", ".zip", "/getdownload.htm/?dl=.zip&call=DK7QQ&vo6=1", "", "D:\\Daten\\Update\\231114093015\\", 0},
        {UBeta, "vo6stdupdbeta", "vo6stdupdbeta.zip", "/getdownload.htm/?dl=vo6stdupdbeta.zip&call=DK7QQ&vo6=1", "", "",
         0},
        {UHilfe, "PROGHILFEVO6", "proghilfevo6.zip", "/download/proghilfevo6.zip", "", "C:\\Hilfe\\", 149000},
        {UCall, "VO6CALLUPD", "vo6callupd-.zip", "/download/vo6callupd-.zip", "", "", 0},
        {UIOTA, "VO6IOTAUPD-", "vo6iotaupd-.zip", "/download/vo6iotaupd-.zip", "vo6iotaupd", "D:\\Daten\\Update\\", 0},
        {UDOK, "VO6DOKUPD-", "vo6dokupd-.zip", "/download/vo6dokupd-.zip", "vo6dokupd", "D:\\Daten\\Update\\", 0},
        {ULDK, "VO6LDKUPD-", "vo6ldkupd-.zip", "/download/vo6ldkupd-.zip", "vo6ldkupd", "D:\\Daten\\Update\\", 0},
        {UDXCCFotos, "VO6B", "", "", "", "", 0},
        {USat, "", "", "", "", "", 0},
        {UQSLM, "", "", "", "", "", 0},
    };
    // The local name is the information name in lower case plus ".zip", which leaves a bare ".zip"
    // for UProgramm. A relative DirUpdate lands below the data folder, the absolute DirHilfe stays
    // as it is.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.info);
        const TUpdateRec& r = R.U[f.i];
        EXPECT_EQ(r.Infoname, f.info);
        EXPECT_EQ(r.Localname, f.local);
        // An empty web entry means no address at all, not the bare server.
        EXPECT_EQ(r.Webname, *f.web ? server + f.web : "");
        EXPECT_EQ(r.Zielname, f.zielname);
        EXPECT_EQ(r.Zielordner, f.zielordner);
        EXPECT_EQ(r.letztesDatum, f.letztes);
        EXPECT_FALSE(r.checked);
    }
    // Building again into the same R shows that the names follow the current settings: the switch
    // turns "VO6B" into "VO6BC".
    Setups().getExtern()->Programme.NutzeVELMARAtlas = true;
    ctrl.BaueUpdateListe(R);
    EXPECT_EQ(R.U[UDXCCFotos].Infoname, "VO6BC");
}

TEST_F(UpdateListe, TheServerSettingIsUsedOnlyAsAPlainHttpsAddress) {
    const struct {
        const char* wert;
        const char* server;
    } faelle[] = {
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
        {"https://update.example.org", "https://update.example.org"},
        {"http://update.example.org", ""},
        {"https://update.example.org/pfad", ""},
        {"https://a b", ""},
        {"https://host:99999", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        // A failed write would leave the previous row's value to be tested, so the test stops
        // here. Accepted is https with a host and an optional port; another scheme, a path, a
        // blank or a port above 65535 gives an empty server.
        ASSERT_TRUE(ToStrings::SchreibeRegistryString("Software\\Talvex\\Velmar Office\\6", "UpdateServer", 0, f.wert));
        EXPECT_EQ(UpdateServer(), f.server);
    }
    // The loop leaves its last, refused value in the registry. The list then has no web address;
    // it does not fall back to the address used without a setting.
    TUpdateCtrl ctrl(nullptr);
    TUpdateCtrlRec R;
    ctrl.BaueUpdateListe(R);
    EXPECT_EQ(R.U[UPrefix].Webname, "");
}

TEST_F(UpdateListe, WritesTheDatesBackAndKeepsTheChangeDateWhenNoneWasImported) {
    ToSetupWeitereUpd& u = Setups().getWeitere()->Upd;
    // These three have no counterpart among the items below and must come through the saving
    // unchanged.
    u.UpdLetztSAT = 11;
    u.UpdLetztQSLM = 12;
    u.UpdLetztBildertausch = 13;
    u.UpdLetztCallAendDatum = "2023-10-01";
    TUpdateCtrl ctrl(nullptr);
    TUpdateCtrlRec R;
    const enumUpdateItem items[] = {UProgramm, UBeta, UHilfe, UPrefix, UCall, UIOTA, UDOK, ULDK, UDXCCFotos};
    int tag = 100;
    // Each item gets its own number, 100 to 108 in the order of the array, so two swapped fields
    // would show up. The expectations below depend on that order.
    for (enumUpdateItem i : items) R.U[i].letztesDatum = tag++;
    ctrl.SpeichereUpdateDaten(R);
    const ToSetupWeitereUpd& n = Setups().getWeitere()->Upd;
    EXPECT_EQ(n.UpdLetztUpd_, 100);
    EXPECT_EQ(n.UpdLetztUpdBeta, 101);
    EXPECT_EQ(n.UpdLetztHilfe, 102);
    EXPECT_EQ(n.UpdLetztPrefix, 103);
    EXPECT_EQ(n.UpdLetztCall, 104);
    EXPECT_EQ(n.UpdLetztIOTA, 105);
    EXPECT_EQ(n.UpdLetztDOK, 106);
    EXPECT_EQ(n.UpdLetztLDK, 107);
    EXPECT_EQ(n.UpdLetztDXCCFotos, 108);
    EXPECT_EQ(n.UpdLetztSAT, 11);
    EXPECT_EQ(n.UpdLetztQSLM, 12);
    EXPECT_EQ(n.UpdLetztBildertausch, 13);
    EXPECT_EQ(n.UpdLetztCallAendDatum, "2023-10-01");
    // With lCallaendDatum_s empty the first saving kept the stored change date; a filled one
    // replaces it.
    R.lCallaendDatum_s = "2023-10-30";
    ctrl.SpeichereUpdateDaten(R);
    EXPECT_EQ(Setups().getWeitere()->Upd.UpdLetztCallAendDatum, "2023-10-30");
}

} // namespace
