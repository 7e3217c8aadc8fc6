/*
 * Runs the static functions of TFileBaseSS against real files in a temporary folder and compares
 * return values, file contents and the exact set of names left behind. Messages, progress windows,
 * dialogs and the shell are replaced by recorders in zvtest: a test queues the user's answer or
 * the expected message before the call and reads the recorded data after it. Copies with a
 * callback are checked through Recorder, which stores the calls and can raise the stop flag at a
 * chosen one. The path tests work on plain strings and need no fixture.
 */
#include "base/filebase.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using zv::seams::MessageKind;

namespace {

// Keeps the messages German (a table without their entries) so tests can name them.
struct FileBase : testing::Test {
    // The folder belongs to one test's fixture object and starts without files, so a test can
    // compare the complete content and notice a leftover temporary file.
    zvtest::TempDir dir;
    void SetUp() override { zv::texttable::setEntriesForTest({"Zzz---;---Zzz"}); }
    // An empty list brings back the built-in table. Without this the dummy entry would still be
    // set for later tests in the same process.
    void TearDown() override { zv::texttable::setEntriesForTest({}); }

    // Lists files and folders of one level. The set makes the comparison independent of the order
    // in which the file system returns entries. A folder that does not exist makes the iterator
    // throw, which fails the test.
    std::set<std::string> names(const std::string& sub = "") const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir.path() / sub)) s.insert(e.path().filename().string());
        return s;
    }
    // Sets access and modification time alike, with zero nanoseconds, so that a later comparison
    // in whole seconds is exact. ASSERT leaves just this helper on failure, not the calling test.
    void setMtime(const std::string& file, std::time_t t) const {
        const struct timespec times[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, zv::paths::toFs(file).c_str(), times, 0), 0);
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. If stat
    // fails, the zeroed structure gives 0 as the time.
    std::time_t mtime(const std::string& file) const {
        struct stat st {};
        EXPECT_EQ(::stat(zv::paths::toFs(file).c_str(), &st), 0);
        return st.st_mtime;
    }
};

// One callback as the copy made it. The defaulted comparison lets a test compare the complete
// sequence of calls with a literal list.
struct Call {
    enumKopieFortschritt mode;
    int akt, ges;
    std::string text;
    bool operator==(const Call&) const = default;
};

// GoogleTest uses this to print the calls as text when two lists differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Call& c) {
    return o << "{" << c.mode << "," << c.akt << "," << c.ges << ",\"" << c.text << "\"}";
}

// Records every callback; sets the stop flag at the call number stopAt (1-based).
struct Recorder {
    std::vector<Call> calls;
    // With 0 the copy is not stopped, because both conditions below ask for a call number of at
    // least 1.
    int stopAt = 0;
    // The returned function holds a pointer to this Recorder, so the object has to outlive the
    // copy and stay at its place.
    PFortschrittKopie callback() {
        return [this](enumKopieFortschritt mode, int akt, int ges, const std::string& text, int gakt, int gges,
                      const std::string& gtext, bool& stop) {
            // These three values describe a total over several files. A single copy has none and
            // passes zeros and an empty text.
            EXPECT_EQ(gakt, 0);
            EXPECT_EQ(gges, 0);
            EXPECT_EQ(gtext, "");
            // Looks at the flag as it comes in, before this call is counted. With stopAt = 2 the
            // sizes before calls 1, 2 and 3 are 0, 1 and 2, so the flag has to be clear in the
            // first two and set in the third.
            const bool gesetzt = stopAt > 0 && static_cast<int>(calls.size()) >= stopAt;
            EXPECT_EQ(stop, gesetzt) << "one flag for the whole copy, set only by the callback";
            calls.push_back({mode, akt, ges, text});
            // The call is already stored here, so the size equals its 1-based number.
            if (static_cast<int>(calls.size()) == stopAt) stop = true;
        };
    }
};

// Steps through the alphabet by 7, giving a, h, o, v, c and so on. As 7 and 26 share no factor,
// the text repeats after 26 bytes, and a lost or shifted block shows up unless the shift is a
// multiple of 26.
std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
    return s;
}

} // namespace

// ---- block copies ----------------------------------------------------------------------

TEST_F(FileBase, CopyReportsBlocksOnTheScaleOf27AndKeepsTheDate) {
    const std::string src = dir.write("quelle.dat", pattern(75000));
    // A date far in the past: a copy that kept its own creation time would fail the comparison
    // below.
    setMtime(src, 1600000000);
    Recorder r;
    EXPECT_TRUE(TFileBaseSS::Kopiere(src, dir.file("ziel.dat"), "quelle.dat", r.callback()));
    // The first Init names the full source path, the second the short name once the copy can
    // start. The positions fit blocks of 30000 bytes, rounded down: 30000 * 27 / 75000 = 10.8
    // gives 10, 60000 gives 21.6 and so 21, and the full 75000 gives 27. Progress calls leave the
    // maximum at 0, and End closes the sequence with zeros.
    EXPECT_EQ(r.calls, (std::vector<Call>{{eKopieFInit, 0, 27, src},
                                          {eKopieFInit, 0, 27, "quelle.dat"},
                                          {eKopieFProgress, 10, 0, ""},
                                          {eKopieFProgress, 21, 0, ""},
                                          {eKopieFProgress, 27, 0, ""},
                                          {eKopieFEnd, 0, 0, ""}}));
    EXPECT_EQ(dir.read("ziel.dat"), pattern(75000));
    EXPECT_EQ(mtime(dir.file("ziel.dat")), 1600000000);
    EXPECT_EQ(names(), (std::set<std::string>{"quelle.dat", "ziel.dat"})) << "no temporary file stays";
}

TEST_F(FileBase, CopyOfAnEmptyFileGivesAnEmptyFile) {
    const std::string src = dir.write("leer.dat", "");
    Recorder r;
    EXPECT_TRUE(TFileBaseSS::Kopiere(src, dir.file("ziel.dat"), "leer", r.callback()));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "ziel.dat"));
    EXPECT_EQ(dir.read("ziel.dat"), "");
    // Without a byte to copy there is no Progress call, but both Inits and the End still come, so
    // a window driven by them opens and closes as usual.
    EXPECT_EQ(r.calls, (std::vector<Call>{
                           {eKopieFInit, 0, 27, src}, {eKopieFInit, 0, 27, "leer"}, {eKopieFEnd, 0, 0, ""}}));
}

TEST_F(FileBase, CopyReplacesAnExistingDestinationWhole) {
    const std::string src = dir.write("quelle.dat", "neu");
    // The old content is longer than the new one, so writing over it in place without cutting the
    // file would leave a tail behind.
    dir.write("ziel.dat", "alter, längerer Inhalt");
    EXPECT_TRUE(TFileBaseSS::Kopiere(src, dir.file("ziel.dat"), "q", nullptr));
    EXPECT_EQ(dir.read("ziel.dat"), "neu");
    // The destination is looked up without regard to letter case. On a file system that
    // distinguishes case, a plain open would have made a second file ZIEL.DAT, which the list of
    // names below would show.
    EXPECT_TRUE(TFileBaseSS::CopyFile(src, dir.file("ZIEL.DAT"))) << "the existing name in another case";
    EXPECT_EQ(names(), (std::set<std::string>{"quelle.dat", "ziel.dat"}));
}

