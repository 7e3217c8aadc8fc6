// The EDI (REG1TEST) writer: a stored log of kind '8' exported through the job run
// byte for byte, the participant dialog's presets and the kept values of
// "editemp.txt", and the record line.
#include "base/dates.h"
#include "format_checks.h"
#include "output/textformat.h"
#include "output_fixture.h"
#include "platform/paths.h"

#include <filesystem>

using namespace ausgabetest;
using zv::seams::MessageKind;

#include <ostream>

namespace {

const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

struct Edi : AusgabeTest {
    std::unique_ptr<Logbuch> log;
    // Not part of SetUp, because the tests choose the kind, and it has to be called before an
    // export. It also sets the dialog's answer and entries, so a test that wants others must
    // change them afterwards.
    void baue(char typ = '8') {
        TContestKopf k{};
        k.Name = "Test-UKW";
        k.Call = "N0CALL";
        k.MLOC = "JO62QM";
        k.TRX = "IC-9700";
        k.DatumVon = kTag;
        k.DatumBis = kTag + 1;
        k.Teilnahmeart = 1;
        k.NutzeZus = 1;
        TContestKopfZus z{};
        z.datzusQSO[0] = 3;
        // The claim of 475 is 120 + 350 + 5 and includes the duplicate q3, whose own record shows
        // 0 points.
        z.datzusPunkte[0] = 475;
        TContLog q1 = qso("DL1AA", 'k', "CW", kTag, 9 * 3600, "599001", "599005", 120);
        q1.LOC = "JO62AB", q1.km = 120, q1.DXCC = "DL";
        TContLog q2 = qso("OK1BB", 'k', "SSB", kTag, 9 * 3600 + 600, "59 002", "59 017", 350);
        q2.LOC = "JO70FD", q2.km = 350, q2.DXCC = "OK";
        // An entry with band, date and time but no call. It takes a place in the stored log yet
        // gives no record: the file counts three QSOs.
        TContLog marke{};
        marke.ZuBand = 'k', marke.Bandcode = 'k', marke.Datum = kTag, marke.Zeit = 9 * 3600 + 900;
        TContLog q3 = qso("DL2CC", 'k', "FM", kTag, 9 * 3600 + 1200, "59 003", "59 003", 5);
        q3.LOC = "JO62QN", q3.km = 5, q3.DXCC = "DL", q3.istdoppelt = 1;
        log = std::make_unique<Logbuch>(typ, k, std::vector<TContLog>{q1, q2, marke, q3}, z);
        log->rec.Progname = "UKW-Test 1.0";
        log->rec.Druckcaption = "UKW-Contest";
        log->rec.Kategorien[1].s = "A  Einmann 2m";
        fenster.teilnehmerOk = true;
        // Plays the user: the dialog double applies this to the data it was handed, so fields not
        // named here keep their presets.
        fenster.fuelle = [](TUhfTeilnehmerDaten& d) {
            d.rpower = "100 W", d.rtrx = "IC-9700", d.rant = "Yagi", d.rremarks = "Nur ein Test";
        };
    }
    // Scripts the dialog anew for each call and writes to the same name, so a second export
    // replaces the file of the first.
    std::vector<std::string> exportiere() {
        const std::string p = dir.file("ukw.EDI");
        dateiDialog(p, true);
        log->lauf(eDruckContest_EDI);
        return zeilen(lies(p));
    }
};

TEST_F(Edi, StoredLogOfKind8IsExportedByteForByte) {
    baue();
    const std::string p = dir.file("ukw.EDI");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EDI);
    // Derived header values: JO62AB and JO62QN share the square JO62, so with JO70 there are two
    // locators in CWWLs; DL and OK make two in CDXCs; CODXC is the farthest QSO, 350 km. In the
    // records the mode is a digit, here 2 for CW, 1 for SSB and 6 for FM, and a duplicate ends in
    // D.
    const std::vector<std::string> erwartet = {
        "[UKW-Test 1.0]",
        "This data was exported using TALVEX UKW-Test 1.0",
        "Call:N0CALL",
        "Logs generated on 2026-12-14 10:20:30",
        "Copyright 2026 TALVEX",
        "Support: email: support@rezarivo.example",
        "Homepage: https://www.rezarivo.example",
        "[REG1TEST;1]",
        "TName=UKW-Contest",
        "TDate=20261212;20261213",
        "PCall=N0CALL",
        "PWWLo=JO62QM",
        "PExch=",
        "PAdr1=Hauptstr. 1",
        "PAdr2=12345 Berlin",
        "PSect=A",
        "Wertungsgruppe=A",
        "PBand=145MHz",
        "PClub=D01",
        "RName=Erika Muster",
        "RCall=N0CALL",
        "RAdr1=Hauptstr. 1",
        "RAdr2=",
        "RPoCo=12345",
        "RCity=Berlin",
        "RCoun=",
        "RPhon=",
        "RHBBS=n0call@example.org",
        "MOpe1=",
        "MOpe2=",
        "STXEq=IC-9700",
        "SPowe=100 W",
        "SRXEq=IC-9700",
        "SAnte=Yagi",
        "SAntH=0;0",
        "CQSOs=3;1",
        "CQSOP=475",
        "CWWLs=2;0;1",
        "CWWLB=0",
        "CExcs=0;0;1",
        "CExcB=",
        "CDXCs=2;0;1",
        "CDXCB=0",
        "CToSc=475",
        "CODXC=OK1BB;JO70FD;350",
        "[Remarks]",
        "Nur ein Test",
        "[QSORecords;3]",
        "261212;0900;DL1AA;2;599;001;599;005;;JO62AB;120;;;;",
        "261212;0910;OK1BB;1;59 ;002;59 ;017;;JO70FD;350;;;;",
        "261212;0920;DL2CC;6;59 ;003;59 ;003;;JO62QN;0;;;;D",
    };
    std::string bytes;
    for (const std::string& z : erwartet) bytes += z + "\r\n";
    EXPECT_EQ(lies(p), bytes);
    EXPECT_EQ(formatcheck::Edi(lies(p)), std::vector<std::string>{});
    ASSERT_EQ(memo.memos.size(), 1u);

