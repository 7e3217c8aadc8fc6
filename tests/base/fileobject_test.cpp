/*
 * Drives TFileSS through its four modes (text, list, block and stream) on real files, and compares
 * return values and the exact bytes left on disk. Text writes can be seen on disk while the object
 * is still open, whereas a list keeps its lines in memory until it is closed or destroyed, so the
 * point at which a test looks at the disk matters. Many calls answer differently by mode, among
 * them reset, seek, Ende and closeAs. Literals with umlauts are expected to compile to
 * Windows-1252 bytes.
 */
#include "base/fileobject.h"
#include "platform/atomicfile.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so files from one test are not seen by another.
// exists() and mtime() join the name to the directory themselves, so they look for exactly the
// spelling given.
struct FileObject : testing::Test {
    zvtest::TempDir dir;
    std::string name(const std::string& n) const { return dir.file(n); }
    bool exists(const std::string& n) const { return fs::exists(dir.path() / n); }
    fs::file_time_type mtime(const std::string& n) const { return fs::last_write_time(dir.path() / n); }
};

} // namespace

// ---- text mode ------------------------------------------------------------------------

TEST_F(FileObject, TextOpenOfAMissingFileFailsAppendCreatesIt) {
    // With both flags false, open() needs an existing file; the tests that pass true as the third
    // argument get a new one from open().
    TFileSS f(name("neu.txt"), eFileText, false, false, 1);
    EXPECT_FALSE(f.open());
    EXPECT_FALSE(f.isOpen());
    EXPECT_TRUE(f.close()); // closing a closed object does nothing
    EXPECT_TRUE(f.open_append());
    EXPECT_TRUE(f.SetLn("eins"));
    f.close();
    EXPECT_TRUE(f.open_append());
    // An empty string still writes its line break, which gives the blank line between "eins" and
    // "zwei".
    EXPECT_TRUE(f.SetLn(""));
    EXPECT_TRUE(f.SetLn("zwei"));
    f.close();
    EXPECT_EQ(dir.read("neu.txt"), "eins\r\n\r\nzwei\r\n");
}

TEST_F(FileObject, TextNoBreakJoinsTwoWritesOnOneLine) {
    TFileSS f(name("a.txt"), eFileText, true, false, 1);
    ASSERT_TRUE(f.open());
    // The third argument true leaves out the CR LF, so the next SetLn goes on in the same line.
    EXPECT_TRUE(f.SetLn("Öl ", -1, true));
    EXPECT_EQ(dir.read("a.txt"), "\xD6l "); // flushed at once
    EXPECT_TRUE(f.SetLn("und Wasser"));
    EXPECT_FALSE(f.GetLn(-1, false).size()); // written, not read
    f.close();
    EXPECT_EQ(dir.read("a.txt"), "\xD6l und Wasser\r\n");
}

TEST_F(FileObject, TextReadsEveryLineEndAndStopsAtTheEnd) {
    // CR LF, a lone LF and a lone CR each end one line, and the last line needs no break. Were CR
    // LF taken as two breaks, an empty string would turn up between "a" and "b".
    dir.write("r.txt", "a\r\nb\nc\rd");
    TFileSS f(name("r.txt"), eFileText, false, true, 1);
    ASSERT_TRUE(f.open());
    EXPECT_FALSE(f.SetLn("x")); // opened for reading
    std::vector<std::string> lines;
    std::string s;
    while (!f.Ende()) {
        // ASSERT leaves the test on a failed read; with EXPECT, an Ende() that stayed false would
        // keep the loop running forever.
        ASSERT_TRUE(f.GetLn(s));
        lines.push_back(s);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(f.GetLn(s)); // past the end: no endless empty lines
    EXPECT_TRUE(f.reset());
    EXPECT_EQ(f.GetLn(-1, false), "a");
}

TEST_F(FileObject, TextUtf8LinesAreDecodedOnlyWhenAskedAndValid) {
    // The literals are split before "e" because e is a hex digit and would otherwise be read as
    // part of the \x escape.
    dir.write("u.txt", "Gr\xC3\xBC\xC3\x9F" "e\r\nGr\xFC\xDF" "e\r\nplain\r\n");
    TFileSS f(name("u.txt"), eFileText, false, true, 1);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.GetLn(-1, true), "Grüße");
    EXPECT_EQ(f.GetLn(-1, true), "Grüße"); // already Windows-1252: kept
    EXPECT_EQ(f.GetLn(-1, true), "plain");
    // Decoding is chosen per call: after the rewind the same first line comes back as its raw
    // UTF-8 bytes.
    f.reset();
    EXPECT_EQ(f.GetLn(-1, false), "Gr\xC3\xBC\xC3\x9F" "e");
}