TEST_F(FileBase, CopyThatCannotStartReportsTheSource) {
    fs::create_directory(dir.path() / "ordner");
    // Three sources that cannot be read as a file: a name that does not exist, a folder and an
    // empty name.
    for (const std::string& src : {dir.file("fehlt.dat"), dir.file("ordner"), std::string()}) {
        SCOPED_TRACE(src);
        // The expectation has to be queued before the call. The given text needs to be just a part
        // of the message; other tests pass only its beginning or its end.
        zvtest::messages().expect(MessageKind::Error, false, "Fehler beim Öffnen von\r\n" + src);
        Recorder r;
        EXPECT_FALSE(TFileBaseSS::Kopiere(src, dir.file("ziel.dat"), "kurz", r.callback()));
        // The second Init with the short name is left out because the source was not opened, yet
        // End still follows, so the caller can rely on it for tidying up.
        EXPECT_EQ(r.calls, (std::vector<Call>{{eKopieFInit, 0, 27, src}, {eKopieFEnd, 0, 0, ""}}));
        EXPECT_FALSE(fs::exists(dir.path() / "ziel.dat"));
    }
}

TEST_F(FileBase, CopyToAnUnusableDestinationReportsAndWritesNothing) {
    const std::string src = dir.write("quelle.dat", pattern(1000));
    dir.write("datei", "x");
    fs::create_directory(dir.path() / "ordner");
    // A destination inside a regular file fails for every user, root included.
    for (const std::string& dest : {dir.file("datei/ziel.dat"), dir.file("ordner")}) {
        SCOPED_TRACE(dest);
        // The message names the source, although the destination is what fails here.
        zvtest::messages().expect(MessageKind::Error, false, "Fehler beim Kopieren von\r\n" + src);
        Recorder r;
        EXPECT_FALSE(TFileBaseSS::Kopiere(src, dest, "kurz", r.callback()));
        // As with an unreadable source, the short name is not reported: the destination is tried
        // before the second Init.
        EXPECT_EQ(r.calls, (std::vector<Call>{{eKopieFInit, 0, 27, src}, {eKopieFEnd, 0, 0, ""}}));
    }
    EXPECT_EQ(dir.read("datei"), "x");
    // A folder given as the destination is refused. Nothing is placed inside it, not even a
    // temporary file; CopyFileXP treats this case differently.
    EXPECT_TRUE(fs::is_empty(dir.path() / "ordner"));
}

TEST_F(FileBase, ReadErrorIsNoEndOfFile) {
    // Reading this file fails at once (nothing is mapped at address 0), also for root.
    const std::string src = "/proc/self/mem";
    if (!fs::exists(src)) GTEST_SKIP() << "no /proc";
    dir.write("ziel.dat", "bleibt");
    // The file opens, so the failure comes from reading and the message is the one for copying,
    // not the one for opening.
    zvtest::messages().expect(MessageKind::Error, false, "Fehler beim Kopieren von\r\n/proc/self/mem");
    EXPECT_FALSE(TFileBaseSS::Kopiere(src, dir.file("ziel.dat"), "mem", nullptr));
    // If the failed read were taken for the end of the file, the copy would count as complete and
    // replace this content with an empty file.
    EXPECT_EQ(dir.read("ziel.dat"), "bleibt");
    EXPECT_EQ(names(), std::set<std::string>{"ziel.dat"});
}

TEST_F(FileBase, StopFlagEndsTheCopyWithoutATrace) {
    const std::string src = dir.write("quelle.dat", pattern(75000));
    dir.write("alt.dat", "alt");
    // Stop at the first Init, at the second (before any byte) and at the first block.
    for (int stopAt : {1, 2, 3}) {
        // Runs each stop once with a new destination, which must not appear, and once with an
        // existing one, which must keep its content.
        for (const char* ziel : {"neu.dat", "alt.dat"}) {
            SCOPED_TRACE(std::to_string(stopAt) + ziel);
            Recorder r;
            r.stopAt = stopAt;
            EXPECT_FALSE(TFileBaseSS::Kopiere(src, dir.file(ziel), "q", r.callback()));
            // For stopAt = 3 the calls are Init, Init, Progress and End, four in all. A further
            // Progress after the stop would make it five.
            EXPECT_EQ(static_cast<int>(r.calls.size()), stopAt + 1) << "only the end is reported after the stop";
            EXPECT_EQ(r.calls.back(), (Call{eKopieFEnd, 0, 0, ""}));
        }
    }
    // The old content survives even a stop after the first block, so the blocks do not go straight
    // into the destination file.
    EXPECT_EQ(dir.read("alt.dat"), "alt");
    EXPECT_EQ(names(), (std::set<std::string>{"quelle.dat", "alt.dat"}));
}

TEST_F(FileBase, WindowCopyShowsSourceThenShortNameAndBar) {
    const std::string src = dir.write("quelle.dat", pattern(75000));
    // The function with the small k drives the progress window itself; the one with the capital K
    // hands the same events to a callback.
    EXPECT_TRUE(TFileBaseSS::kopiere(src, dir.file("ziel.dat"), "quelle"));
    auto& p = zvtest::progress();
    ASSERT_EQ(p.opened.size(), 1u);
    // The window opens with the first Init and therefore shows the full source path. The short
    // name replaces it from the second Init on.
    EXPECT_EQ(p.opened[0].line, src);
    EXPECT_EQ(p.opened[0].max, 27);
    std::vector<int> positions;
    for (const auto& s : p.steps) {
        EXPECT_EQ(s.line, "quelle");
        positions.push_back(s.position);
    }
    // The 0 comes from the second Init, the other three from the blocks, as in the callback test
    // with the same 75000 bytes.
    EXPECT_EQ(positions, (std::vector<int>{0, 10, 21, 27}));
    EXPECT_EQ(p.closed, 1);
    EXPECT_EQ(dir.read("ziel.dat"), pattern(75000));
}

TEST_F(FileBase, WindowCopyCancelLeavesNoFile) {
    const std::string src = dir.write("quelle.dat", pattern(75000));
    zvtest::progress().cancelAtUpdate = 2; // after the first block
    EXPECT_FALSE(TFileBaseSS::kopiere(src, dir.file("ziel.dat"), "quelle"));
    // Update 1 is the short name at position 0 and update 2 the first block, where the cancel
    // takes effect. No later block is shown.
    EXPECT_EQ(zvtest::progress().steps.size(), 2u);
    EXPECT_EQ(zvtest::progress().closed, 1);
    EXPECT_EQ(names(), std::set<std::string>{"quelle.dat"});
}

TEST_F(FileBase, WindowCopyReportsAMissingSourceAfterClosingTheWindow) {
    zvtest::messages().expect(MessageKind::Error, false, "Fehler beim Öffnen von");
    EXPECT_FALSE(TFileBaseSS::kopiere(dir.file("fehlt"), dir.file("ziel"), "fehlt"));
    EXPECT_EQ(zvtest::progress().closed, 1);
    // The copy fails before the second Init, so the window was opened and closed without an update
    // in between.
    EXPECT_TRUE(zvtest::progress().steps.empty());
}