    // The presets the dialog got.
    const TUhfTeilnehmerDaten& d = fenster.teilnehmer;
    EXPECT_EQ(d.caption, "UKW-Test 1.0");
    EXPECT_EQ(d.sektionen, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(d.pclub1, "DARC");
    EXPECT_EQ(d.rcity, "Berlin");
    // The kept values for the next export.
    EXPECT_EQ(lies(dir.file("editemp.txt")), "DARC\r\nD01\r\nn0call@example.org\r\n100 W\r\nIC-9700\r\nYagi\r\n");
}

// The values are taken over only if the file has exactly six lines, with either kind of line end
// and with or without a byte order mark. Otherwise the club falls back to the preset DARC.
TEST_F(Edi, KeptValuesAreTakenOnlyFromSixLines) {
    struct Fall {
        const char* name;
        std::string inhalt; // empty: no file
        // Null stands for the long line, which is built at run time and so cannot be given as a
        // literal.
        const char* club;
    };
    const std::string lang(65536, 'x');
    // The hex escape in front of VFDB ends only because V is no hex digit; a text starting with a
    // digit or A to F would need a split literal. EmptyFile holds a line end, since an empty
    // string already means that there is no file.
    const Fall faelle[] = {
        {"Missing", "", "DARC"},
        {"SixLinesLF", "VFDB\nZ11\nmail\n5 W\nFT-817\nDipol\n", "VFDB"},
        {"SixLinesCRLFWithBom", "\xEF\xBB\xBFVFDB\r\nZ11\r\nmail\r\n5 W\r\nFT-817\r\nDipol\r\n", "VFDB"},
        {"FiveLines", "VFDB\nZ11\nmail\n5 W\nFT-817\n", "DARC"},
        {"SevenLines", "VFDB\nZ11\nmail\n5 W\nFT-817\nDipol\nmehr\n", "DARC"},
        {"EmptyFile", "\n", "DARC"},
        {"LongLines", lang + "\n" + lang + "\nm\np\nt\na\n", nullptr},
    };
    baue();
    for (const Fall& f : faelle) {
        // Each export writes the values again, so the file of the case before would otherwise
        // preset this one. Removing a file that does not exist is no error.
        std::filesystem::remove(dir.path() / "editemp.txt");
        if (!f.inhalt.empty()) dir.write("editemp.txt", f.inhalt);
        // With no entries made, the dialog's data after the run are still the presets, which is
        // what the next check needs. It must stand after baue, which sets the entries.
        fenster.fuelle = nullptr;
        exportiere();
        EXPECT_EQ(fenster.teilnehmer.pclub1, f.club ? std::string(f.club) : lang) << f.name;
        const std::vector<std::string> danach = zeilen(lies(dir.file("editemp.txt")));
        // Whatever was found, the export leaves a file of six lines, one that the next export will
        // accept.
        EXPECT_EQ(danach.size(), 6u) << f.name;
    }
}

TEST_F(Edi, KindZeroTakesThePresetsAndMaySaveTheAddress) {
    baue('0');
    // With the category text gone, the section preset is made up from the band and the kind of
    // participation, as checked below.
    log->rec.Kategorien[1].s = "";
    fenster.teilnehmerOk = true;
    fenster.fuelle = [](TUhfTeilnehmerDaten& d) {
        d.cspeichern = true;
        d.radr1 = "Neuer Weg 2";
        d.rpoco = "54321";
        d.rcity = "Bonn";
    };
    const std::string p = dir.file("null.EDI");
    dateiDialog(p, true);
    // The job run hands empty presets; the list run takes them as the caller gives them.
    ASSERT_TRUE(AlleRout().InitDrucker(eDruckContest_EDI));
    ASSERT_TRUE(AlleRout().InitDatei(eDruckContest_EDI, log->kopf->getRecKopf(), log->rec));
    // Band and DOK given here are expected again as pband and pclub2. The two Init steps above
    // must have succeeded first, hence their ASSERTs.
    DruckeStdListe(log->rec, TZeitraumVonBis{}, *log->kopf, *log->zus, "DOKX", "1,2GHz", "10 W", "TRX", "ANT", 1,
                   false);
    AlleRout().Entferne_Datei(log->rec, true);
    EXPECT_EQ(fenster.teilnehmer.pband, "1,2GHz");
    EXPECT_EQ(fenster.teilnehmer.psect, "06  1,2GHz Mehrmann\t");
    EXPECT_EQ(fenster.teilnehmer.pclub2, "DOKX");
    EXPECT_EQ(Setups().getEigDaten()->VStrasse.str(), "Neuer Weg 2");
    // Postcode and town are separate in the dialog but are saved as one field, joined by a blank.
    EXPECT_EQ(Setups().getEigDaten()->VOrt.str(), "54321 Bonn");
    const std::vector<std::string> z = zeilen(lies(p));
    EXPECT_NE(std::find(z.begin(), z.end(), "Locator:JO62QM"), z.end());
    // This kind names the contest by the log's own name, where kind '8' above writes the
    // Druckcaption, UKW-Contest.
    EXPECT_NE(std::find(z.begin(), z.end(), "TName=Test-UKW"), z.end());
}

TEST_F(Edi, ACancelledDialogWritesNoFileAndSaysSo) {
    baue('0');
    fenster.teilnehmerOk = false;
    // The user asks to save a new address and then cancels. The last check shows that cancelling
    // wins: the street stays as it was.
    fenster.fuelle = [](TUhfTeilnehmerDaten& d) { d.cspeichern = true, d.radr1 = "Neuer Weg 2"; };
    const std::string p = dir.file("ukw.EDI");
    dateiDialog(p, false);
    zvtest::messages().expect(MessageKind::Notice, false, "Cancelled: the file was not written: " + p);
    log->lauf(eDruckContest_EDI);
    EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "editemp.txt"));
    EXPECT_TRUE(memo.memos.empty());
    EXPECT_EQ(Setups().getEigDaten()->VStrasse.str(), "Hauptstr. 1");
}