// ---- list mode ------------------------------------------------------------------------

TEST_F(FileObject, ListOnAMissingFileIsCreatedWhenLinesWereAdded) {
    {
        TFileSS f(name("liste.txt"), eFileListe, false, false, 1);
        // Unlike text mode, a list opens on a missing file and starts empty.
        ASSERT_TRUE(f.open());
        EXPECT_TRUE(f.Ende());
        EXPECT_TRUE(f.SetLn("eins", -1, false));
        EXPECT_TRUE(f.SetLn("zwei", -1, false));
        // Index -1 appends and an existing index replaces. With two lines held, index 1 turns
        // "zwei" into "ZWEI", while index 5 is refused and adds nothing.
        EXPECT_TRUE(f.SetLn("ZWEI", 1, false));
        EXPECT_FALSE(f.SetLn("drei", 5, false));
        EXPECT_FALSE(exists("liste.txt"));
    } // destroyed: written back
    EXPECT_EQ(dir.read("liste.txt"), "eins\r\nZWEI\r\n");
}

TEST_F(FileObject, ListReadsLineByLineThenStops) {
    dir.write("l.txt", "erste\nzweite\n");
    TFileSS f(name("l.txt"), eFileListe, false, true, 1);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.GetLn(-1, false), "erste");
    std::string s = "x";
    EXPECT_TRUE(f.GetLn(s, -1, false));
    EXPECT_EQ(s, "zweite");
    EXPECT_TRUE(f.Ende());
    // The form that returns a string gives "" at the end, just as it would for a blank line; only
    // the bool form tells the two apart.
    EXPECT_EQ(f.GetLn(-1, false), "");
    EXPECT_FALSE(f.GetLn(s, -1, false));
    EXPECT_EQ(f.GetLn(0, false), "erste"); // an index moves the cursor
    EXPECT_EQ(f.GetLn(-1, false), "zweite");
    EXPECT_FALSE(f.reset()); // rewinds, and answers false
    EXPECT_EQ(f.GetLn(-1, false), "erste");
}

TEST_F(FileObject, ListIsWrittenBackOnlyWhenChangedOrAsked) {
    // LF line ends and no final break: any write-back would show as CR LF.
    const std::string original = "a\nb";
    dir.write("w.txt", original);
    const auto before = mtime("w.txt");
    {
        TFileSS f(name("w.txt"), eFileListe, false, false, 1);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.GetLn(-1, false), "a");
        f.close();
        // Left open on purpose, so that the destructor is tested as well as the explicit close().
        ASSERT_TRUE(f.open());
    } // opened only to read, twice: untouched
    EXPECT_EQ(dir.read("w.txt"), original);
    EXPECT_EQ(mtime("w.txt"), before);

    TFileSS asked(name("w.txt"), eFileListe, false, false, 1);
    ASSERT_TRUE(asked.open());
    EXPECT_TRUE(asked.close(true));
    EXPECT_EQ(dir.read("w.txt"), "a\r\nb\r\n");

    // Starts from the CR LF file that the forced close above has just written.
    TFileSS changed(name("w.txt"), eFileListe, false, false, 1);
    ASSERT_TRUE(changed.open());
    changed.SetLn("B", 1, false);
    EXPECT_TRUE(changed.close());
    EXPECT_EQ(dir.read("w.txt"), "a\r\nB\r\n");
}

