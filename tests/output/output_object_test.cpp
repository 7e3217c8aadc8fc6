// The output object: default file names, the file and its bytes, field formatting, the
// failures of creating and writing, and which sections, notices and memos each job of
// the print menu gives.
#include "output_fixture.h"
#include "platform/atomicfile.h"

#include <cerrno>
#include <filesystem>
#include <optional>

using namespace ausgabetest;
using zv::seams::MessageKind;

#include <ostream>

namespace {

// One case of the proposed file name. sdatei is the category's own text, vorschlag the whole name
// the dialog must open with, and filter the dialog's filter text, which carries the call and
// extension but not the category text.
struct NamensFall {
    const char* call;
    std::uint8_t teilnahmeart;
    const char* sdatei;
    enumDruckContest job;
    const char* vorschlag;
    const char* filter;
};
// googletest finds this by argument-dependent lookup, so a failing case shows the expected file
// name instead of the raw bytes of the struct.
void PrintTo(const NamensFall& f, std::ostream* os) { *os << f.vorschlag; }

class DefaultName : public AusgabeTest, public testing::WithParamInterface<NamensFall> {};

TEST_P(DefaultName, ComesFromTheOwnCallAndTheCategory) {
    const NamensFall& f = GetParam();
    Setups().GlobCall_.assign(f.call);
    TContestRec rec;
    // Teilnahmeart 0 puts its text into entry 1 and leaves entry 0 alone; the other values index
    // their own entry.
    rec.Kategorien[f.teilnahmeart == 0 ? 1 : f.teilnahmeart].sdatei = f.sdatei;
    TContestKopf kopf{};
    kopf.Teilnahmeart = f.teilnahmeart;
    // The answers are queued before the call that uses them: first the notice, then the file
    // dialog. std::nullopt answers the dialog as cancelled, so InitDatei must return false and the
    // test only looks at what the dialog was opened with.
    zvtest::messages().expect(MessageKind::Notice, false);
    zvtest::fileDialogs().expectFile(std::nullopt);
    // The notice before the dialog belongs to output that is not English; with the flag set, only
    // the dialog comes.
    AlleRout().englisch = false;
    ASSERT_TRUE(AlleRout().InitDrucker(f.job));
    EXPECT_FALSE(AlleRout().InitDatei(f.job, kopf, rec));
    ASSERT_EQ(zvtest::fileDialogs().seenFiles.size(), 1u);
    EXPECT_EQ(zvtest::fileDialogs().seenFiles[0].fileName, f.vorschlag);
    EXPECT_EQ(zvtest::fileDialogs().seenFiles[0].filter, f.filter);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].heading, "File output:");
}

// The call and the category text are joined by "-" and made fit for a file name. "N0CALL/P" gives
// "N0CALL_P"; in "QRO.2m:A" the dot becomes "-" and the colon goes, giving "QRO-2mA"; slash, comma
// and backslash in the last case become "_". A text that already begins with the call does not get
// it twice: "N0CALL-CW" stays "N0CALL-CW.ADI". An empty text leaves just the call.
INSTANTIATE_TEST_SUITE_P(
    Jobs, DefaultName,
    testing::Values(
        NamensFall{"N0CALL/P", 0, "", eDruckContest_Cabrillo, "N0CALL_P.CBR", "Cabrillo file(*.CBR)|N0CALL_P.CBR"},
        NamensFall{"N0CALL", 2, "QRO.2m:A", eDruckContest_STF, "N0CALL-QRO-2mA.STF", "STF file(*.STF)|N0CALL.STF"},
        NamensFall{"N0CALL", 1, "N0CALL-CW", eDruckContest_ADIF, "N0CALL-CW.ADI", "ADIF file(*.ADI)|N0CALL.ADI"},
        NamensFall{"N0CALL", 3, "", eDruckContest_EDI, "N0CALL.EDI", "EDI file(*.EDI)|N0CALL.EDI"},
        NamensFall{"N0CALL", 1, "a/b,c\\d", eDruckContest_EListe, "N0CALL-a_b_c_d.ALL",
                   "E-log list(*.ALL)|N0CALL.ALL"}));

TEST_F(AusgabeTest, EnglishOutputAsksForTheFileWithoutTheNotice) {
    // Only the dialog gets an answer here; no message is queued because none may come.
    zvtest::fileDialogs().expectFile(std::nullopt);
    AlleRout().englisch = true;
    ASSERT_TRUE(AlleRout().InitDrucker(eDruckContest_CSV));
    EXPECT_FALSE(AlleRout().InitDatei(eDruckContest_CSV, TContestKopf{}, TContestRec{}));
    // AlleRout() hands out the same object on each call, so the flag is put back and does not stay
    // set after this test.
    AlleRout().englisch = false;
}