struct SatzFall {
    const char* name;
    char typ;
    const char* mode;
    const char* gesendet;
    const char* empfangen;
    bool doppelt;
    const char* erwartet;
};
// GoogleTest finds this through the type's namespace and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }

class EdiSatz : public testing::TestWithParam<SatzFall> {};

TEST_P(EdiSatz, RecordFields) {
    const SatzFall& f = GetParam();
    TAlleRout r;
    TContestKopf kopf{};
    kopf.typ = f.typ;
    // Points (7) and distance (321) differ so that a record shows which of them was used. The
    // blanks around the call must vanish, and the four-character locator set below must be filled
    // up to six.
    TContLog q = qso(" DL1AA ", 'k', f.mode, kTag, 9 * 3600, f.gesendet, f.empfangen, 7);
    q.km = 321, q.LOC = "JO62", q.DOK1 = "A01", q.DOK2 = "X", q.istdoppelt = f.doppelt;
    EXPECT_EQ(r.Liste_GetZeile_EDI(TContestRec{}, kopf, q), f.erwartet);
}

// The first three characters are the report and the digits after them the number, filled to three
// places: 59912 gives 599 and 012, and 59001 without a blank gives 590 and 001. After a slash only
// the first character is kept, B of B17. Only kind 'e' writes the two DOKs and the points; a
// duplicate gets 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EdiSatz,
    testing::Values(
        SatzFall{"Plain", '8', "CW", "599001", "599123", false, "261212;0900;DL1AA;2;599;001;599;123;;JO62  ;321;;;;"},
        SatzFall{"ExchangeAfterSlash", '8', "RTTY", "599001/", "599012/B17", false,
                 "261212;0900;DL1AA;7;599;001;599;012;B;JO62  ;321;;;;"},
        // A locator where the number would be: no number.
        SatzFall{"LocatorInsteadOfNumber", 'N', "AM", "59JO62QM", "59 JO70", false,
                 "261212;0900;DL1AA;5;59J;;59 ;;;JO62  ;321;;;;"},
        SatzFall{"ShortNumberGetsThreePlaces", '8', "FSK441", "59912", "5991234", false,
                 "261212;0900;DL1AA;0;599;012;599;1234;;JO62  ;321;;;;"},
        SatzFall{"KindEWithDokAndPoints", 'e', "SSB", "59001", "59002", false,
                 "261212;0900;DL1AA;1;590;001;590;002;A01   X ;JO62  ;7;;;;"},
        SatzFall{"Duplicate", '8', "FM", "59001", "59002", true, "261212;0900;DL1AA;6;590;001;590;002;;JO62  ;0;;;;D"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file that keeps the dialog's values for the next export cannot be written (a folder
// stands under its name): it is named with its folder and the system's reason, once; the
// export itself is written.
TEST_F(Edi, AValuesFileThatCannotBeWrittenIsNamedWithItsFolderAndReason) {
    baue();
    std::filesystem::create_directory(std::filesystem::current_path() / "editemp.txt");
    const std::string p = dir.file("ukw.EDI");
    // Spelled out instead of using dateiDialog, because the error comes up between the file dialog
    // and the closing notice.
    zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
    zvtest::fileDialogs().expectFile(p);
    zvtest::messages().expect(MessageKind::Error, false,
                              "The file could not be written: " + zv::paths::currentDir() +
                                  "/editemp.txt (Is a directory)");
    zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + p);
    log->lauf(eDruckContest_EDI);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_FALSE(lies(p).empty());
}

} // namespace