// A list that cannot be written back (a full disk) leaves the file as it was.
TEST_F(FileObject, AListThatCannotBeWrittenLeavesTheOldFile) {
    dir.write("voll.txt", "a\r\nb\r\n");
    TFileSS f(name("voll.txt"), eFileListe, false, false, 1);
    ASSERT_TRUE(f.open());
    f.SetLn("neu", 0, false);
    f.SetLn("und mehr", -1, false);
    // Stands in for the write call and fails as a full disk would, with -1 and ENOSPC. The
    // replacement outlives the object, so it must be taken out again below; the check in between
    // is an EXPECT so that this line is always reached.
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    EXPECT_FALSE(f.close());
    zv::files::setWriteFunction(nullptr);
    EXPECT_EQ(dir.read("voll.txt"), "a\r\nb\r\n");
    // A count of one shows that the failed write left no temporary file beside the old one.
    std::size_t dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++dateien;
    EXPECT_EQ(dateien, 1u);
}

TEST_F(FileObject, ListKeepsTheEncodingOfItsByteOrderMark) {
    dir.write("bom.txt", "\xEF\xBB\xBF" "K\xC3\xB6ln\r\n");
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end: 2 bytes of mark plus 4 characters of 2 bytes make 10.
    dir.write("utf16.txt", std::string("\xFF\xFE" "a\0\xE4\0\r\0\n\0", 10));
    TFileSS f(name("bom.txt"), eFileListe, false, false, 1);
    ASSERT_TRUE(f.open());
    // The byte order mark alone causes the decoding here, since the decode argument is false.
    EXPECT_EQ(f.GetLn(0, false), "Köln");
    f.SetLn("Zürich", -1, false);
    f.close();
    EXPECT_EQ(dir.read("bom.txt"), "\xEF\xBB\xBF" "K\xC3\xB6ln\r\nZ\xC3\xBCrich\r\n");
    TFileSS g(name("utf16.txt"), eFileListe, false, true, 1);
    ASSERT_TRUE(g.open());
    EXPECT_EQ(g.GetLn(0, false), "aä");
}

TEST_F(FileObject, ListCloseAsWritesTheNewFileAndLeavesTheOld) {
    dir.write("alt.txt", "x\r\n");
    TFileSS f(name("alt.txt"), eFileListe, false, false, 1);
    EXPECT_FALSE(f.closeAs(name("neu.txt"))); // not open
    ASSERT_TRUE(f.open());
    f.SetLn("y", -1, false);
    EXPECT_TRUE(f.closeAs(name("neu.txt")));
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(dir.read("alt.txt"), "x\r\n");
    EXPECT_EQ(dir.read("neu.txt"), "x\r\ny\r\n");
    // After closeAs a list keeps its old name and its old file. A stream renames the file and
    // takes the new name; text mode moves the file but keeps the old name.
    EXPECT_EQ(f.GetFileName(), name("alt.txt"));
}

// ---- blocks and streams ---------------------------------------------------------------