// Opens a file job on path p.
void oeffne(enumDruckContest job, const std::string& p) {
    zvtest::messages().expect(MessageKind::Notice, false);
    zvtest::fileDialogs().expectFile(p);
    AlleRout().englisch = false;
    // InitDrucker selects the job before InitDatei opens its file. ASSERT_TRUE leaves only this
    // helper when it fails, so the calling test carries on with its next line.
    ASSERT_TRUE(AlleRout().InitDrucker(job));
    ASSERT_TRUE(AlleRout().InitDatei(job, TContestKopf{}, TContestRec{}));
}

// Every file job: a name typed with an extension of its own is written as typed, one
// typed without takes the job's.
TEST_F(AusgabeTest, ATypedNameKeepsItsOwnExtensionAndOneWithoutTakesTheJobs) {
    struct Fall {
        enumDruckContest job;
        const char* ext;
    };
    // Ten jobs with three typed names each. "log.v2.txt" has two dots and must stay as it is;
    // "elog_cover" has none and becomes "elog_cover.STF" in the STF job, for instance.
    for (const Fall f : {Fall{eDruckContest_ELogDeckblatt, "SUM"}, Fall{eDruckContest_EListe, "ALL"},
                         Fall{eDruckContest_EBandliste, "BND"}, Fall{eDruckContest_EMultiListe, "MUL"},
                         Fall{eDruckContest_EGesamt, "TXT"}, Fall{eDruckContest_STF, "STF"},
                         Fall{eDruckContest_Cabrillo, "CBR"}, Fall{eDruckContest_ADIF, "ADI"},
                         Fall{eDruckContest_CSV, "CSV"}, Fall{eDruckContest_EDI, "EDI"}})
        for (const auto& [getippt, geschrieben] : {std::pair<std::string, std::string>{"elog_cover.TXT", "elog_cover.TXT"},
                                                   std::pair<std::string, std::string>{"log.v2.txt", "log.v2.txt"},
                                                   std::pair<std::string, std::string>{"elog_cover", std::string("elog_cover.") + f.ext}}) {
            SCOPED_TRACE(std::string(f.ext) + ": " + getippt);
            oeffne(f.job, dir.file(getippt));
            // DateiName already holds the completed path after InitDatei, before a line is
            // written.
            EXPECT_EQ(AlleRout().DateiName, dir.file(geschrieben));
            AlleRout().StrOut("x", true, true);
            // The job is closed in this order: first the printer side, then the file. The file is
            // looked for on disk only after Entferne_Datei has reported success.
            AlleRout().Entferne_Drucker();
            EXPECT_TRUE(AlleRout().Entferne_Datei(TContestRec{}, false));
            EXPECT_TRUE(std::filesystem::exists(dir.path() / geschrieben));
            // Names with an extension of their own are the same for all ten jobs; a file left over
            // would let the next job's existence check pass without that job writing anything.
            std::filesystem::remove(dir.path() / geschrieben);
        }
}

TEST_F(AusgabeTest, LinesAreWindows1252WithCrLfELogIndentedStfAndCabrilloUpperCase) {
    struct Fall {
        enumDruckContest job;
        std::string erwartet;
    };
    // The e-log list puts five blanks before the text and keeps its case. Cabrillo and STF raise
    // umlauts and accented letters too, so "äö éè" becomes "ÄÖ ÉÈ". ADIF and CSV pass the text
    // through unchanged.
    for (const Fall& f : {Fall{eDruckContest_EListe, "     Grüße ABC\r\n"},
                          Fall{eDruckContest_Cabrillo, "GRÜSSE ÄÖ ÉÈ ABC\r\n"},
                          Fall{eDruckContest_STF, "GRÜSSE ÄÖ ÉÈ ABC\r\n"},
                          Fall{eDruckContest_ADIF, "Grüße abc\r\n"}, Fall{eDruckContest_CSV, "Grüße abc\r\n"}}) {
        // A typed extension is kept, so giving each job its own one makes p exactly the file that
        // is written and read back below.
        const std::string p = dir.file("zeile.") + (f.job == eDruckContest_EListe ? "ALL" : f.job == eDruckContest_Cabrillo ? "CBR" : f.job == eDruckContest_STF ? "STF" : f.job == eDruckContest_ADIF ? "ADI" : "CSV");
        oeffne(f.job, p);
        // The input differs by job: lower-case text where upper case is expected, and mixed case
        // where the text must come through as it is.
        const std::string text = f.job == eDruckContest_EListe ? "Grüße ABC"
                                 : f.job == eDruckContest_ADIF || f.job == eDruckContest_CSV ? "Grüße abc"
                                                                                              : "Grüsse äö éè abc";
        AlleRout().StrOut(text, true, true);
        AlleRout().Entferne_Drucker();
        EXPECT_TRUE(AlleRout().Entferne_Datei(TContestRec{}, false));
        EXPECT_EQ(lies(p), f.erwartet) << int(f.job);
    }
    // The bytes are Windows-1252: "ü" is one byte.
    EXPECT_EQ(std::string("ü").size(), 1u);
}