TEST_F(FileBase, PlainCopyAnswersWithoutMessages) {
    const std::string src = dir.write("a.txt", "inhalt");
    EXPECT_TRUE(TFileBaseSS::CopyFile(src, dir.file("b.txt")));
    EXPECT_EQ(dir.read("b.txt"), "inhalt");
    EXPECT_FALSE(TFileBaseSS::CopyFile(dir.file("fehlt.txt"), dir.file("c.txt")));
    // The destination lies below a regular file, so it cannot be created whatever rights the user
    // has.
    EXPECT_FALSE(TFileBaseSS::CopyFile(src, dir.file("a.txt/c.txt")));
    EXPECT_FALSE(TFileBaseSS::CopyFile(src, ""));
    // The refused copies left neither c.txt nor a temporary file.
    EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "b.txt"}));
}

// ---- single files --------------------------------------------------------------------

TEST_F(FileBase, RenameReplacesInOneStep) {
    const std::string a = dir.write("a.dat", "A");
    dir.write("b.dat", "B");
    // An existing destination is no obstacle for files: its content is replaced and the old name
    // disappears. RenameDirXP refuses the same situation for folders.
    EXPECT_TRUE(TFileBaseSS::RenameDat(a, dir.file("b.dat")));
    EXPECT_EQ(dir.read("b.dat"), "A");
    EXPECT_EQ(names(), std::set<std::string>{"b.dat"});

    // Looked up without regard to case, the new name finds the file itself. This must neither
    // count as an occupied name nor as nothing to do, since the spelling on disk has to change.
    EXPECT_TRUE(TFileBaseSS::RenameDat(dir.file("b.dat"), dir.file("B.DAT"))) << "a change of letter case";
    EXPECT_EQ(names(), std::set<std::string>{"B.DAT"});
}

TEST_F(FileBase, RenameRefusals) {
    dir.write("a.dat", "A");
    fs::create_directory(dir.path() / "ordner");
    // Equal names are answered before the file is looked for, which is why this succeeds for a
    // file that does not exist, while the next line fails.
    EXPECT_TRUE(TFileBaseSS::RenameDat(dir.file("fehlt"), dir.file("fehlt"))) << "same name: nothing to do";
    EXPECT_FALSE(TFileBaseSS::RenameDat(dir.file("fehlt"), dir.file("x")));
    EXPECT_FALSE(TFileBaseSS::RenameDat(dir.file("a.dat"), ""));
    EXPECT_FALSE(TFileBaseSS::RenameDat("", dir.file("x")));
    // A folder is accepted neither as the destination nor, in the next line, as the source.
    EXPECT_FALSE(TFileBaseSS::RenameDat(dir.file("a.dat"), dir.file("ordner")));
    EXPECT_FALSE(TFileBaseSS::RenameDat(dir.file("ordner"), dir.file("o2")));
    EXPECT_FALSE(TFileBaseSS::RenameDat(dir.file("a.dat"), dir.file("a.dat/b")));
    EXPECT_EQ(names(), (std::set<std::string>{"a.dat", "ordner"}));
    EXPECT_EQ(dir.read("a.dat"), "A");
}

TEST_F(FileBase, EraseOnlyExistingFiles) {
    dir.write("a.dat", "A");
    fs::create_directory(dir.path() / "ordner");
    // The file is found although the case differs. The second call then fails because the file is
    // already gone.
    EXPECT_TRUE(TFileBaseSS::EraseDat(dir.file("A.DAT")));
    EXPECT_FALSE(TFileBaseSS::EraseDat(dir.file("a.dat")));
    EXPECT_FALSE(TFileBaseSS::EraseDat(dir.file("ordner")));
    EXPECT_FALSE(TFileBaseSS::EraseDat(""));
    EXPECT_EQ(names(), std::set<std::string>{"ordner"});
}

TEST_F(FileBase, ExistsAndSize) {
    dir.write("a.dat", "12345");
    fs::create_directory(dir.path() / "ordner");
    EXPECT_TRUE(TFileBaseSS::fileexists(dir.file("a.dat")));
    EXPECT_TRUE(TFileBaseSS::fileexists(dir.file("A.DAT")));
    EXPECT_FALSE(TFileBaseSS::fileexists(dir.file("ordner")));
    EXPECT_FALSE(TFileBaseSS::fileexists(""));
    EXPECT_TRUE(TFileBaseSS::directoryexists(dir.file("ordner")));
    EXPECT_FALSE(TFileBaseSS::directoryexists(dir.file("a.dat")));
    EXPECT_FALSE(TFileBaseSS::directoryexists(""));
    // The size is 0 for an absent file and for a folder too, so a caller cannot use it to tell
    // these from an empty file.
    EXPECT_EQ(TFileBaseSS::SizeDat(dir.file("a.dat")), 5);
    EXPECT_EQ(TFileBaseSS::SizeDat(dir.file("fehlt")), 0);
    EXPECT_EQ(TFileBaseSS::SizeDat(dir.file("ordner")), 0);
}

TEST_F(FileBase, FileAgeInLocalTime) {
    const std::string f = dir.write("a.dat", "x");
    // The structure counts years from 1900 and months from 0: 121 is 2021 and 3 is April. With
    // tm_isdst at -1 mktime works out summer time itself, so the expected text holds in whichever
    // time zone the test runs.
    struct tm lt {};
    lt.tm_year = 121;
    lt.tm_mon = 3;
    lt.tm_mday = 13;
    lt.tm_hour = 9;
    lt.tm_min = 5;
    lt.tm_sec = 31;
    lt.tm_isdst = -1;
    setMtime(f, std::mktime(&lt));
    EXPECT_EQ(TFileBaseSS::FileAge(f), "13.04.2021 09:05:31");
    // An absent file gives an empty text instead of a date.
    EXPECT_EQ(TFileBaseSS::FileAge(dir.file("fehlt")), "");
}

// ---- folders -------------------------------------------------------------------------

TEST_F(FileBase, MkDirMakesOneLevelAndReportsFailures) {
    EXPECT_TRUE(TFileBaseSS::MkDir(dir.file("neu")));
    EXPECT_TRUE(TFileBaseSS::MkDir(dir.file("neu"))) << "an existing folder is fine";
    EXPECT_TRUE(fs::is_directory(dir.path() / "neu"));
    EXPECT_FALSE(TFileBaseSS::MkDir(""));

    dir.write("datei", "x");
    // Three reasons for failure: the parent folder does not exist, the name belongs to a file, and
    // the parent is a file. The first one also shows that MkDir does not create parents as
    // ForceDirectories does.
    for (const std::string& bad : {dir.file("fehlt\\tiefer"), dir.file("datei"), dir.file("datei\\sub")}) {
        SCOPED_TRACE(bad);
        // Named as the user is shown a path: with "/" between its parts.
        zvtest::messages().expect(MessageKind::Error, false,
                                  "Verzeichnis konnte nicht erstellt werden.\r\n" + zv::paths::shown(bad));
        EXPECT_FALSE(TFileBaseSS::MkDir(bad));
    }
    EXPECT_FALSE(TFileBaseSS::CreateDir(dir.file("datei\\sub"))) << "CreateDir answers silently";
    EXPECT_TRUE(TFileBaseSS::CreateDir(dir.file("neu")));
}