TEST_F(FileObject, BlocksReadWriteAndSeek) {
    TFileSS w(name("b.bin"), eFileFile, true, false, 1);
    EXPECT_TRUE(w.SetBuf("0123456789", 10)); // opens on demand
    // Writing 2 bytes at offset 4 replaces "45" and leaves the position at 6, so the read that
    // follows without a seek returns the 4 bytes "6789". A short read still counts as success;
    // only a read of nothing returns false.
    EXPECT_TRUE(w.seek(4));
    EXPECT_TRUE(w.SetBuf("ab", 2));
    EXPECT_TRUE(w.Ende() == false);
    char buf[16] = {};
    std::int64_t nread = 0;
    EXPECT_TRUE(w.GetBuf(buf, 16, nread)); // after a write
    EXPECT_EQ(std::string(buf, static_cast<size_t>(nread)), "6789");
    EXPECT_TRUE(w.Ende());
    EXPECT_FALSE(w.GetBuf(buf, 16, nread));
    EXPECT_EQ(nread, 0);
    EXPECT_FALSE(w.GetLn(-1, false).size());
    w.close();
    EXPECT_EQ(dir.read("b.bin"), "0123ab6789");

    TFileSS r(name("b.bin"), eFileFile, false, true, 1);
    EXPECT_FALSE(r.SetBuf("x", 1));
    // seek() does not open the file on demand, as SetBuf does above.
    EXPECT_FALSE(r.seek(8)); // closed
    ASSERT_TRUE(r.open());
    EXPECT_TRUE(r.seek(8));
    EXPECT_TRUE(r.GetBuf(buf, 16, nread));
    EXPECT_EQ(nread, 2);
    EXPECT_FALSE(r.Ende()); // read-only blocks never report the end
    EXPECT_EQ(r.size(), 10);

    TFileSS missing(name("fehlt.bin"), eFileFile, false, true, 1);
    EXPECT_FALSE(missing.GetBuf(buf, 1));
    EXPECT_FALSE(missing.isOpen());
}

TEST_F(FileObject, StreamEndsOneBeforeTheLastByte) {
    dir.write("s.bin", "0123456789");
    TFileSS f(name("s.bin"), eFileStream, false, true, 1);
    ASSERT_TRUE(f.open());
    // With 10 bytes the last offset is 9, and Ende() is already true there although that byte is
    // unread. A loop that runs until Ende() therefore never reads the last byte. The false from
    // seek() is no failure: after seek(8) the next byte read is '8'.
    EXPECT_FALSE(f.seek(9)); // sets the position, answers false
    EXPECT_TRUE(f.Ende());
    f.seek(8);
    EXPECT_FALSE(f.Ende());
    char c = 0;
    EXPECT_TRUE(f.GetBuf(&c, 1));
    EXPECT_EQ(c, '8');
    EXPECT_FALSE(f.reset());
    EXPECT_TRUE(f.GetBuf(&c, 1));
    EXPECT_EQ(c, '0');

    // Opening a stream for writing does not truncate, so "AB" replaces the first two bytes and the
    // other eight stay.
    TFileSS w(name("s.bin"), eFileStream, false, false, 1); // writes into the existing file
    EXPECT_TRUE(w.SetBuf("AB", 2));
    w.close();
    EXPECT_EQ(dir.read("s.bin"), "AB23456789");
    TFileSS none(name("keine.bin"), eFileStream, false, false, 1);
    EXPECT_FALSE(none.open());
}

TEST_F(FileObject, StreamCloseAsRenames) {
    dir.write("s.bin", "abc");
    TFileSS f(name("s.bin"), eFileStream, false, true, 1);
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.closeAs(name("t.bin")));
    EXPECT_EQ(f.GetFileName(), name("t.bin"));
    EXPECT_FALSE(exists("s.bin"));
    EXPECT_EQ(dir.read("t.bin"), "abc");
}

// ---- names, sizes, dates --------------------------------------------------------------