TEST_F(AusgabeTest, FieldsArePaddedOrCutExceptForAdifAndCsvWhichAreTrimmed) {
    struct Fall {
        enumDruckContest job;
        const char* text;
        int breite;
        const char* erwartet;
    };
    // "  599 " has six characters, so width 4 keeps the first four, "  59", and loses the last 9,
    // while "CW" is filled with a blank on the right to width 3. ADIF and CSV ignore the width:
    // "599" comes out whole even at width 2, and the tab and carriage return are trimmed like
    // blanks.
    for (const Fall& f : {Fall{eDruckContest_PapierListe, "  599 ", 4, "  59"},
                          Fall{eDruckContest_EListe, "  599 ", 4, "  59"},
                          Fall{eDruckContest_Cabrillo, "CW", 3, "CW "},
                          Fall{eDruckContest_ADIF, "  599 ", 4, "599"},
                          Fall{eDruckContest_CSV, "\t599\r", 2, "599"}}) {
        drucker.abbrechen = false;
        // FS is not told the job; it formats for the one InitDrucker selected last, so each case
        // opens its job and closes it again before the next.
        AlleRout().InitDrucker(f.job);
        EXPECT_EQ(AlleRout().FS(f.text, f.breite), f.erwartet) << int(f.job);
        AlleRout().Entferne_Drucker();
    }
}

TEST_F(AusgabeTest, AFileInAMissingFolderIsNotCreated) {
    const std::string p = dir.file("fehlt/log.CBR");
    // Three dialogs in order: the notice, the file dialog with the path, then the error from
    // trying to create the file. The job itself starts, and it is InitDatei that fails.
    zvtest::messages().expect(MessageKind::Notice, false);
    zvtest::fileDialogs().expectFile(p);
    zvtest::messages().expect(MessageKind::Error, false, "The file could not be created: " + p);
    ASSERT_TRUE(AlleRout().InitDrucker(eDruckContest_Cabrillo));
    EXPECT_FALSE(AlleRout().InitDatei(eDruckContest_Cabrillo, TContestKopf{}, TContestRec{}));
    // Creating the file must not make the folder on the way.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "fehlt"));
}

TEST_F(AusgabeTest, AWriteErrorIsShownWithPathAndReasonAndNoCompletionNotice) {
    // Every write fails as on a full disk.
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        // Works like the system's write call: -1 reports the failure and errno carries the cause.
        errno = ENOSPC;
        return -1;
    });
    const std::string p = dir.file("voll.CBR");
    Logbuch log('X', TContestKopf{}, {qso("DL1ABC", 'e', "CW", 157000, 3600, "599001", "599123")});
    zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog");
    zvtest::fileDialogs().expectFile(p);
    // The expected text stops at the opening bracket, so the path is checked but the wording of
    // the system's reason is not.
    zvtest::messages().expect(MessageKind::Error, false, "The file could not be written: " + p + " (");
    log.lauf(eDruckContest_Cabrillo);
    // The write function is set for the whole process and would make later tests fail to write, so
    // it is taken out before the last check. A Cabrillo job that succeeds opens a memo; this one
    // must not.
    zv::files::setWriteFunction(nullptr);
    EXPECT_TRUE(memo.memos.empty());
}

// ---- the job table -----------------------------------------------------------------------------

struct JobFall {
    enumDruckContest job;
    const char* ext;       // nullptr: no file
    bool papier;           // a print dialog
    const char* abschnitte; // the sections in order: C cover, M multiplier list, B band log, L list, X export
    // The "File was created" notice. It is independent of the memo: the SUM cover sheet gives a
    // memo without a notice, ADIF and CSV a notice without a memo.
    bool meldung;
    bool memo;
};
void PrintTo(const JobFall& f, std::ostream* os) { *os << int(f.job); }