TEST_F(FileBase, ForceDirectoriesMakesEveryLevel) {
    // Backslashes separate the levels on this platform too, and one at the end adds no further
    // level.
    EXPECT_TRUE(TFileBaseSS::ForceDirectories(dir.file("a\\b\\c\\")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
    EXPECT_FALSE(TFileBaseSS::ForceDirectories(""));

    dir.write("datei", "x");
    // Named as the user is shown a path: with "/" between its parts.
    const std::string bad = dir.file("datei\\b\\c");
    zvtest::messages().expect(MessageKind::Error, false,
                              "Verzeichnis konnte nicht erstellt werden.\r\n" + dir.path().string() + "/datei/b/c");
    // The second level cannot be made because datei is a file. The file itself must remain as it
    // was.
    EXPECT_FALSE(TFileBaseSS::ForceDirectories(bad));
    EXPECT_EQ(dir.read("datei"), "x");
}

TEST_F(FileBase, FolderMessageIsShownInEnglishWithTheBuiltInTable) {
    // Undoes the dummy table from SetUp, so that the English text is found.
    zv::texttable::setEntriesForTest({});
    dir.write("datei", "x");
    zvtest::messages().expect(MessageKind::Error, false, "Folder could not be created.\r\n");
    EXPECT_FALSE(TFileBaseSS::MkDir(dir.file("datei")));
}

TEST(FileBaseCurrentFolder, ChDirCreatesAndChangesAndGetDirReads) {
    // Changing the current folder affects the whole process, so this test stays outside the
    // fixture and asks TempDir to restore it.
    zvtest::TempDir dir(true); // restores the current folder afterwards
    // The second argument allows the folder to be created. With false, an absent folder is a plain
    // failure without a message.
    EXPECT_TRUE(TFileBaseSS::ChDir(dir.file("neu"), true));
    EXPECT_EQ(TFileBaseSS::GetDir(), dir.file("neu"));
    EXPECT_FALSE(TFileBaseSS::ChDir(dir.file("fehlt"), false));
    EXPECT_FALSE(TFileBaseSS::ChDir("", true));
    EXPECT_EQ(TFileBaseSS::GetDir(), dir.file("neu"));

    dir.write("datei", "x");
    // Outside the fixture the message text comes from the built-in table, so just the line end and
    // the path are compared.
    zvtest::messages().expect(MessageKind::Error, false, "\r\n" + dir.file("datei"));
    EXPECT_FALSE(TFileBaseSS::ChDir(dir.file("datei"), true));
    // A failed change leaves the current folder where it was.
    EXPECT_EQ(TFileBaseSS::GetDir(), dir.file("neu"));
}

TEST_F(FileBase, RemoveDirOnlyEmptyFolders) {
    fs::create_directories(dir.path() / "voll/sub");
    fs::create_directory(dir.path() / "leer");
    // The content of a folder is not deleted along with it; DelDirXP is the function for that.
    EXPECT_FALSE(TFileBaseSS::RemoveDir(dir.file("voll")));
    EXPECT_TRUE(TFileBaseSS::RemoveDir(dir.file("leer")));
    EXPECT_FALSE(TFileBaseSS::RemoveDir(""));
    EXPECT_EQ(names(), std::set<std::string>{"voll"});
}

// ---- directory search ----------------------------------------------------------------

TEST_F(FileBase, SearchMatchesPatternsInNameOrder) {
    dir.write("b.DAT", "12");
    dir.write("a.dat", "1");
    dir.write("c.ix", "");
    dir.write("ohnepunkt", "");
    dir.write(".versteckt.dat", "");
    // A folder whose name fits *.dat, so that the attribute and not the pattern decides whether it
    // is found.
    fs::create_directory(dir.path() / "ordner.dat");

    // Collects the names the way callers are meant to: FindFirst delivers the first hit, FindNext
    // the following ones, and a result other than 0 ends the loop.
    auto scan = [&](const std::string& pat, std::int32_t attr) {
        std::vector<std::string> found;
        TSearchRec sr;
        for (int r = TFileBaseSS::FindFirst(pat, attr, sr); r == 0; r = TFileBaseSS::FindNext(sr))
            found.push_back(sr.Name);
        // Asking again after the end still answers 18, the Windows code for no more files.
        EXPECT_EQ(TFileBaseSS::FindNext(sr), 18);
        TFileBaseSS::FindClose(sr);
        return found;
    };
    using V = std::vector<std::string>;
    // Attribute 0 leaves out folders and names that begin with a dot, which count as hidden. With
    // faAnyFile in the next line both are found.
    EXPECT_EQ(scan(dir.file("*.DAT"), 0), (V{"a.dat", "b.DAT"}));
    EXPECT_EQ(scan(dir.file("*.dat"), faAnyFile), (V{".versteckt.dat", "a.dat", "b.DAT", "ordner.dat"}));
    // The pattern *.* also matches a name without a dot, as on Windows.
    EXPECT_EQ(scan(dir.file("*.*"), 0), (V{"a.dat", "b.DAT", "c.ix", "ohnepunkt"}));
    // The question mark stands for one character, so ordner.dat does not fit although folders are
    // asked for. The attribute adds folders to the result and does not shut out normal files.
    EXPECT_EQ(scan(dir.file("?.*"), faDirectory), (V{"a.dat", "b.DAT", "c.ix"}));

    TSearchRec sr;
    ASSERT_EQ(TFileBaseSS::FindFirst(dir.file("B.dat"), 0, sr), 0);
    EXPECT_EQ(sr.Size, 2);
    EXPECT_EQ(sr.Attr & faDirectory, 0);
    EXPECT_NE(sr.Time, 0);
    // The codes differ: 2 means the folder holds no match, 3 that the folder itself does not
    // exist.
    EXPECT_EQ(TFileBaseSS::FindFirst(dir.file("*.xyz"), faAnyFile, sr), 2);
    EXPECT_EQ(TFileBaseSS::FindFirst(dir.file("fehlt\\*.*"), faAnyFile, sr), 3);
    TFileBaseSS::FindClose(sr);
}

TEST_F(FileBase, DeleteFilesByEndingAndRestoreTheSavedTable) {
    dir.write("A.IX", "");
    dir.write("B.ix", "");
    // Begins with the same letters as the ending to delete, but must stay because the whole ending
    // is compared.
    dir.write("C.IXX", "bleibt");
    dir.write("A.SAV", "gesichert");
    dir.write("A.DAT", "beschädigt");
    TFileBaseSS::LoescheDateien(dir.file(""), ".IX");
    EXPECT_EQ(names(), (std::set<std::string>{"A.DAT", "C.IXX"}));
    // After the deletion A.SAV has taken the place of A.DAT: the damaged content is replaced and
    // the name A.SAV is gone from the list.
    EXPECT_EQ(dir.read("A.DAT"), "gesichert");
    auto& p = zvtest::progress();
    ASSERT_EQ(p.opened.size(), 1u);
    // The maximum is the number of matching files, known before the first one is deleted. Each
    // step shows a full path and counts from 1.
    EXPECT_EQ(p.opened[0].max, 2);
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].line, dir.file("A.IX"));
    EXPECT_EQ(p.steps[1].position, 2);
}

TEST_F(FileBase, DeleteFilesWithoutMatchStopsBeforeTheRestore) {
    dir.write("A.SAV", "gesichert");
    TFileBaseSS::LoescheDateien(dir.file(""), ".IX");
    // Without a file to delete the function ends early, so A.SAV is not turned into A.DAT and no
    // window opens.
    EXPECT_EQ(names(), std::set<std::string>{"A.SAV"});
    EXPECT_TRUE(zvtest::progress().opened.empty());
}