TEST_F(FileObject, RenameDeleteExistsAndSize) {
    dir.write("a.dat", "12345");
    dir.write("b.dat", "alt");
    TFileSS f(name("a.dat"), eFileText, false, false, 1);
    // Renaming to the current name succeeds and changes nothing, while an empty name is refused.
    EXPECT_TRUE(f.renameTo(name("a.dat")));
    EXPECT_FALSE(f.renameTo(""));
    EXPECT_TRUE(f.Exists());
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.renameTo(name("b.dat"))); // closes, replaces b.dat
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.GetFileName(), name("b.dat"));
    EXPECT_EQ(dir.read("b.dat"), "12345");
    EXPECT_FALSE(exists("a.dat"));
    // size() works on the closed object by its name, and gives 0 once the file is gone.
    EXPECT_EQ(f.size(), 5);
    EXPECT_TRUE(f.Delete());
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(f.size(), 0);
    EXPECT_FALSE(f.Exists());
    EXPECT_FALSE(f.renameTo(name("c.dat"))); // nothing to rename
    EXPECT_EQ(f.GetFileName(), name("b.dat"));

    TFileSS unnamed("", eFileText, false, false, 1);
    EXPECT_FALSE(unnamed.Exists());
    EXPECT_EQ(unnamed.size(), 0);
    // A directory does not count as a file: Exists() and Delete() both answer false for it.
    fs::create_directory(dir.path() / "ordner");
    TFileSS folder(name("ordner"), eFileFile, false, true, 1);
    EXPECT_FALSE(folder.Exists());
    EXPECT_FALSE(folder.Delete());
}

TEST_F(FileObject, StoredNamesFindTheFileWhateverItsCase) {
    dir.write("VOSETUP.DAT", "x");
    TFileSS f(dir.file("vosetup.dat"), eFileFile, false, true, 1);
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(f.size(), 1);
    EXPECT_TRUE(f.renameTo(dir.file("VoSetup.dat"))); // a change of case renames the file itself
    EXPECT_TRUE(exists("VoSetup.dat"));
    // Holds only on a case-sensitive file system; elsewhere the old spelling would still find the
    // renamed file.
    EXPECT_FALSE(exists("VOSETUP.DAT"));
}

TEST_F(FileObject, TextCloseAsMovesTheFileAndKeepsTheName) {
    TFileSS f(name("p.txt"), eFileText, true, false, 1);
    ASSERT_TRUE(f.open());
    f.SetLn("z");
    dir.write("q.txt", "alt");
    EXPECT_TRUE(f.closeAs(name("q.txt")));
    EXPECT_EQ(dir.read("q.txt"), "z\r\n");
    EXPECT_FALSE(exists("p.txt"));
    EXPECT_EQ(f.GetFileName(), name("p.txt"));
}

TEST_F(FileObject, FileDatesInDosPackedForm) {
    dir.write("d.txt", "x");
    TFileSS f(name("d.txt"), eFileText, false, false, 1);
    // 2021-04-13 09:05:32: date (41 << 9 | 4 << 5 | 13), time (9 << 11 | 5 << 5 | 16).
    const std::int32_t packed = (21133 << 16) | 18608;
    // Opened first to show that setting the date closes the object.
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.setFileDate(packed));
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.getFileDate(), packed);
    zv::LocalDateTime t;
    ASSERT_TRUE(f.getFileDateDT(t));
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({2021, 4, 13, 9, 5, 32}));

    EXPECT_TRUE(f.setFileDateDT({2021, 4, 13, 9, 5, 33, 500}));
    EXPECT_EQ(f.getFileDate(), packed); // odd seconds fall to the two-second step
    // An impossible day is refused, not carried over into March.
    EXPECT_FALSE(f.setFileDateDT({2021, 2, 31, 0, 0, 0, 0}));
    EXPECT_FALSE(f.setFileDate(0)); // month 0
    EXPECT_TRUE(f.setFileDateDT({1975, 6, 1, 12, 0, 0, 0}));
    // The packed year counts from 1980, so a 1975 date can be set on the file but not expressed
    // here. The same -1 also stands for a missing file.
    EXPECT_EQ(f.getFileDate(), -1); // before 1980
    TFileSS missing(name("fehlt.txt"), eFileText, false, false, 1);
    EXPECT_EQ(missing.getFileDate(), -1);
    EXPECT_FALSE(missing.setFileDate(packed));
}