class JobTabelle : public AusgabeTest, public testing::WithParamInterface<JobFall> {};

// The section markers of written lines.
std::string Abschnitte(const std::vector<std::string>& zeilen) {
    // Collects one letter per marked line in the order written, so two band logs give "BB" and a
    // missing, doubled or misplaced section changes the string. Lines without a marker add
    // nothing. rfind with position 0 matches only at the start of a line, so an export marker
    // further inside a line does not count.
    std::string r;
    for (const std::string& z : zeilen) {
        char c = 0;
        if (z.find("[COVER]") != std::string::npos) c = 'C';
        else if (z.find("[MULTI]") != std::string::npos) c = 'M';
        else if (z.find("Band-Log") != std::string::npos) c = 'B';
        else if (z.find("QSO list") != std::string::npos) c = 'L';
        else if (z.rfind("DATE  ;", 0) == 0 || z.rfind("STF1", 0) == 0 || z.rfind("START-OF-LOG", 0) == 0 ||
                 z.rfind("<EOH>", 0) == 0 || z.rfind("[REG1TEST", 0) == 0)
            c = 'X';
        if (c != 0) r += c;
    }
    return r;
}

TEST_P(JobTabelle, WritesItsSectionsAndShowsNoticeAndMemoAsTheTableSays) {
    const JobFall& f = GetParam();
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, {qso("DL1ABC", 'b', "CW", 157000, 3600, "599001", "599123")});
    // The band list is filled by hand from entry 1. Only band 'b' has a QSO, yet the table expects
    // "BB": a band without QSOs still gets its section.
    log.rec.BandArray.leeren();
    log.rec.BandArray[1] = 'b';
    log.rec.BandArray[2] = 'c';
    const std::string p = dir.file(std::string("job.") + (f.ext ? f.ext : "none"));
    // Dialogs are queued in the order the job shows them: file dialog, the ADIF question,
    // completion notice.
    if (f.ext != nullptr) dateiDialog(p, false);
    if (f.job == eDruckContest_ADIF) zvtest::messages().expect(MessageKind::Question, true, "report (RS(T))");
    if (f.meldung) zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + p);
    log.lauf(f.job);

    std::vector<std::string> geschrieben;
    // Paper lines come from the recording printer, file lines from the disk. The job with neither
    // leaves the vector empty, which matches its empty section string.
    if (f.papier) {
        for (const auto& e : drucker.kopie) geschrieben.push_back(e.text);
        EXPECT_TRUE(drucker.beendet);
    } else if (f.ext != nullptr) {
        geschrieben = zeilen(lies(p));
    }
    EXPECT_EQ(Abschnitte(geschrieben), f.abschnitte);
    EXPECT_EQ(memo.memos.size(), f.memo ? 1u : 0u);
    if (f.memo) {
        EXPECT_EQ(memo.memos[0].caption, "ContestLog");
        EXPECT_EQ(memo.memos[0].Dateiname, p);
        EXPECT_TRUE(memo.memos[0].MitSpeichern && memo.memos[0].MitDrucken && memo.memos[0].MitEMail);
    }
}

// Two bands (80 m and 40 m): the band log holds two sections.
INSTANTIATE_TEST_SUITE_P(
    AlleJobs, JobTabelle,
    testing::Values(JobFall{eDruckContest_PapierDeckblatt, nullptr, true, "C", false, false},
                    JobFall{eDruckContest_PapierDuplikatListe, nullptr, true, "", false, false},
                    JobFall{eDruckContest_PapierMultiListe, nullptr, true, "M", false, false},
                    JobFall{eDruckContest_PapierBandliste, nullptr, true, "BB", false, false},
                    JobFall{eDruckContest_PapierListe, nullptr, true, "L", false, false},
                    JobFall{eDruckContest_PapierKomplett, nullptr, true, "CMBBL", false, false},
                    JobFall{eDruckContest_ELogDeckblatt, "SUM", false, "C", false, true},
                    JobFall{eDruckContest_EListe, "ALL", false, "L", true, true},
                    JobFall{eDruckContest_STF, "STF", false, "X", true, true},
                    JobFall{eDruckContest_ADIF, "ADI", false, "X", true, false},
                    JobFall{eDruckContest_Cabrillo, "CBR", false, "X", true, true},
                    JobFall{eDruckContest_EBandliste, "BND", false, "BB", true, false},
                    JobFall{eDruckContest_EGesamt, "TXT", false, "CL", true, false},
                    JobFall{eDruckContest_CSV, "CSV", false, "X", true, false},
                    JobFall{eDruckContest_EMultiListe, "MUL", false, "M", true, false},
                    JobFall{eDruckContest_EDI, "EDI", false, "X", true, true},
                    JobFall{eDruckContest_EGesamtFunkertag, nullptr, false, "", false, false}),
    [](const auto& info) { return "Job" + std::to_string(int(info.param.job)); });