TEST_F(FileBase, FolderSizeIsSixtyFourBit) {
    dir.write("a", std::string(100, 'x'));
    fs::create_directories(dir.path() / "sub/tiefer");
    dir.write("sub/b", std::string(20, 'x'));
    dir.write("sub/tiefer/c", std::string(3, 'x'));
    // Subfolders count at every depth: 100 + 20 + 3 = 123.
    EXPECT_EQ(TFileBaseSS::OrdnerGroesse(dir.file("")), 123);
    // A sparse file of 3 GiB takes no space but counts with its full size.
    const int fd = ::open((dir.path() / "sub/gross").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extends the file without writing data. The 3221225472 bytes are beyond the 2147483647 that
    // fit into a signed 32-bit number, so a narrower sum would come out wrong.
    ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
    ::close(fd);
    EXPECT_EQ(TFileBaseSS::OrdnerGroesse(dir.file("")), 123 + (3LL << 30));
    EXPECT_EQ(TFileBaseSS::OrdnerGroesse(dir.file("fehlt/")), 0);
}

TEST_F(FileBase, CountsAndPicksFilesByListedEndings) {
    dir.write("b.JPG", "");
    dir.write("a.jpeg", "");
    dir.write("c.txt", "");
    dir.write("d", "");
    // The endings stand in one text without separators and are compared without regard to case.
    // Both b.JPG and a.jpeg count; the text file and the name without an ending do not.
    EXPECT_EQ(TFileBaseSS::AnzDateienImOrdner(dir.file(""), ".JPG.JPEG.BMP"), 2);
    // The number counts from 1 in name order, so a.jpeg comes before b.JPG whatever order they
    // were created in. A number past the last match gives an empty text.
    EXPECT_EQ(TFileBaseSS::DateiImOrdner(dir.file(""), 1, ".jpg.jpeg"), "a.jpeg");
    EXPECT_EQ(TFileBaseSS::DateiImOrdner(dir.file(""), 2, ".jpg.jpeg"), "b.JPG");
    EXPECT_EQ(TFileBaseSS::DateiImOrdner(dir.file(""), 3, ".jpg.jpeg"), "");
    EXPECT_EQ(TFileBaseSS::AnzDateienImOrdner(dir.file("fehlt"), ".JPG"), 0);
}

// ---- path texts ----------------------------------------------------------------------

TEST(FileBasePaths, SplittingPaths) {
    struct Case {
        std::string in, name, dir, path, ohneLw, just;
    };
    const Case cases[] = {
        {"C:\\Daten\\a.txt", "a.txt", "C:\\Daten", "C:\\Daten\\", "\\Daten\\", "C:\\Daten"},
        {"C:\\a.txt", "a.txt", "C:\\", "C:\\", "\\", "C:\\"},
        {"D:daten", "daten", "D:", "D:", "", "D:"},
        {"a.txt", "a.txt", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"\\a.txt", "a.txt", "\\", "\\", "\\", "\\"},
        {"/home/log/x.adi", "x.adi", "/home/log", "/home/log/", "/home/log/", "/home/log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TFileBaseSS::ExtractFileName(c.in), c.name);
        EXPECT_EQ(TFileBaseSS::ExtractFileDir(c.in), c.dir);
        EXPECT_EQ(TFileBaseSS::ExtractFilePath(c.in), c.path);
        EXPECT_EQ(TFileBaseSS::ExtractFilePathOhneLW(c.in), c.ohneLw);
        EXPECT_EQ(TFileBaseSS::JustPathname(c.in), c.just);
    }
}

TEST(FileBasePaths, ExtensionsAndBackslashes) {
    // Starts with a value that none of the calls returns, so the check below shows that it was
    // written.
    std::uint16_t dot = 99;
    EXPECT_FALSE(TFileBaseSS::HasExtension("C:\\Version.2\\datei", dot));
    // The position of the last dot, counted from 1, is reported even if that dot belongs to a
    // folder and the answer is false. Callers must therefore go by the return value. A position of
    // 0 means there is no dot.
    EXPECT_EQ(dot, 11);
    EXPECT_FALSE(TFileBaseSS::HasExtension("/Version.2/datei", dot));
    EXPECT_FALSE(TFileBaseSS::HasExtension("datei", dot));
    EXPECT_EQ(dot, 0);
    EXPECT_TRUE(TFileBaseSS::HasExtension("log.adi", dot));
    EXPECT_EQ(dot, 4);

    // The extension comes without its dot and is cut to three characters, so jpeg turns into jpe.
    EXPECT_EQ(TFileBaseSS::JustExtension("bild.jpeg"), "jpe");
    EXPECT_EQ(TFileBaseSS::JustExtension("C:\\Version.2\\datei"), "");
    EXPECT_EQ(TFileBaseSS::changeextension("log.adi", ".txt"), "log.txt");
    // The dot in the folder name is not taken for an extension, so the new ending is appended
    // instead of replacing \log.
    EXPECT_EQ(TFileBaseSS::changeextension("C:\\v.2\\log", ".txt"), "C:\\v.2\\log.txt");

    EXPECT_EQ(TFileBaseSS::AddBackSlash("C:"), "C:");
    EXPECT_EQ(TFileBaseSS::AddBackSlash("C:\\Daten"), "C:\\Daten\\");
    EXPECT_EQ(TFileBaseSS::AddBackSlash("C:\\Daten\\"), "C:\\Daten\\");
    EXPECT_EQ(TFileBaseSS::AddBackSlash("/tmp/"), "/tmp/");
    EXPECT_EQ(TFileBaseSS::AddBackSlash(""), "");

    // The answer is true for paths that begin with a separator or a drive, not just for roots:
    // /home/log and D:daten count as well.
    EXPECT_TRUE(TFileBaseSS::IstRootDir("\\\\server\\share"));
    EXPECT_TRUE(TFileBaseSS::IstRootDir("D:daten"));
    EXPECT_TRUE(TFileBaseSS::IstRootDir("/home/log"));
    EXPECT_FALSE(TFileBaseSS::IstRootDir("daten\\sub"));
    EXPECT_FALSE(TFileBaseSS::IstRootDir(""));

    EXPECT_EQ(TFileBaseSS::GetNurDateiname("C:\\Log\\DL1ABC.ADI"), "DL1ABC");
    EXPECT_EQ(TFileBaseSS::GetNurDateiname("C:\\Log\\liste"), "liste");
    // Just the last extension is removed, here .txt.
    EXPECT_EQ(TFileBaseSS::GetNurDateiname("a.b.txt"), "a.b");
}

TEST(FileBasePaths, Disks) {
    EXPECT_GT(TFileBaseSS::DiskSize(0), 0);
    EXPECT_GE(TFileBaseSS::DiskFree(0), 0);
    EXPECT_LE(TFileBaseSS::DiskFree(3), TFileBaseSS::DiskSize(3));
    // Numbers beyond the 26 drive letters give -1, which a real size or free space cannot be.
    EXPECT_EQ(TFileBaseSS::DiskSize(27), -1);
    EXPECT_EQ(TFileBaseSS::DiskFree(200), -1);
}

// ---- copy, move and delete of files and folders --------------------------------------

TEST_F(FileBase, FileCopyOverwriteZeroReplacesSilently) {
    const std::string src = dir.write("a.txt", "neu");
    dir.write("b.txt", "alt");
    // The last argument 0 replaces an existing file without a question, and the empty caption
    // means that no progress window opens.
    EXPECT_TRUE(TFileBaseSS::CopyFileXP(src, dir.file("b.txt"), "", 0));
    EXPECT_EQ(dir.read("b.txt"), "neu");
    EXPECT_TRUE(zvtest::progress().opened.empty());
}

TEST_F(FileBase, FileCopyOtherwiseAsksBeforeReplacing) {
    const std::string src = dir.write("a.txt", "neu");
    dir.write("b.txt", "alt");
    zvtest::messages().expect(MessageKind::Question, false, "Die Datei ist bereits vorhanden.");
    // With 1 the user is asked first. Declining makes the call return false and leaves the old
    // file alone.
    EXPECT_FALSE(TFileBaseSS::CopyFileXP(src, dir.file("b.txt"), "", 1));
    EXPECT_EQ(dir.read("b.txt"), "alt");
    zvtest::messages().expect(MessageKind::Question, true, dir.file("b.txt"));
    EXPECT_TRUE(TFileBaseSS::CopyFileXP(src, dir.file("b.txt"), "Kopiere", 1));
    EXPECT_EQ(dir.read("b.txt"), "neu");
    // One window for two calls: the declined call had no caption, the confirmed one passes its
    // caption on to the window.
    ASSERT_EQ(zvtest::progress().opened.size(), 1u);
    EXPECT_EQ(zvtest::progress().opened[0].caption, "Kopiere");
}

TEST_F(FileBase, FileCopyAndMoveIntoFolders) {
    const std::string src = dir.write("a.txt", "A");
    fs::create_directory(dir.path() / "ziel");
    // If the destination is an existing folder, the source's file name is added to it. Kopiere
    // refuses such a destination.
    EXPECT_TRUE(TFileBaseSS::CopyFileXP(src, dir.file("ziel"), "", 1)) << "into an existing folder";
    EXPECT_EQ(dir.read("ziel/a.txt"), "A");
    EXPECT_TRUE(TFileBaseSS::MoveFileXP(src, dir.file("VOOLD\\a.txt"), "", 1)) << "a missing folder is made";
    EXPECT_EQ(dir.read("VOOLD/a.txt"), "A");
    EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
    EXPECT_FALSE(TFileBaseSS::MoveFileXP(dir.file("ziel"), dir.file("z2"), "", 0)) << "a folder is no file";
    EXPECT_FALSE(TFileBaseSS::CopyFileXP(dir.file("fehlt"), dir.file("z2"), "", 0));
    EXPECT_FALSE(TFileBaseSS::CopyFileXP("", dir.file("z2"), "", 0));
    // The refused calls created nothing under z2, and a.txt has left its old place through the
    // move.
    EXPECT_EQ(names(), (std::set<std::string>{"ziel", "VOOLD"}));
}

TEST_F(FileBase, FileMoveDeclinedKeepsBoth) {
    const std::string src = dir.write("a.txt", "neu");
    dir.write("b.txt", "alt");
    // No text is given, so the wording of the question is not compared here. The value 2 asks just
    // as 1 does.
    zvtest::messages().expect(MessageKind::Question, false);
    EXPECT_FALSE(TFileBaseSS::MoveFileXP(src, dir.file("b.txt"), "", 2));
    EXPECT_EQ(dir.read("a.txt"), "neu");
    EXPECT_EQ(dir.read("b.txt"), "alt");
}

// Adds a small tree q with two files at the top and one in a subfolder. The base SetUp has to run
// too, or the message table would not be set.
struct FolderTree : FileBase {
    void SetUp() override {
        FileBase::SetUp();
        fs::create_directories(dir.path() / "q/sub");
        dir.write("q/a.dat", "A");
        dir.write("q/b.txt", "B");
        dir.write("q/sub/c.dat", "C");
    }
};

TEST_F(FolderTree, CopyWholeTreeOrTopFiles) {
    // The third argument decides whether subfolders are included. The destination folder is
    // created when it does not exist.
    EXPECT_TRUE(TFileBaseSS::CopyDirXP(dir.file("q"), dir.file("ganz"), true, 0));
    EXPECT_EQ(dir.read("ganz/sub/c.dat"), "C");
    EXPECT_EQ(names("ganz"), (std::set<std::string>{"a.dat", "b.txt", "sub"}));

    // A separator at the end of the source changes nothing. Without subfolders, sub is not even
    // created as an empty folder.
    EXPECT_TRUE(TFileBaseSS::CopyDirXP(dir.file("q\\"), dir.file("flach"), false, 0));
    EXPECT_EQ(names("flach"), (std::set<std::string>{"a.dat", "b.txt"}));

    // A last part with wildcards selects files by name, without regard to case.
    EXPECT_TRUE(TFileBaseSS::CopyDirXP(dir.file("q\\*.DAT"), dir.file("muster"), false, 0));
    EXPECT_EQ(names("muster"), std::set<std::string>{"a.dat"});
    EXPECT_EQ(names("q"), (std::set<std::string>{"a.dat", "b.txt", "sub"})) << "the source stays";
}

TEST_F(FolderTree, CopyAsksPerExistingFile) {
    fs::create_directory(dir.path() / "z");
    dir.write("z/a.dat", "alt");
    dir.write("z/b.txt", "alt");
    zvtest::messages().expect(MessageKind::Question, true, "a.dat");
    zvtest::messages().expect(MessageKind::Question, false, "b.txt");
    // A declined file makes the result false but does not end the copy: sub/c.dat is still copied
    // afterwards.
    EXPECT_FALSE(TFileBaseSS::CopyDirXP(dir.file("q"), dir.file("z"), true, 1)) << "one file was declined";
    EXPECT_EQ(dir.read("z/a.dat"), "A");
    EXPECT_EQ(dir.read("z/b.txt"), "alt");
    EXPECT_EQ(dir.read("z/sub/c.dat"), "C");
}

TEST_F(FolderTree, MoveWholeTreeAndMerge) {
    // The parent folder neu does not exist yet and is created on the way.
    EXPECT_TRUE(TFileBaseSS::MoveDirXP(dir.file("q"), dir.file("neu/q2"), true, 0));
    EXPECT_FALSE(fs::exists(dir.path() / "q"));
    EXPECT_EQ(dir.read("neu/q2/sub/c.dat"), "C");

    fs::create_directories(dir.path() / "m/sub");
    dir.write("m/sub/c.dat", "alt");
    dir.write("m/eigen", "E");
    // The destination already exists, so the trees are merged: c.dat is replaced, eigen stays
    // because the source has no such name, and the emptied source folder is removed.
    EXPECT_TRUE(TFileBaseSS::MoveDirXP(dir.file("neu/q2"), dir.file("m"), true, 0));
    EXPECT_FALSE(fs::exists(dir.path() / "neu/q2"));
    EXPECT_EQ(names("m"), (std::set<std::string>{"a.dat", "b.txt", "sub", "eigen"}));
    EXPECT_EQ(dir.read("m/sub/c.dat"), "C");
}

TEST_F(FolderTree, MoveTopFilesOnly) {
    EXPECT_TRUE(TFileBaseSS::MoveDirXP(dir.file("q"), dir.file("f"), false, 0));
    EXPECT_EQ(names("f"), (std::set<std::string>{"a.dat", "b.txt"}));
    // The source folder remains because sub was not part of the move.
    EXPECT_EQ(names("q"), std::set<std::string>{"sub"});
}

TEST_F(FolderTree, FolderTransferRefusals) {
    dir.write("datei", "x");
    // A destination inside the source would be copied again as part of the source, so this is
    // refused before a folder is created.
    EXPECT_FALSE(TFileBaseSS::CopyDirXP(dir.file("q"), dir.file("q/sub/innen"), true, 0)) << "into itself";
    EXPECT_FALSE(TFileBaseSS::MoveDirXP(dir.file("q"), dir.file("q"), true, 0));
    EXPECT_FALSE(TFileBaseSS::CopyDirXP(dir.file("fehlt"), dir.file("z"), true, 0));
    EXPECT_FALSE(TFileBaseSS::CopyDirXP(dir.file("q"), dir.file("datei"), true, 0));
    EXPECT_FALSE(TFileBaseSS::CopyDirXP(dir.file("datei"), dir.file("z"), true, 0));
    EXPECT_FALSE(TFileBaseSS::CopyDirXP("", dir.file("z"), true, 0));
    EXPECT_EQ(names(), (std::set<std::string>{"q", "datei"}));
    EXPECT_EQ(names("q/sub"), std::set<std::string>{"c.dat"});
}

TEST_F(FolderTree, RenameFolder) {
    fs::create_directory(dir.path() / "belegt");
    // An existing destination is refused instead of replaced or merged. MoveDirXP is the function
    // that merges.
    EXPECT_FALSE(TFileBaseSS::RenameDirXP(dir.file("q"), dir.file("belegt")));
    EXPECT_FALSE(TFileBaseSS::RenameDirXP(dir.file("fehlt"), dir.file("x")));
    EXPECT_FALSE(TFileBaseSS::RenameDirXP(dir.file("q/a.dat"), dir.file("x")));
    EXPECT_TRUE(TFileBaseSS::RenameDirXP(dir.file("q"), dir.file("r")));
    // As with files, a change of letter case alone is carried out and not mistaken for an occupied
    // name.
    EXPECT_TRUE(TFileBaseSS::RenameDirXP(dir.file("r"), dir.file("R")));
    EXPECT_EQ(names(), (std::set<std::string>{"R", "belegt"}));
    EXPECT_EQ(dir.read("R/sub/c.dat"), "C");
}

TEST_F(FolderTree, DeleteFolderStillOrAsked) {
    // With false the user is asked first, and a refusal leaves the tree untouched.
    zvtest::messages().expect(MessageKind::Question, false, dir.file("q"));
    EXPECT_FALSE(TFileBaseSS::DelDirXP(dir.file("q"), false));
    EXPECT_TRUE(fs::exists(dir.path() / "q/sub/c.dat"));

    // With a pattern just the matching files go. The folder q, the other file and the subfolder
    // stay.
    EXPECT_TRUE(TFileBaseSS::DelDirXP(dir.file("q\\*.dat"), true));
    EXPECT_EQ(names("q"), (std::set<std::string>{"b.txt", "sub"}));

    zvtest::messages().expect(MessageKind::Question, true, "endgültig");
    EXPECT_TRUE(TFileBaseSS::DelDirXP(dir.file("q"), false));
    EXPECT_TRUE(names().empty());

    EXPECT_FALSE(TFileBaseSS::DelDirXP(dir.file("q"), true));
    EXPECT_FALSE(TFileBaseSS::DelDirXP("", true));
    // A root is refused in both notations, even when no question is to be asked.
    EXPECT_FALSE(TFileBaseSS::DelDirXP("/", true));
    EXPECT_FALSE(TFileBaseSS::DelDirXP("C:\\", true));
    dir.write("datei", "x");
    EXPECT_FALSE(TFileBaseSS::DelDirXP(dir.file("datei"), true));
    EXPECT_EQ(names(), std::set<std::string>{"datei"});
}

// ---- dialogs -------------------------------------------------------------------------

TEST_F(FileBase, FileDialogPassesItsSettingsAndKeepsTheNameOnCancel) {
    std::string name = "vorschlag.adi";
    // An empty optional plays the user's cancel. The name passed in must then keep its value.
    zvtest::fileDialogs().expectFile(std::nullopt);
    EXPECT_FALSE(TFileBaseSS::OpenSaveFileDialog(".adi", "ADIF|*.adi", "/daten", "Export", name, false));
    EXPECT_EQ(name, "vorschlag.adi");
    const auto& r = zvtest::fileDialogs().seenFiles.at(0);
    EXPECT_FALSE(r.open);
    // The dot in front of the extension is removed before it reaches the dialog.
    EXPECT_EQ(r.defaultExt, "adi");
    EXPECT_EQ(r.filter, "ADIF|*.adi");
    EXPECT_EQ(r.initialDir, "/daten");
    EXPECT_EQ(r.title, "Export");
    EXPECT_EQ(r.fileName, "vorschlag.adi");

    zvtest::fileDialogs().expectFile("/daten/gewaehlt.adi");
    // The last argument selects the open dialog, and the chosen path now overwrites the variable.
    EXPECT_TRUE(TFileBaseSS::OpenSaveFileDialog("", "", "", "", name, true));
    EXPECT_EQ(name, "/daten/gewaehlt.adi");
}

TEST_F(FileBase, DialogSettingsFillEmptyArguments) {
    TDateiDialog d;
    d.FileName = "alt.txt";
    d.DefaultExt = "txt";
    d.Title = "Titel";
    zvtest::fileDialogs().expectFile(std::nullopt);
    // Empty arguments fall back on the title and extension stored in the settings. The call
    // further down passes its own values, and those take precedence.
    EXPECT_FALSE(TFileBaseSS::SaveFileOrSaveDialog(d, "", ""));
    EXPECT_EQ(d.FileName, "alt.txt");
    const auto& r = zvtest::fileDialogs().seenFiles.at(0);
    EXPECT_EQ(r.title, "Titel");
    EXPECT_EQ(r.defaultExt, "txt");

    zvtest::fileDialogs().expectFile("neu.csv");
    EXPECT_TRUE(TFileBaseSS::OpenFileOrOpenDialog(d, "Frage", "csv"));
    EXPECT_EQ(d.FileName, "neu.csv");
    EXPECT_EQ(zvtest::fileDialogs().seenFiles.at(1).title, "Frage");
    EXPECT_EQ(zvtest::fileDialogs().seenFiles.at(1).defaultExt, "csv");
}

TEST_F(FileBase, OpenDialogSplitsTheChoiceAndChecksTheExpectedName) {
    std::string nurDir = "x", nurName = "y";
    zvtest::fileDialogs().expectFile("C:\\Daten\\cty.dat");
    // The expected name CTY accepts cty.dat: neither the letter case nor the absent extension
    // leads to a message.
    EXPECT_EQ(TFileBaseSS::HoleDateinameDlg("Datei?", "C:\\Daten", "*.dat", "CTY", nurDir, nurName),
              "C:\\Daten\\cty.dat");
    EXPECT_EQ(nurDir, "C:\\Daten");
    EXPECT_EQ(nurName, "cty.dat");
    EXPECT_EQ(zvtest::fileDialogs().seenFiles.at(0).initialDir, "C:\\Daten");
    EXPECT_TRUE(zvtest::fileDialogs().seenFiles.at(0).open);

    zvtest::fileDialogs().expectFile("C:\\Daten\\andere.dat");
    zvtest::messages().expect(MessageKind::Error, false, "Datei nicht gefunden: cty.dat");
    // A choice other than the expected file is reported, but it is still returned and split into
    // its parts.
    EXPECT_EQ(TFileBaseSS::HoleDateinameDlg("", "", "", "cty.dat", nurDir, nurName), "C:\\Daten\\andere.dat");
    EXPECT_EQ(nurName, "andere.dat");

    zvtest::fileDialogs().expectFile(std::nullopt);
    EXPECT_EQ(TFileBaseSS::HoleDateinameDlg("", "", "", "", nurDir, nurName), "");
    // A cancel clears both outputs, so no parts of the previous choice remain.
    EXPECT_EQ(nurDir, "");
    EXPECT_EQ(nurName, "");
}

// A name typed without an extension gets the default one; one typed with its own keeps it
// (a dot in a folder's name is no extension of the file's).
TEST_F(FileBase, SaveDialogAppendsTheEndingWhenMissing) {
    const std::string d = dir.file("");
    // In log.cbr.txt the wanted ending stands in the middle. What counts is that some extension is
    // there, so nothing is appended.
    const std::pair<std::string, std::string> cases[] = {
        {d + "log", d + "log.cbr"}, {d + "LOG.CBR", d + "LOG.CBR"}, {d + "log.txt", d + "log.txt"},
        {d + "log.cbr.txt", d + "log.cbr.txt"}, {d + "v1.0\\log", d + "v1.0\\log.cbr"}};
    for (const auto& [typed, expected] : cases) {
        zvtest::fileDialogs().expectFile(typed);
        EXPECT_EQ(TFileBaseSS::SaveDateinameDlg("", d, "", "", "cbr"), expected);
    }
    const auto& r = zvtest::fileDialogs().seenFiles.at(0);
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.defaultExt, "cbr");
    EXPECT_EQ(r.initialDir, d);

    zvtest::fileDialogs().expectFile(std::nullopt);
    EXPECT_EQ(TFileBaseSS::SaveDateinameDlg("Speichern", dir.file("fehlt"), "log.cbr", "", "cbr"), "");
    // The loop used the dialogs 0 to 4, so this one has the index 5, the number of cases.
    const auto& r2 = zvtest::fileDialogs().seenFiles.at(std::size(cases));
    EXPECT_EQ(r2.initialDir, "") << "a missing folder is not proposed";
    EXPECT_EQ(r2.fileName, "log.cbr");

    zvtest::fileDialogs().expectFile(std::nullopt);
    TFileBaseSS::SaveDateinameDlg("", dir.file("sub"), "log.cbr", "", "");
    zvtest::fileDialogs().expectFile(std::nullopt);
    fs::create_directory(dir.path() / "sub");
    TFileBaseSS::SaveDateinameDlg("", dir.file("sub"), "log.cbr", "", "");
    // The two calls with sub have the indexes 6 and 7. This is the second, made after the folder
    // was created, so the proposed name includes the folder; with an absent folder the plain name
    // is proposed, as checked above.
    EXPECT_EQ(zvtest::fileDialogs().seenFiles.at(std::size(cases) + 2).fileName, dir.file("sub") + "\\log.cbr");
}

TEST(FileBaseFolderDialog, SelectDirectoryKeepsTheCurrentFolder) {
    zvtest::TempDir dir(true);
    const std::string vorher = TFileBaseSS::GetDir();
    std::string neudir = dir.file("fehlt");
    zvtest::fileDialogs().expectFolder(dir.file(""));
    EXPECT_TRUE(TFileBaseSS::SelectDirectory("nicht gezeigt", neudir));
    EXPECT_EQ(neudir, dir.file(""));
    const auto& r = zvtest::fileDialogs().seenFolders.at(0);
    EXPECT_EQ(r.directory, "") << "a missing start folder is cleared";
    EXPECT_FALSE(r.editBox);
    EXPECT_FALSE(r.showFiles);
    EXPECT_TRUE(r.allowCreateDirs);
    // The choice is returned through the variable alone; the process stays in its folder.
    EXPECT_EQ(TFileBaseSS::GetDir(), vorher);

    std::string start = dir.file("");
    zvtest::fileDialogs().expectFolder(std::nullopt);
    // The three flags stand for the edit box, the display of files and the permission to create
    // folders, in this order. SelectDirectory passes false, false and true.
    EXPECT_FALSE(TFileBaseSS::AdvSelectDirectory("Wahl", "/", start, true, true, false));
    EXPECT_EQ(start, dir.file(""));
    const auto& r2 = zvtest::fileDialogs().seenFolders.at(1);
    EXPECT_EQ(r2.directory, dir.file(""));
    EXPECT_EQ(r2.caption, "Wahl");
    EXPECT_EQ(r2.root, "/");
    EXPECT_TRUE(r2.editBox && r2.showFiles && !r2.allowCreateDirs);
}

// ---- opening documents ---------------------------------------------------------------

TEST_F(FileBase, OpensOnlyDocumentsAndWebAddresses) {
    const std::string doc = dir.write("bericht.pdf", "%PDF");
    dir.write("start.sh", "#!/bin/sh\n");
    dir.write("SETUP.EXE", "MZ");
    dir.write("app.desktop", "[Desktop Entry]");
    dir.write("tool.Py", "");
    // The name looks like a document, but the execute permission set in the next line makes it a
    // program and leads to its refusal.
    const std::string ausfuehrbar = dir.write("getarnt.pdf", "#!/bin/sh\n");
    fs::permissions(zv::paths::toFs(ausfuehrbar), fs::perms::owner_exec, fs::perm_options::add);
    // The link is called .pdf but leads to a script, so the file it points to has to be judged,
    // not the name of the link.
    fs::create_symlink(dir.path() / "start.sh", dir.path() / "link.pdf");
    fs::create_directory(dir.path() / "ordner.pdf");

    // Besides programs and scripts the list holds a folder, an absent file, an empty text,
    // addresses of other kinds, an http address with one slash and a text of two lines.
    for (const std::string& refused :
         {dir.file("start.sh"), dir.file("SETUP.EXE"), dir.file("app.desktop"), dir.file("tool.Py"), ausfuehrbar,
          dir.file("link.pdf"), dir.file("ordner.pdf"), dir.file("fehlt.pdf"), std::string(),
          std::string("javascript:alert(1)"), std::string("file:///etc/passwd"), std::string("ftp://host/x"),
          std::string("http:/kaputt"), doc + "\nzweite Zeile"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(TFileBaseSS::MimeAusfuehren(refused));
    }
    // The return value alone would not show whether something had been started, so the recorder
    // must have received nothing.
    EXPECT_TRUE(zvtest::shell().documents.empty());
    EXPECT_TRUE(zvtest::shell().urls.empty());

    EXPECT_TRUE(TFileBaseSS::MimeAusfuehren(dir.file("BERICHT.PDF")));
    // The shell gets the name as it is spelled on disk, not as the caller typed it.
    EXPECT_EQ(zvtest::shell().documents, std::vector<std::string>{doc});
    // The kind of address is recognised in capital letters too, and mailto works without slashes.
    for (const char* url : {"http://www.example.org", "HTTPS://example.org/x?a=1", "mailto:dl1abc@example.org"})
        EXPECT_TRUE(TFileBaseSS::MimeAusfuehren(url)) << url;
    EXPECT_EQ(zvtest::shell().urls.size(), 3u);

    zvtest::shell().result = false;
    EXPECT_FALSE(TFileBaseSS::MimeAusfuehren(doc)) << "the shell's failure is passed on";
}