// On paper a line keeps the page's margins on both sides: with room for 20 characters
// between them (the recording's 9-point characters are 45 pixels wide, the margin is
// 1.4 cm, 330 pixels) a wider line goes on on the next lines, at its last fitting blank,
// inside a word longer than the room, keeping its indent; blanks at its end take no
// room, a right-aligned text loses just the leading blanks that do not fit.
TEST_F(AusgabeTest, PaperLineWiderThanTheRoomBetweenTheMarginsGoesOnOnTheNextLine) {
    struct Fall {
        std::string zeile;
        std::vector<std::string> teile;
    };
    const std::string b12(12, ' ');
    // Traced against 20 characters: "eins zwei drei vier" has 19, so "fuenf" moves down and the
    // blank at the break is dropped. "   Antenne 4x 17el" has 18, and the rest repeats the indent
    // of three. 25 blanks plus 11 characters keep 9 blanks, since 9 + 11 = 20. After twelve blanks
    // and "eins" the rest is 20 characters long by itself and goes on without the indent.
    const Fall faelle[] = {
        {"kurz", {"kurz"}},
        {"abcdefghijklmnopqrst     ", {"abcdefghijklmnopqrst     "}},
        {"eins zwei drei vier fuenf sechs", {"eins zwei drei vier", "fuenf sechs"}},
        {"   Antenne 4x 17el Yagi am Mast", {"   Antenne 4x 17el", "   Yagi am Mast"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKLMNOPQRST", "UVWXYZ"}},
        {std::string(25, ' ') + "1150 Points", {std::string(9, ' ') + "1150 Points"}},
        {b12 + "eins zwei drei vier fuenf", {b12 + "eins", "zwei drei vier fuenf"}},
    };
    // Two margins of 330 and 20 characters of 45 pixels: a page 1560 wide with 900 between the
    // margins.
    drucker.seitenBreite = 2 * 330 + 20 * 45;
    TAlleRout& r = AlleRout();
    ASSERT_TRUE(r.InitDrucker(eDruckContest_PapierDeckblatt));
    for (const Fall& f : faelle) r.StrOut(f.zeile, true, true);
    // A short line after the wrapped ones shows that printing goes on below the last part and not
    // below where an unwrapped line would have ended.
    r.StrOut("Ende", true, true);
    ASSERT_TRUE(r.Entferne_Drucker());

    std::vector<std::string> erwartet;
    for (const Fall& f : faelle) erwartet.insert(erwartet.end(), f.teile.begin(), f.teile.end());
    erwartet.push_back("Ende");
    std::vector<std::string> gedruckt;
    for (const auto& e : drucker.kopie) gedruckt.push_back(e.text);
    EXPECT_EQ(gedruckt, erwartet);
    // One line below the other at the left margin, each within the right one.
    for (std::size_t i = 0; i < drucker.kopie.size(); ++i) {
        const auto& e = drucker.kopie[i];
        EXPECT_EQ(e.x, 330) << e.text;
        const std::size_t zeichen = e.text.find_last_not_of(' ') + 1; // 0 for a blank line
        // A full line ends exactly on the limit: 330 + 20 * 45 = 1230 = 1560 - 330. Blanks at the
        // end are not counted, so the case with five of them passes as well.
        EXPECT_LE(e.x + 45 * static_cast<int>(zeichen), drucker.seitenBreite - 330) << e.text;
        if (i > 0) {
            EXPECT_EQ(e.y, drucker.kopie[i - 1].y + 55) << e.text;
        }
    }
}

// A line that goes on below the page's end continues at the top of a new page, also
// in a list whose page ends are tested only between its rows.
TEST_F(AusgabeTest, PaperLineGoingOnPastThePageEndContinuesOnANewPage) {
    drucker.seitenBreite = 2 * 330 + 20 * 45;
    // 236 + 165 = 401 pixels, so the part that goes on from the third line finds no room on page
    // 1.
    drucker.seitenHoehe = 236 + 3 * 55; // the top margin and three lines
    TAlleRout& r = AlleRout();
    ASSERT_TRUE(r.InitDrucker(eDruckContest_PapierListe));
    r.StrOut("eins", true, true);
    r.StrOut("zwei", true, true);
    // 8-point characters: 40 pixels, 22 fit.
    r.StrOut("drei vier fuenf sechs sieben acht neun", true, true);
    ASSERT_TRUE(r.Entferne_Drucker());
    ASSERT_EQ(drucker.kopie.size(), 4u);
    // 900 / 40 gives 22 whole characters. "drei vier fuenf sechs" has 21 and "sieben" would make
    // it 28, so the break falls before it.
    EXPECT_EQ(drucker.kopie[2].text, "drei vier fuenf sechs");
    EXPECT_EQ(drucker.kopie[2].seite, 1);
    EXPECT_EQ(drucker.kopie[3].text, "sieben acht neun");
    EXPECT_EQ(drucker.kopie[3].seite, 2);
    // The new page starts again at the top margin, not at the position reached on page 1.
    EXPECT_EQ(drucker.kopie[3].y, 236);
}

TEST_F(AusgabeTest, ACancelledPrintDialogWritesNothing) {
    // The recording printer answers its dialog as cancelled; the job must then stop before its
    // first line.
    drucker.abbrechen = true;
    Logbuch log('j', TContestKopf{}, {qso("DL1ABC", 'b', "CW", 157000, 3600, "599001", "599123")});
    log.lauf(eDruckContest_PapierListe);
    EXPECT_TRUE(drucker.kopie.empty());
}

} // namespace

namespace {

// QSO rows with empty fields and an unknown band code give the placeholders of the
// writers, in every file job.
TEST_F(AusgabeTest, EmptyFieldsAndUnknownBandsGivePlaceholders) {
    TContLog leer{};
    // -1 marks a missing time, since 0 would be midnight.
    leer.Zeit = -1;
    TContLog fremd{};
    // Date and time are valid here, so the band lookup meets an unknown code in a row that is
    // otherwise dated normally.
    fremd.Bandcode = 'Z';
    fremd.Datum = 157000;
    fremd.Zeit = 3600;
    for (const auto& [job, ext] : {std::pair{eDruckContest_EListe, "ALL"}, {eDruckContest_STF, "STF"},
                                   {eDruckContest_ADIF, "ADI"}, {eDruckContest_Cabrillo, "CBR"},
                                   {eDruckContest_EBandliste, "BND"}, {eDruckContest_CSV, "CSV"},
                                   {eDruckContest_EDI, "EDI"}}) {
        Logbuch log('K', TContestKopf{}, {leer, fremd});
        const std::string p = dir.file(std::string("leer.") + ext);
        dateiDialog(p, false);
        if (job == eDruckContest_ADIF) zvtest::messages().expect(MessageKind::Question, false);
        zvtest::messages().expect(MessageKind::Notice, false, "File was created");
        log.lauf(job);
        // Only checks that each writer gets through both rows and leaves a file with content; the
        // exact placeholders are checked below for Cabrillo.
        EXPECT_FALSE(lies(p).empty()) << ext;
        // The connections are closed before the database file under them is removed, so the next
        // round does not go on with the old one.
        SQLiteDriverListe().SchliesseConnections(false);
        std::filesystem::remove(dir.path() / "VOLK.DB"); // a fresh logbook each round
    }
    // The Cabrillo line of the empty row: every placeholder.
    TAlleRout r;
    // This is a separate object that never went through InitDrucker, so the fields the line
    // depends on are set by hand. MaxCall 8 is the width of the partner call, hence the "-" with
    // seven blanks.
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    TContestKopf kopf{};
    kopf.typ = 'K';
    // Empty fields keep their width so that the columns stay aligned: date 10 characters, time 4
    // blanks, sent part 6 + 15 = 21, received part 6 + 20 = 26. The empty own call has no width
    // and leaves two separating blanks side by side, and the blanks at the end of the line are
    // kept.
    EXPECT_EQ(r.Liste_GetZeile_Cabrillo(TContestRec{}, kopf, leer),
              // frequency, mode, date, time, own call (empty), sent part, partner call, received part
              "QSO: " + std::string("-    ") + " " + "-  " + " " + "    -  -  " + " " + "    " + " " + "" + " " +
                  " -   -" + std::string(15, ' ') + " " + "-       " + " " + " -   -" + std::string(20, ' '));
}

} // namespace
