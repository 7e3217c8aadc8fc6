// Replacing a file whole: the old content survives every failure on the way, and no
// stray file is left beside it.
#include "platform/atomicfile.h"
#include "platform/setjournal.h"
#include "leftover_files.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::size_t dateienIn(const fs::path& ordner) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner)) ++n;
    return n;
}

} // namespace

TEST(ReplaceFile, TheTargetHoldsTheOldOrTheNewContentWhole) {
    zvtest::TempDir dir;
    const fs::path ziel = dir.path() / "liste.txt";
    dir.write("liste.txt", "alt\r\n");
    ::chmod(ziel.c_str(), 0640);

    // A full disk after 3 bytes: the old file stays, the new one is gone.
    std::size_t geschrieben = 0;
    zv::files::setWriteFunction([&](int fd, const char* p, std::size_t n) -> long {
        if (geschrieben >= 3) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t teil = std::min<std::size_t>(n, 3 - geschrieben);
        geschrieben += teil;
        return static_cast<long>(::write(fd, p, teil));
    });
    EXPECT_FALSE(zv::files::replaceFile(ziel, "neu und länger\r\n"));
    zv::files::setWriteFunction(nullptr);
    EXPECT_EQ(geschrieben, 3u);
    EXPECT_EQ(dir.read("liste.txt"), "alt\r\n");
    EXPECT_EQ(dateienIn(dir.path()), 1u);

    // Written whole, with the old file's permissions.
    ASSERT_TRUE(zv::files::replaceFile(ziel, "neu\r\n"));
    EXPECT_EQ(dir.read("liste.txt"), "neu\r\n");
    EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dateienIn(dir.path()), 1u);

    // A missing file is made; a folder or a missing folder is no target.
    ASSERT_TRUE(zv::files::replaceFile(dir.path() / "neu.txt", ""));
    EXPECT_TRUE(fs::exists(dir.path() / "neu.txt"));
    fs::create_directory(dir.path() / "ordner");
    EXPECT_FALSE(zv::files::replaceFile(dir.path() / "ordner", "x"));
    EXPECT_FALSE(zv::files::replaceFile(dir.path() / "fehlt" / "x.txt", "x"));
    EXPECT_EQ(dateienIn(dir.path()), 3u);
}

// A replacement killed half-way leaves its new file (and, during a replacement of
// several files, a second name of the previous content) beside the target. The next
// replacement of that target removes those whose writer's lock is free, whatever process
// number their names carry (one gone, one running, this process's own: another PID
// namespace or a number taken again says nothing of the writer); a new file whose lock
// another holds, a name without a process number, a folder and the files of other
// targets stay.
TEST(ReplaceFile, RemovesWhatAKilledReplacementOfTheSameTargetLeft) {
    zvtest::TempDir dir;
    const zvtest::RunningChild kind;
    const std::string tot = std::to_string(zvtest::endedProcess());
    const std::string laeuft = std::to_string(kind.pid()), selbst = std::to_string(::getpid());
    const struct {
        std::string name;
        bool bleibt;
    } faelle[] = {
        {zvtest::leftoverName("liste.txt", tot), false},
        {zvtest::leftoverName("liste.txt", tot, ".zvtmp", "4294967295"), false},
        {zvtest::leftoverName("liste.txt", tot, ".zvold"), false},
        {zvtest::leftoverName("liste.txt", laeuft), false},
        {zvtest::leftoverName("liste.txt", selbst, ".zvtmp", "7"), false},
        {zvtest::leftoverName("liste.txt", laeuft, ".zvold"), false},
        {zvtest::leftoverName("liste.txt", selbst, ".zvold"), false},
        {zvtest::leftoverName("liste.txt", "12x"), true},
        {zvtest::leftoverName("liste.txt", ""), true},
        {zvtest::leftoverName("liste.txt", "-" + tot), true},
        {zvtest::leftoverName("liste.txt", tot, ".zvtmp", "a"), true},
        {zvtest::leftoverName("liste.txt", tot, ".zvtmp", "1-2"), true},
        {zvtest::leftoverName("liste.txt", tot, ".zvcopy"), true},
        {zvtest::leftoverName("liste.txt.bak", tot), true},
        {zvtest::leftoverName("iste.txt", tot), true},
        {"liste.txt.zvtmp-" + tot + "-0", true},
    };
    for (const auto& f : faelle) dir.write(f.name, "rest");
    const std::string ordner = zvtest::leftoverName("liste.txt", tot, ".zvtmp", "9");
    fs::create_directory(dir.path() / ordner);
    dir.write("liste.txt", "alt\r\n");

    ASSERT_TRUE(zv::files::replaceFile(dir.path() / "liste.txt", "neu\r\n"));
    EXPECT_EQ(dir.read("liste.txt"), "neu\r\n");
    for (const auto& f : faelle) EXPECT_EQ(fs::exists(dir.path() / f.name), f.bleibt) << f.name;
    EXPECT_TRUE(fs::is_directory(dir.path() / ordner));

    // New files whose lock a writer at work holds stay, whatever number their names
    // carry: held by another process, or by another open file description of this one.
    const std::vector<std::string> gehalten = {zvtest::leftoverName("liste.txt", tot, ".zvtmp", "11"),
                                               zvtest::leftoverName("liste.txt", laeuft, ".zvtmp", "12"),
                                               zvtest::leftoverName("liste.txt", selbst, ".zvtmp", "13")};
    std::vector<std::unique_ptr<zvtest::LockHeldElsewhere>> schreiber;
    for (const std::string& n : gehalten) {
        dir.write(n, "in Arbeit");
        schreiber.push_back(std::make_unique<zvtest::LockHeldElsewhere>(dir.path() / n));
        ASSERT_TRUE(schreiber.back()->held());
    }
    const std::string hier = zvtest::leftoverName("liste.txt", tot, ".zvtmp", "14");
    dir.write(hier, "in Arbeit");
    const int zweite = ::open((dir.path() / hier).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(zweite, LOCK_EX | LOCK_NB), 0);
    // And this process's own replacement of the target, finished but not yet in place.
    zv::files::ReplacementFile eigene(dir.path() / "liste.txt");
    ASSERT_TRUE(eigene.create() && eigene.write("eigen\r\n", 7) && eigene.finish());
    ASSERT_TRUE(zv::files::replaceFile(dir.path() / "liste.txt", "neuer\r\n"));
    for (const std::string& n : gehalten) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
    EXPECT_TRUE(fs::exists(dir.path() / hier));
    ASSERT_TRUE(eigene.commit());
    EXPECT_EQ(dir.read("liste.txt"), "eigen\r\n");
    // Once the writers let go, they are leftovers like any other.
    for (auto& s : schreiber) s->let();
    ::close(zweite);
    ASSERT_TRUE(zv::files::replaceFile(dir.path() / "liste.txt", "neu\r\n"));
    for (const std::string& n : gehalten) EXPECT_FALSE(fs::exists(dir.path() / n)) << n;
    EXPECT_FALSE(fs::exists(dir.path() / hier));

    // Without the target, a previous content left beside it is its only copy (a
    // replacement of one file killed after it moved its target aside): it is put back.
    const std::string einzig = zvtest::leftoverName("fehlt.txt", tot, ".zvold");
    dir.write(einzig, "vorher");
    EXPECT_EQ(zvtest::describe(zv::files::removeLeftovers(dir.path() / "fehlt.txt")), "fehlt.txt:put back");
    EXPECT_EQ(dir.read("fehlt.txt"), "vorher");
    EXPECT_FALSE(fs::exists(dir.path() / einzig));
}

namespace {

using zvtest::fileBeginning;
using zvtest::namesIn;

void kuerze(const fs::path& datei, std::uintmax_t auf) { fs::resize_file(datei, auf); }

} // namespace

// Two files replaced as one set, killed before or between their renames: the next call
// finishes the set when its journal is whole and names only files that are there, and
// otherwise gives every target its previous content back as far as it exists (a target
// that did not exist is removed again), or the new contents where only those are all
// there. A journal that cannot be trusted moves nothing: the set's files stay, the
// journal is kept aside. Until then nothing of the set counts as a leftover; afterwards
// no file is left beside the targets of a set completed.
TEST(ReplaceSet, AKilledReplacementIsFinishedOrPutBackFromWhatIsThere) {
    const std::string gelassen = "a.csv:left(old) b.csv:left(old,new) aside";
    const struct {
        const char* was;
        bool bDa;     // "b.csv" stood there before
        int halt;     // the rename the kill came at
        std::function<void(const fs::path&)> schade; // what went missing after the kill
        const char* a; // contents afterwards; nullptr: no such file
        const char* b;
        std::string ausgang; // what became of the set (zvtest::describe)
    } faelle[] = {
        {"between the renames", true, 1, {}, "A neu", "B neu", "a.csv:finished b.csv:finished"},
        {"before the first rename", true, 0, {}, "A neu", "B neu", "a.csv:finished b.csv:finished"},
        {"between the renames, b new", false, 1, {}, "A neu", "B neu", "a.csv:finished b.csv:finished"},
        {"b's new file gone", true, 1, [](const fs::path& d) { fs::remove(fileBeginning(d, ".b.csv.zvtmp-")); },
         "A alt", "B alt", "a.csv:put back"},
        {"b's new file gone, b new", false, 1, [](const fs::path& d) { fs::remove(fileBeginning(d, ".b.csv.zvtmp-")); },
         "A alt", nullptr, "a.csv:put back"},
        {"a's kept content gone", true, 1, [](const fs::path& d) { fs::remove(fileBeginning(d, ".a.csv.zvold-")); },
         "A neu", "B neu", "a.csv:finished b.csv:finished"},
        {"a's kept content and b's new file gone", true, 1,
         [](const fs::path& d) {
             fs::remove(fileBeginning(d, ".a.csv.zvold-"));
             fs::remove(fileBeginning(d, ".b.csv.zvtmp-"));
         },
         "A neu", "B alt", "a.csv:lost"},
        {"journal empty", true, 1, [](const fs::path& d) { kuerze(fileBeginning(d, ".a.csv.zvset-"), 0); }, "A neu",
         "B alt", gelassen},
        {"journal cut in its head", true, 1, [](const fs::path& d) { kuerze(fileBeginning(d, ".a.csv.zvset-"), 9); },
         "A neu", "B alt", gelassen},
        {"journal cut in its first member", true, 1,
         [](const fs::path& d) { kuerze(fileBeginning(d, ".a.csv.zvset-"), 20); }, "A neu", "B alt", gelassen},
        {"journal cut before its end", true, 1,
         [](const fs::path& d) {
             const fs::path j = fileBeginning(d, ".a.csv.zvset-");
             kuerze(j, fs::file_size(j) - 4);
         },
         "A neu", "B alt", gelassen},
        {"journal of something else", true, 1,
         [](const fs::path& d) { std::ofstream(fileBeginning(d, ".a.csv.zvset-"), std::ios::binary) << "zvset 1 x\n"; },
         "A neu", "B alt", gelassen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir;
        dir.write("a.csv", "A alt");
        if (f.bDa) dir.write("b.csv", "B alt");
        ASSERT_TRUE(zvtest::killedSetReplacement({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}},
                                                 f.halt));
        ASSERT_FALSE(fileBeginning(dir.path(), ".a.csv.zvset-").empty());
        if (f.schade) f.schade(dir.path());

        // Nothing of the unfinished set is a leftover; the file that carried the killed
        // copy's lock of the folder is one.
        std::vector<std::string> vorher = namesIn(dir.path());
        std::erase(vorher, ".zvsets");
        zv::files::removeLeftoversIn(dir.path());
        zv::files::removeLeftovers(dir.path() / "a.csv");
        EXPECT_EQ(namesIn(dir.path()), vorher);

        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
        ASSERT_EQ(saetze.size(), 1u);
        EXPECT_EQ(zvtest::describe(saetze[0]), f.ausgang);
        EXPECT_FALSE(saetze[0].failed);
        EXPECT_EQ(dir.read("a.csv"), f.a);
        if (f.b) EXPECT_EQ(dir.read("b.csv"), f.b);
        else EXPECT_FALSE(fs::exists(dir.path() / "b.csv"));
        EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty()) << "once is enough";
        zv::files::removeLeftoversIn(dir.path());
        std::vector<std::string> danach =
            f.b ? std::vector<std::string>{"a.csv", "b.csv"} : std::vector<std::string>{"a.csv"};
        // A set left to the user keeps every file it had beside its targets.
        if (f.ausgang == gelassen) danach = vorher;
        for (std::string& n : danach)
            if (n.rfind(".a.csv.zvset-", 0) == 0) n = saetze[0].keptAside.filename().string();
        // Beside the journal kept aside, the list of the files it leaves for the user.
        if (f.ausgang == gelassen) danach.push_back(saetze[0].keptAside.filename().string() + ".zvleft");
        std::sort(danach.begin(), danach.end());
        EXPECT_EQ(namesIn(dir.path()), danach);
    }
}

// The set of a process that still runs is its own: neither finished nor swept.
TEST(ReplaceSet, TheSetOfARunningProcessIsLeftAlone) {
    zvtest::TempDir dir;
    const zvtest::RunningChild kind;
    const std::string laeuft = std::to_string(kind.pid());
    const std::string journal = zvtest::leftoverName("a.csv", laeuft, ".zvset"),
                      alt = zvtest::leftoverName("a.csv", laeuft, ".zvold");
    dir.write("a.csv", "A neu");
    dir.write(journal, "zvset 1 0\nend\n");
    dir.write(alt, "A alt");
    EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
    zv::files::removeLeftoversIn(dir.path());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{alt, journal, "a.csv"}));
}

// Only a set whose writer still runs claims targets: its own, or every one of its folder
// while its journal cannot be read whole. Entries named like journals that are none, and
// journals of processes gone, claim nothing, whether or not their number runs now.
TEST(ReplaceSet, OnlyASetWhoseWriterRunsClaimsTargets) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    const zvtest::RunningChild kind;
    const std::string laeuft = std::to_string(kind.pid()), tot = std::to_string(zvtest::endedProcess());
    const fs::path fifo = dir.path() / zvtest::leftoverName("a.csv", laeuft, ".zvset", "3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(dir.path() / "nirgends", dir.path() / zvtest::leftoverName("b.csv", laeuft, ".zvset", "4"));
    dir.write(zvtest::leftoverName("a.csv", tot, ".zvset", "5"), "zvset 3 kaputt");
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(dir.path() / "a.csv"));
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(dir.path() / "b.csv"));

    // A journal being written (cut) by a process that started before it: every target.
    dir.write(zvtest::leftoverName("a.csv", laeuft, ".zvset", "6"), "zvset 2 ");
    EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "b.csv"));
    fs::remove(dir.path() / zvtest::leftoverName("a.csv", laeuft, ".zvset", "6"));

    // The set of a stopped replacement: its targets, no other file.
    const pid_t gestoppt = zvtest::stoppedAtRename(1, [&] {
        zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}});
    });
    ASSERT_GT(gestoppt, 0);
    EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "b.csv"));
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(dir.path() / "c.csv"));
    ::kill(gestoppt, SIGKILL);
    ::waitpid(gestoppt, nullptr, 0);
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(dir.path() / "b.csv"));
}

// While this process replaces a set, its journal is its own: a completion or an
// unpacking in the same process between the renames leaves the set alone.
TEST(ReplaceSet, ASetThisProcessIsReplacingIsLeftAloneUntilTheCallReturns) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    int umbenannt = 0;
    std::size_t abgeschlossen = 99;
    bool beansprucht = false;
    zv::files::setRenameFunction([&](const char* von, const char* nach) {
        if (umbenannt++ == 1) {
            abgeschlossen = zv::files::completeInterruptedSets(dir.path()).size();
            beansprucht = zv::files::claimedByUnfinishedSet(dir.path() / "b.csv");
        }
        return ::rename(von, nach);
    });
    zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}});
    zv::files::setRenameFunction(nullptr);
    EXPECT_EQ(abgeschlossen, 0u);
    EXPECT_TRUE(beansprucht);
    EXPECT_EQ(dir.read("a.csv"), "A neu");
    EXPECT_EQ(dir.read("b.csv"), "B neu");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
}

// A set never has a database file of the program as a member: nothing changes.
TEST(ReplaceSet, NoSetHasADatabaseFileAsAMember) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("userlogbuch.DB", "LOG");
    zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "userlogbuch.DB", "kein Log"}});
    EXPECT_EQ(dir.read("a.csv"), "A alt");
    EXPECT_EQ(dir.read("userlogbuch.DB"), "LOG");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "userlogbuch.DB"}));
}

// Leftovers of every target in a folder go at once: new files whose lock is free, and
// kept previous contents while the target stands and no set is at work in the folder.
TEST(ReplaceFile, RemovesTheLeftoversOfEveryTargetInAFolder) {
    zvtest::TempDir dir;
    const zvtest::RunningChild kind;
    const std::string tot = std::to_string(zvtest::endedProcess()), laeuft = std::to_string(kind.pid());
    const struct {
        std::string name;
        bool bleibt;
    } faelle[] = {
        {zvtest::leftoverName("ZZ1AA.cbr", tot), false},
        {zvtest::leftoverName("ZZ1AA.sum", tot, ".zvtmp", "12"), false},
        {zvtest::leftoverName("ZZ1AA.cbr", laeuft), false},
        {zvtest::leftoverName("liste.txt", tot, ".zvold"), false},
        {zvtest::leftoverName("fehlt.txt", tot, ".zvold"), false}, // put back: see below
        {zvtest::leftoverName("ZZ1AA.cbr", "x" + tot), true},
        {".zvtmp-" + tot + "-0", true},
    };
    for (const auto& f : faelle) dir.write(f.name, "rest");
    dir.write("liste.txt", "da");
    // While another process holds the folder's sets lock, a set is at work there: its
    // kept previous contents stay until it is done.
    {
        const zvtest::LockHeldElsewhere set(dir.path());
        ASSERT_TRUE(set.held());
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
        EXPECT_TRUE(fs::exists(dir.path() / zvtest::leftoverName("liste.txt", tot, ".zvold")));
        EXPECT_FALSE(fs::exists(dir.path() / "fehlt.txt"));
    }
    // A previous content whose target is missing is its only copy: it is put back.
    EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())), "fehlt.txt:put back");
    for (const auto& f : faelle) EXPECT_EQ(fs::exists(dir.path() / f.name), f.bleibt) << f.name;
    EXPECT_TRUE(fs::exists(dir.path() / "liste.txt"));
    EXPECT_EQ(dir.read("fehlt.txt"), "rest");
}

// A previous content whose target is missing, left by a replacement of one file killed
// between its two renames where the file system has no hard links: the next sweep puts
// the latest back (the others then are leftovers like any other), unless a set is at
// work in the folder, a writer of that replacement's process still holds a new file of
// the target (it may be between its renames), or it belongs to an unfinished set.
TEST(ReplaceFile, APreviousContentWhoseTargetIsMissingIsPutBack) {
    const std::string tot = std::to_string(zvtest::endedProcess());
    const auto alt = [&](const std::string& ziel, const std::string& nummer) {
        return zvtest::leftoverName(ziel, tot, ".zvold", nummer);
    };
    {
        SCOPED_TRACE("the latest of two");
        zvtest::TempDir dir;
        dir.write(alt("p.csv", "1"), "frueher");
        dir.write(alt("p.csv", "2"), "zuletzt");
        fs::last_write_time(dir.path() / alt("p.csv", "1"), fs::file_time_type::clock::now() - std::chrono::hours(2));
        EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())), "p.csv:put back");
        EXPECT_EQ(dir.read("p.csv"), "zuletzt");
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"p.csv"});
    }
    {
        SCOPED_TRACE("a writer of that process at work");
        zvtest::TempDir dir;
        dir.write(alt("p.csv", "1"), "vorher");
        const std::string neu = zvtest::leftoverName("p.csv", tot, ".zvtmp", "3");
        dir.write(neu, "in Arbeit");
        std::optional<zvtest::LockHeldElsewhere> schreiber(dir.path() / neu);
        ASSERT_TRUE(schreiber->held());
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
        EXPECT_FALSE(fs::exists(dir.path() / "p.csv"));
        schreiber.reset();
        EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())), "p.csv:put back");
        EXPECT_EQ(dir.read("p.csv"), "vorher");
    }
    {
        SCOPED_TRACE("a set at work in the folder");
        zvtest::TempDir dir;
        dir.write(alt("p.csv", "1"), "vorher");
        const zvtest::LockHeldElsewhere set(dir.path());
        ASSERT_TRUE(set.held());
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
        EXPECT_FALSE(fs::exists(dir.path() / "p.csv"));
    }
    {
        SCOPED_TRACE("a member of an unfinished set");
        zvtest::TempDir dir;
        dir.write(alt("p.csv", "1"), "vorher");
        dir.write(zvtest::leftoverName("p.csv", tot, ".zvset", "1"), "zvset 4 ");
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
        EXPECT_FALSE(fs::exists(dir.path() / "p.csv"));
    }
}

// A previous content whose target is missing is put back only as a file of its own: one
// with a second name (here of a file outside the folder) is no only copy of anything; it
// is not put back, nor removed, and is told at every call. The outside file is left as
// it is.
TEST(ReplaceFile, APreviousContentWithASecondNameIsNoOnlyCopyAndIsNotPutBack) {
    const std::string alt = zvtest::leftoverName("h.csv", std::to_string(zvtest::endedProcess()), ".zvold", "1");
    zvtest::TempDir aussen;
    aussen.write("h.csv", "draussen");
    zvtest::TempDir dir;
    fs::create_hard_link(aussen.path() / "h.csv", dir.path() / alt);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const zv::files::InterruptedSet s = zv::files::removeLeftoversIn(dir.path());
        EXPECT_EQ(zvtest::describe(s), "h.csv:left(old)");
        if (s.members.size() == 1u) EXPECT_EQ(s.members[0].previous, std::vector<fs::path>{dir.path() / alt});
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{alt});
    }
    EXPECT_EQ(fs::hard_link_count(aussen.path() / "h.csv"), 2u);
    EXPECT_EQ(aussen.read("h.csv"), "draussen");
}

// No previous content whose target is missing is put back while a journal of the folder
// claims its target, whoever wrote it: one that cannot be read, or not read whole,
// claims every target of its folder. Once it is gone, the previous content is put back.
TEST(ReplaceFile, NoPreviousContentIsPutBackWhileAJournalClaimsItsTarget) {
    const std::string alt = zvtest::leftoverName("h.csv", std::to_string(zvtest::endedProcess()), ".zvold", "1");
    const std::string journal = zvtest::leftoverName("x.csv", std::to_string(zvtest::endedProcess()), ".zvset", "2");
    constexpr uid_t kBenutzer = 61000;
    for (const bool lesbar : {true, false}) {
        SCOPED_TRACE(lesbar ? "a journal that cannot be read whole" : "a journal that cannot be read at all");
        zvtest::TempDir dir;
        dir.write(alt, "vorher");
        dir.write(journal, "zvset 4 1\n");
        if (!lesbar) {
            // Root reads any file: the sweep runs as another user, the folder's owner.
            fs::permissions(dir.path() / journal, fs::perms::none);
            if (::geteuid() == 0) {
                if (::chown(dir.path().c_str(), kBenutzer, kBenutzer) != 0)
                    GTEST_SKIP() << "root may not give a file to another user here";
                for (const std::string& n : namesIn(dir.path()))
                    ASSERT_EQ(::lchown((dir.path() / n).c_str(), kBenutzer, kBenutzer), 0);
            }
        }
        {
            const zvtest::AsUser als(lesbar ? ::geteuid() : kBenutzer);
            if (!als.ok()) GTEST_SKIP() << "root may not act as another user here";
            EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
            EXPECT_FALSE(fs::exists(dir.path() / "h.csv"));
        }
        fs::remove(dir.path() / journal);
        EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())), "h.csv:put back");
        EXPECT_EQ(dir.read("h.csv"), "vorher");
    }
}

// Where no lock of any kind can be taken, whether a set is at work in the folder cannot be
// told: a previous content whose target is missing is not put back (nor removed), and is
// told with its target at every call while it is there.
TEST(ReplaceFile, WhereNothingCanBeLockedAPreviousContentWhoseTargetIsMissingIsToldAtEveryCall) {
    zvtest::TempDir dir;
    const std::string tot = std::to_string(zvtest::endedProcess());
    const std::string frueher = zvtest::leftoverName("p.csv", tot, ".zvold", "1"),
                      zuletzt = zvtest::leftoverName("p.csv", tot, ".zvold", "2");
    dir.write(frueher, "frueher");
    dir.write(zuletzt, "zuletzt");
    {
        const zvtest::LocksFail keineSperre(ENOLCK, ENOLCK);
        for (int start = 0; start < 2; ++start) {
            const zv::files::InterruptedSet s = zv::files::removeLeftoversIn(dir.path());
            EXPECT_EQ(zvtest::describe(s), "p.csv:not put back(old,old)");
            if (s.members.size() == 1u)
                EXPECT_EQ(s.members[0].previous, (std::vector<fs::path>{dir.path() / frueher, dir.path() / zuletzt}));
            EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{frueher, zuletzt}));
        }
    }
    // Where locks can be taken again, the latest is put back.
    fs::last_write_time(dir.path() / frueher, fs::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())), "p.csv:put back");
    EXPECT_EQ(dir.read("p.csv"), "zuletzt");
}

// A previous content kept beside a target that is no longer a regular file (a folder, a
// FIFO, a link) stays as it is, and is told with its target at every call while it is
// there, like the other files left for the user.
TEST(ReplaceFile, APreviousContentBesideATargetThatIsNoFileIsToldAtEveryCall) {
    const std::string tot = std::to_string(zvtest::endedProcess());
    const struct {
        const char* was;
        std::function<void(const fs::path&)> mache;
    } faelle[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a file", [](const fs::path& p) { fs::create_symlink("anderes.csv", p); }},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("fehlt.csv", p); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir;
        dir.write("anderes.csv", "anderes");
        const std::string alt = zvtest::leftoverName("p.csv", tot, ".zvold", "1");
        dir.write(alt, "vorher");
        f.mache(dir.path() / "p.csv");
        const std::vector<std::string> vorher = namesIn(dir.path());
        for (int start = 0; start < 2; ++start) {
            const zv::files::InterruptedSet s = zv::files::removeLeftoversIn(dir.path());
            EXPECT_EQ(zvtest::describe(s), "p.csv:no file(old)");
            if (s.members.size() == 1u) EXPECT_EQ(s.members[0].previous, std::vector<fs::path>{dir.path() / alt});
            EXPECT_EQ(namesIn(dir.path()), vorher);
            EXPECT_EQ(dir.read(alt), "vorher");
        }
    }
}

// A replacement of one file on a file system without hard links, killed at each point:
// the target holds its previous content or its new one, never nothing, and the next
// sweep leaves no file beside it.
TEST(ReplaceSet, ASetOfOneFileWithoutHardLinksNeverLeavesItsTargetMissing) {
    for (int halt = 0; halt < 3; ++halt) {
        SCOPED_TRACE(halt);
        zvtest::TempDir dir;
        dir.write("p.csv", "alt");
        const zvtest::LinksFail keineLinks;
        const bool getoetet = zvtest::killedSetReplacement({{dir.path() / "p.csv", "neu"}}, halt);
        EXPECT_EQ(dir.read("p.csv"), getoetet ? "alt" : "neu");
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_EQ(dir.read("p.csv"), getoetet ? "alt" : "neu");
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"p.csv"});
    }
}

// Where flock fails but record locks work (a network file system without its lock
// service): a writer's new file stays while it is at work, and also once its writer was
// killed (an export, a replacement of one file), as a sweep whose flock fails cannot tell
// it from one whose writer holds its flock alone; a sweep whose flock works removes it. A
// set killed at each of its renames is finished at the next start, and a folder's sets
// lock keeps a sweep from removing a set's kept content, as anywhere else.
TEST(ReplaceFile, WhereFlockFailsRecordLocksTellWhoIsAtWork) {
    for (const int fehler : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(fehler);
        zvtest::TempDir dir;
        dir.write("liste.txt", "alt");
        std::optional<zvtest::LocksFail> flockFehlt;
        flockFehlt.emplace(fehler);
        zv::files::ReplacementFile eigene(dir.path() / "liste.txt");
        ASSERT_TRUE(eigene.create() && eigene.write("eigen", 5) && eigene.finish());
        // An export killed before its rename.
        ASSERT_TRUE(zvtest::killedAtRename(0, [&] { zv::files::replaceFile(dir.path() / "export.txt", "neu"); }));
        ASSERT_FALSE(fileBeginning(dir.path(), ".export.txt.zvtmp-").empty());
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_FALSE(fileBeginning(dir.path(), ".export.txt.zvtmp-").empty());
        EXPECT_FALSE(fileBeginning(dir.path(), ".liste.txt.zvtmp-").empty()) << "its writer is at work";
        ASSERT_TRUE(eigene.commit());
        EXPECT_EQ(dir.read("liste.txt"), "eigen");
        // A replacement of one file through the set code (a one-file unpacking) killed
        // before its rename.
        ASSERT_TRUE(zvtest::killedSetReplacement({{dir.path() / "einzeln.csv", "neu"}}, 0));
        ASSERT_FALSE(fileBeginning(dir.path(), ".einzeln.csv.zvtmp-").empty());
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_FALSE(fileBeginning(dir.path(), ".einzeln.csv.zvtmp-").empty());
        // A sweep whose flock works takes both for what killed writers left.
        flockFehlt.reset();
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_TRUE(fileBeginning(dir.path(), ".export.txt.zvtmp-").empty());
        EXPECT_TRUE(fileBeginning(dir.path(), ".einzeln.csv.zvtmp-").empty());
        flockFehlt.emplace(fehler);

        // A set killed at each of its renames.
        for (int halt = 0; halt < 2; ++halt) {
            dir.write("a.csv", "A alt");
            dir.write("b.csv", "B alt");
            ASSERT_TRUE(zvtest::killedSetReplacement({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}},
                                                     halt));
            const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
            ASSERT_EQ(saetze.size(), 1u);
            EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:finished b.csv:finished");
            zv::files::removeLeftoversIn(dir.path());
            EXPECT_EQ(dir.read("a.csv"), "A neu");
            EXPECT_EQ(dir.read("b.csv"), "B neu");
            EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv", "liste.txt"}));
        }

        // A set at work holds the folder's lock through the file beside the sets.
        const std::string vorig = zvtest::leftoverName("liste.txt", std::to_string(zvtest::endedProcess()), ".zvold");
        dir.write(vorig, "rest");
        const pid_t setz = zvtest::stoppedAtRename(0, [&] {
            zvtest::replaceSet({{dir.path() / "a.csv", "A 3"}, {dir.path() / "b.csv", "B 3"}});
        });
        ASSERT_GT(setz, 0);
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_TRUE(fs::exists(dir.path() / vorig));
        EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
        ::kill(setz, SIGCONT);
        int status = 0;
        ::waitpid(setz, &status, 0);
        EXPECT_EQ(dir.read("a.csv"), "A 3");
        EXPECT_EQ(dir.read("b.csv"), "B 3");
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv", "liste.txt"}));
    }
}

// Where no lock of any kind can be taken, the folder's sets lock is not held and says
// why, and nothing is left in the folder. A new file there stays, whatever process
// number its name carries: whether its writer is at work (a copy on another machine, a
// process of another PID namespace) cannot be told.
TEST(ReplaceSet, WhereNoLockCanBeTakenTheSetsLockSaysSo) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    {
        const zvtest::LocksFail keineSperre(ENOLCK, ENOLCK);
        const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(lock.cannotLock());
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.csv"});

        const zvtest::RunningChild kind;
        const std::string laeuft = zvtest::leftoverName("a.csv", std::to_string(kind.pid()));
        dir.write(laeuft, "in Arbeit");
        // No new file is written where no lock can hold it: the one a killed export left
        // was written by a copy whose locks work (on another machine).
        EXPECT_FALSE(zv::files::replaceFile(dir.path() / "export.txt", "neu"));
        EXPECT_EQ(errno, ENOLCK);
        const fs::path getoetet =
            dir.path() / zvtest::leftoverName("export.txt", std::to_string(zvtest::endedProcess()));
        dir.write(getoetet.filename().string(), "ne");
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{laeuft, getoetet.filename().string(), "a.csv"}));
        fs::remove(dir.path() / laeuft);
        fs::remove(getoetet);
    }
    // Another process that holds the folder's lock keeps it: that is no file system that
    // cannot lock.
    const zvtest::LockHeldElsewhere set(dir.path());
    ASSERT_TRUE(set.held());
    const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.cannotLock());
}

// A set whose put-back fails after a failed rename tells what became of each member it
// changed: put back, removed again, or left with the name of its previous content; a
// member never changed is not named. A set put back whole tells nothing.
TEST(ReplaceSet, ASetThatCannotBePutBackTellsWhatBecameOfEachMember) {
    using Outcome = zv::files::InterruptedSet::Outcome;
    const struct {
        const char* was;
        bool mitD;                   // d.csv, new, replaced between b.csv and c.csv
        std::vector<int> fehlschlag; // the renames that fail, counted as in the set a, b, d, c
        std::string erzaehlt;        // zvtest::describe of the report
    } faelle[] = {
        {"all put back", false, {3}, ""},
        // c.csv's rename (3) fails; a.csv's put-back (4) fails, b.csv's (5) works.
        {"a not put back", false, {3, 4}, "a.csv:left(old) b.csv:put back"},
        // d.csv did not exist before: removed again.
        {"b not put back", true, {3, 5}, "a.csv:put back b.csv:left(old) d.csv:removed"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir;
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        dir.write("c.csv", "C alt");
        const bool mitD = f.mitD;
        std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
        std::vector<zv::files::ReplacementFile*> alle;
        for (const char* n : {"a.csv", "b.csv", mitD ? "d.csv" : nullptr, "c.csv"}) {
            if (n == nullptr) continue;
            files.push_back(std::make_unique<zv::files::ReplacementFile>(dir.path() / n));
            ASSERT_TRUE(files.back()->create() && files.back()->write("neu", 3) && files.back()->finish());
            alle.push_back(files.back().get());
        }
        int umbenannt = mitD ? 0 : 1; // the same numbers with and without d.csv
        zv::files::setRenameFunction([&](const char* von, const char* nach) {
            if (std::count(f.fehlschlag.begin(), f.fehlschlag.end(), umbenannt++) != 0) {
                errno = EIO;
                return -1;
            }
            return ::rename(von, nach);
        });
        zv::files::InterruptedSet bericht;
        EXPECT_FALSE(zv::files::commitTogether(alle, &bericht));
        zv::files::setRenameFunction(nullptr);
        EXPECT_EQ(zvtest::describe(bericht), f.erzaehlt);
        for (const auto& m : bericht.members) {
            const std::string alt = m.target.filename() == "a.csv" ? "A alt" : "B alt";
            if (m.outcome == Outcome::Left) {
                ASSERT_EQ(m.previous.size(), 1u);
                EXPECT_EQ(dir.read(m.previous[0].filename().string()), alt);
                EXPECT_EQ(dir.read(m.target.filename().string()), "neu");
            } else if (m.outcome == Outcome::PutBack) {
                EXPECT_EQ(dir.read(m.target.filename().string()), alt);
            } else {
                EXPECT_FALSE(fs::exists(m.target));
            }
        }
        EXPECT_EQ(dir.read("c.csv"), "C alt");
    }
}

// A set's journal, its new files and kept previous contents, and the list of the files a
// journal kept aside leaves, are readable to whoever may read the targets (and no one
// else), whatever the umask of the process that makes them: a start under another user
// can read them. A new file of a target that did not exist is readable as the others.
TEST(ReplaceSet, AJournalIsReadableAsItsTargetsAreWhateverTheUmask) {
    const struct {
        fs::perms ziele, erwartet;
    } faelle[] = {
        {fs::perms(0644), fs::perms(0644)},
        {fs::perms(0640), fs::perms(0640)},
        {fs::perms(0600), fs::perms(0600)},
    };
    const mode_t vorher = ::umask(077);
    for (const auto& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.ziele));
        zvtest::TempDir dir;
        fs::permissions(dir.path(), fs::perms(0755));
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        fs::permissions(dir.path() / "a.csv", f.ziele);
        fs::permissions(dir.path() / "b.csv", f.ziele);
        ASSERT_TRUE(zvtest::killedSetReplacement(
            {{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}, {dir.path() / "c.csv", "C neu"}}, 1));
        const fs::path journal = zvtest::fileBeginning(dir.path(), ".a.csv.zvset-");
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(static_cast<int>(fs::status(journal).permissions()), static_cast<int>(f.erwartet));
        for (const char* datei : {".a.csv.zvold-", ".b.csv.zvold-", ".b.csv.zvtmp-", ".c.csv.zvtmp-"}) {
            const fs::path p = zvtest::fileBeginning(dir.path(), datei);
            ASSERT_FALSE(p.empty()) << datei;
            EXPECT_EQ(static_cast<int>(fs::status(p).permissions()), static_cast<int>(f.erwartet)) << datei;
        }
        // Damaged: it is kept aside, with the list of the files it leaves.
        fs::resize_file(journal, fs::file_size(journal) - 3);
        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
        ASSERT_EQ(saetze.size(), 1u);
        ASSERT_FALSE(saetze[0].keptAside.empty());
        EXPECT_EQ(static_cast<int>(fs::status(saetze[0].keptAside.string() + ".zvleft").permissions()),
                  static_cast<int>(f.erwartet));
    }
    ::umask(vorher);
}

namespace {

// The user who unpacks and the user whose files lie in a folder shared by all (no names
// needed).
constexpr uid_t kErsetzer = 61000, kBesitzer = 61001;

using AlsBenutzer = zvtest::AsUserOnlyAsRoot;

// a.csv and b.csv given to `besitzer`, writable for all, in a folder open to all where
// only owners may replace files (mode 1777, as /tmp); false where root may not give a
// file away.
bool geteilterOrdner(const zvtest::TempDir& dir, uid_t besitzer) {
    fs::permissions(dir.path(), fs::perms(01777));
    for (const char* n : {"a.csv", "b.csv"}) {
        if (::chown((dir.path() / n).c_str(), besitzer, besitzer) != 0) return false;
        fs::permissions(dir.path() / n, fs::perms(0666));
    }
    return true;
}

// a.csv and b.csv of `ordner` replaced as one set (commitSetInFolder).
zv::files::FolderCommit setzePaar(const fs::path& ordner, const std::string& a, const std::string& b) {
    std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
    std::vector<zv::files::ReplacementFile*> alle;
    for (const auto& [name, inhalt] : {std::pair{"a.csv", a}, std::pair{"b.csv", b}}) {
        files.push_back(std::make_unique<zv::files::ReplacementFile>(ordner / name));
        EXPECT_TRUE(files.back()->create() && files.back()->write(inhalt.data(), inhalt.size()) &&
                    files.back()->finish());
        alle.push_back(files.back().get());
    }
    return zv::files::commitSetInFolder(ordner, alle);
}

} // namespace

// In a folder open to all where only owners may replace files, a set over another user's
// files is refused before anything is made, naming the first such target and why; no
// journal, no second name and no new file is left, and nothing is told at the next start.
// The owner replaces them.
TEST(ReplaceSet, AnotherUsersTargetInAFolderWhereOnlyOwnersMayReplaceRefusesTheSetBeforeAnythingIsMade) {
    using Outcome = zv::files::FolderCommit::Outcome;
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    if (!geteilterOrdner(dir, kBesitzer)) GTEST_SKIP() << "root may not give a file to another user here";
    for (int versuch = 0; versuch < 2; ++versuch) {
        SCOPED_TRACE(versuch);
        const AlsBenutzer als(kErsetzer);
        ASSERT_TRUE(als.ok());
        const zv::files::FolderCommit c = setzePaar(dir.path(), "A neu", "B neu");
        EXPECT_EQ(c.outcome, Outcome::NotReplaceable);
        EXPECT_EQ(c.refusal.file, dir.path() / "a.csv");
        EXPECT_EQ(c.refusal.error, EPERM);
        EXPECT_TRUE(c.refusal.othersFile);
        EXPECT_TRUE(c.notPutBack.members.empty());
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
        EXPECT_EQ(dir.read("a.csv"), "A alt");
        EXPECT_EQ(dir.read("b.csv"), "B alt");
        EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
        EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
    }
    const AlsBenutzer als(kBesitzer);
    ASSERT_TRUE(als.ok());
    EXPECT_EQ(setzePaar(dir.path(), "A neu", "B neu").outcome, Outcome::Done);
    EXPECT_EQ(dir.read("a.csv"), "A neu");
    EXPECT_EQ(dir.read("b.csv"), "B neu");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
}

// A journal and second names of another user's files that a copy of this user left in
// such a folder (killed, or refused by the system at its first rename): the start changes
// no file and says nothing was undone; the second names it cannot remove are told with
// why, at every start, and the journal goes. A start of the files' owner removes them.
TEST(ReplaceSet, SecondNamesAStartCannotRemoveAreToldAndNothingIsSaidUndone) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    if (!geteilterOrdner(dir, kBesitzer)) GTEST_SKIP() << "root may not give a file to another user here";
    {
        const AlsBenutzer als(kBesitzer);
        ASSERT_TRUE(als.ok());
        ASSERT_TRUE(zvtest::killedSetReplacement({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}}, 0));
    }
    // As that copy left them: its own new files and lock file went, its journal stays.
    for (const char* weg : {".a.csv.zvtmp-", ".b.csv.zvtmp-"}) fs::remove(fileBeginning(dir.path(), weg));
    fs::remove(dir.path() / ".zvsets");
    const fs::path journal = fileBeginning(dir.path(), ".a.csv.zvset-");
    ASSERT_FALSE(journal.empty());
    ASSERT_EQ(::chown(journal.c_str(), kErsetzer, kErsetzer), 0);
    const fs::path altA = fileBeginning(dir.path(), ".a.csv.zvold-"), altB = fileBeginning(dir.path(), ".b.csv.zvold-");
    ASSERT_FALSE(altA.empty() || altB.empty());
    {
        const AlsBenutzer als(kErsetzer);
        ASSERT_TRUE(als.ok());
        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
        ASSERT_EQ(saetze.size(), 1u);
        EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:name kept(old) b.csv:name kept(old)");
        EXPECT_FALSE(saetze[0].failed);
        for (const auto& m : saetze[0].members) {
            ASSERT_EQ(m.notRemoved.size(), 1u);
            EXPECT_EQ(m.notRemoved[0].file, m.target.filename() == "a.csv" ? altA : altB);
            EXPECT_TRUE(m.notRemoved[0].othersFile);
        }
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(dir.read("a.csv"), "A alt");
        EXPECT_EQ(dir.read("b.csv"), "B alt");
        for (int start = 0; start < 2; ++start)
            EXPECT_EQ(zvtest::describe(zv::files::removeLeftoversIn(dir.path())),
                      "a.csv:name kept(old) b.csv:name kept(old)");
    }
    const AlsBenutzer als(kBesitzer);
    ASSERT_TRUE(als.ok());
    EXPECT_TRUE(zv::files::removeLeftoversIn(dir.path()).members.empty());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
}

// A rename the system refuses in the middle of a set: what this copy made goes, every
// target keeps its previous content, and the file and the system's reason are told.
TEST(ReplaceSet, ARenameRefusedInTheMiddleOfASetIsToldWithItsReasonAndLeavesNothing) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    int umbenannt = 0;
    zv::files::setRenameFunction([&](const char* von, const char* nach) {
        if (umbenannt++ == 1) {
            errno = EACCES;
            return -1;
        }
        return ::rename(von, nach);
    });
    const zv::files::FolderCommit c = setzePaar(dir.path(), "A neu", "B neu");
    zv::files::setRenameFunction(nullptr);
    EXPECT_EQ(c.outcome, zv::files::FolderCommit::Outcome::Failed);
    EXPECT_EQ(c.refusal.file, dir.path() / "b.csv");
    EXPECT_EQ(c.refusal.error, EACCES);
    EXPECT_FALSE(c.refusal.othersFile);
    EXPECT_TRUE(c.notPutBack.members.empty());
    EXPECT_EQ(dir.read("a.csv"), "A alt");
    EXPECT_EQ(dir.read("b.csv"), "B alt");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
}

// The completion puts in place only a new file of its own: one that is also a name of a
// file outside the folder (a hard link) is left and told, and so is its set; the target
// never becomes that file's other name.
TEST(ReplaceSet, ANewFileWithASecondNameIsNeverPutInPlace) {
    zvtest::TempDir dir;
    const fs::path d = dir.path() / "d";
    fs::create_directory(d);
    dir.write("d/a.csv", "A alt");
    dir.write("d/b.csv", "B alt");
    ASSERT_TRUE(zvtest::killedSetReplacement({{d / "a.csv", "A neu"}, {d / "b.csv", "B neu"}}, 1));
    const fs::path neuB = fileBeginning(d, ".b.csv.zvtmp-");
    ASSERT_FALSE(neuB.empty());
    fs::create_hard_link(neuB, dir.path() / "aussen.txt");
    const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(d);
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:left(old) b.csv:left(old,new) aside");
    EXPECT_EQ(dir.read("d/b.csv"), "B alt");
    EXPECT_FALSE(fs::equivalent(d / "b.csv", dir.path() / "aussen.txt"));
    EXPECT_EQ(dir.read("aussen.txt"), "B neu");
    EXPECT_TRUE(fs::exists(neuB));
}

// Where the system refuses every record lock with EACCES (a security profile without the
// lock right) or EAGAIN (a mount without its lock service), while it answers the query,
// and its flock works or is refused the same way: a replacement of one file goes on
// under its flock where that works, and is refused where it is refused too (no lock would
// keep another copy's sweep from its new file), with the record lock's reason, or, where a
// flock refused with EAGAIN cannot be told from one held by another, with that reason;
// either way nothing is left beside the target, also after several tries. A set there is refused by its folder's
// lock, and a journal that cannot be locked is removed at once; the targets keep their
// contents.
TEST(ReplaceFile, ANewFileThatCannotBeLockedIsRemovedAtOnceAndTheRefusalToldWithItsReason) {
    const struct {
        int fehler;
        bool flockAuch;  // flock refused with the same error
        bool geschrieben; // the replacement of one file is done
    } faelle[] = {{EACCES, false, true}, {EACCES, true, false}, {EAGAIN, false, true}, {EAGAIN, true, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.fehler == EACCES ? "EACCES" : "EAGAIN") + (f.flockAuch ? ", flock too" : ""));
        zvtest::TempDir dir;
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        const zvtest::LocksFail verweigert(f.flockAuch ? f.fehler : 0, f.fehler, zvtest::RecordCommands::Taking);
        for (int mal = 0; mal < 3; ++mal) {
            errno = 0;
            const bool ok = zv::files::replaceFile(dir.path() / "export.CSV", "neu " + std::to_string(mal));
            EXPECT_EQ(ok, f.geschrieben);
            if (!ok) EXPECT_EQ(errno, f.fehler);
            EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{});
        }
        if (f.geschrieben) EXPECT_EQ(dir.read("export.CSV"), "neu 2");
        zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}});
        EXPECT_EQ(dir.read("a.csv"), "A alt");
        EXPECT_EQ(dir.read("b.csv"), "B alt");
        {
            const zv::files::journal::Writing journal(dir.path() / "a.csv");
            EXPECT_FALSE(journal.open());
        }
        EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{});
    }
}

// A folder its owner may write and enter but not list (0300): a replacement of one file
// there (an export, the station file, the settings) is made and put in place as anywhere
// and leaves nothing beside its target; a set there, which cannot look for another
// copy's set, is refused with the folder and leaves nothing either.
TEST(ReplaceFile, AFolderThatCanBeWrittenButNotListedTakesANewFileAsAnyOther) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder root cannot list is made only for another user";
    constexpr uid_t kBenutzer = 61000;
    zvtest::TempDir dir;
    if (::chown(dir.path().c_str(), kBenutzer, kBenutzer) != 0) GTEST_SKIP() << "root may not give a folder away here";
    fs::permissions(dir.path(), fs::perms(0300));
    {
        const zvtest::AsUserOnlyAsRoot als(kBenutzer);
        ASSERT_TRUE(als.ok());
        EXPECT_TRUE(zv::files::replaceFile(dir.path() / "a.txt", "eins"));
        EXPECT_TRUE(zv::files::replaceFile(dir.path() / "a.txt", "zwei"));
        std::vector<std::unique_ptr<zv::files::ReplacementFile>> satz;
        for (const char* n : {"b.csv", "c.csv"}) {
            satz.push_back(std::make_unique<zv::files::ReplacementFile>(dir.path() / n));
            ASSERT_TRUE(satz.back()->create() && satz.back()->write("neu", 3) && satz.back()->finish());
        }
        zv::files::Refusal warum;
        EXPECT_FALSE(zv::files::commitTogether({satz[0].get(), satz[1].get()}, nullptr, &warum));
        EXPECT_EQ(warum.file, dir.path());
        EXPECT_EQ(warum.error, EACCES);
    }
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(dir.read("a.txt"), "zwei");
}

namespace {

// What a writer in a child process answered: whether its replacement was done, errno
// and the lock refusal of its create.
struct Antwort {
    int erstellt = 0, fertig = 0, fehler = 0, sperre = 0, flock = 0;
};

// A writer in a child process whose own locks the system refuses as `sperren` says: it
// makes its new file of `ziel`, writes half, lets the caller run `daneben` (another
// copy's sweep, another copy's export of the same name), then writes the rest and puts
// it in place.
template <class Daneben>
Antwort SchreiberNebenAnderem(const fs::path& ziel, const std::function<void()>& sperren, const Daneben& daneben) {
    int hin[2], zurueck[2];
    if (::pipe(hin) != 0 || ::pipe(zurueck) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        sperren();
        Antwort a;
        zv::files::ReplacementFile f(ziel);
        errno = 0;
        a.erstellt = f.create() ? 1 : 0;
        a.fehler = errno;
        a.sperre = f.lockRefusal().record;
        a.flock = f.lockRefusal().flock;
        if (a.erstellt) f.write("neu ", 4);
        char c = 0;
        if (::write(zurueck[1], "x", 1) != 1 || ::read(hin[0], &c, 1) != 1) ::_exit(1);
        if (a.erstellt) {
            errno = 0;
            a.fertig = f.write("eins", 4) && f.commit() ? 1 : 0;
            if (!a.fertig) a.fehler = errno;
        }
        if (::write(zurueck[1], &a, sizeof a) != static_cast<ssize_t>(sizeof a)) ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    Antwort a;
    if (::read(zurueck[0], &c, 1) == 1) {
        daneben();
        if (::write(hin[1], "x", 1) == 1 && ::read(zurueck[0], &a, sizeof a) != static_cast<ssize_t>(sizeof a)) a = {};
    }
    ::waitpid(pid, nullptr, 0);
    for (const int fd : {hin[0], hin[1], zurueck[0], zurueck[1]}) ::close(fd);
    return a;
}

} // namespace

// A copy whose record locks and flock are both refused in an export folder (EACCES of a
// security profile, ENOLCK of a mount without its lock service on that machine, EAGAIN
// where flock too answers so), beside another copy whose locks work there: the other
// copy's sweep (its start, or its own export of the same name) would take a new file no
// lock holds for one a killed writer left and remove it while it is written. So none is
// written: the export is refused at once with both of the system's answers, and nothing
// is left beside the target. Where its flock works, it writes under that, the other
// copy's sweep sees it at work, and its export is put in place.
TEST(ReplaceFile, ANewFileNoLockCanHoldIsNeverWrittenWhereAnotherCopysSweepCouldTakeIt) {
    const struct {
        const char* was;
        int fehler;               // what the record locks are refused with
        bool flockAuch;           // flock refused as well
        zvtest::RecordCommands welche;
        bool geschrieben;
        int sperre, flock;        // the refusal told
    } faelle[] = {
        {"EACCES, the query answered", EACCES, true, zvtest::RecordCommands::Taking, false, EACCES, EACCES},
        {"ENOLCK", ENOLCK, true, zvtest::RecordCommands::All, false, ENOLCK, ENOLCK},
        {"EAGAIN, the query answered", EAGAIN, true, zvtest::RecordCommands::Taking, false, EAGAIN, EWOULDBLOCK},
        {"EACCES, flock works", EACCES, false, zvtest::RecordCommands::Taking, true, 0, 0},
        {"ENOLCK, flock works", ENOLCK, false, zvtest::RecordCommands::All, true, 0, 0},
    };
    for (const auto& f : faelle)
        for (const bool eigenerExport : {false, true}) {
            SCOPED_TRACE(std::string(f.was) + (eigenerExport ? ", the other copy exports the same name" : ", a sweep"));
            zvtest::TempDir dir;
            dir.write("export.CSV", "alt");
            const fs::path ziel = dir.path() / "export.CSV";
            const Antwort a = SchreiberNebenAnderem(
                ziel,
                [&] {
                    zv::files::setRecordLockFunction([&](int fd, int command, struct flock* l) {
                        const bool query = command == F_OFD_GETLK || command == F_GETLK;
                        if (f.welche == zvtest::RecordCommands::All || !query) {
                            errno = f.fehler;
                            return -1;
                        }
                        return ::fcntl(fd, command, l);
                    });
                    if (f.flockAuch)
                        zv::files::setFlockFunction([&](int, int) {
                            errno = f.fehler;
                            return -1;
                        });
                },
                [&] {
                    if (eigenerExport) EXPECT_TRUE(zv::files::replaceFile(ziel, "andere"));
                    else zv::files::removeLeftoversIn(dir.path());
                });
            EXPECT_EQ(a.erstellt, f.geschrieben ? 1 : 0);
            EXPECT_EQ(a.fertig, f.geschrieben ? 1 : 0) << std::strerror(a.fehler);
            if (!f.geschrieben) {
                EXPECT_EQ(a.fehler, f.fehler == EAGAIN ? EWOULDBLOCK : f.fehler);
                EXPECT_EQ(a.sperre, f.sperre);
                EXPECT_EQ(a.flock, f.flock);
            }
            EXPECT_EQ(dir.read("export.CSV"), f.geschrieben ? "neu eins" : eigenerExport ? "andere" : "alt");
            EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{});
        }
}

// A copy whose record locks the system refuses in an export folder writes its new file
// under its flock alone; another copy whose record locks work there but whose flock the
// system refuses (a security profile without that right, a kernel out of flock records)
// cannot see that flock. Its sweep (its start, or its own export of the same name) takes
// a new file only where it took both kinds of lock, so it leaves that file, and the first
// copy's export is put in place. A file a killed writer left stays as well while the
// sweep's flock is refused (nothing tells it from one at work), and goes once it is not.
TEST(ReplaceFile, ASweepWhoseFlockIsRefusedLeavesANewFileItsWriterHoldsByFlockAlone) {
    const struct {
        const char* was;
        int schreiber;                 // what the writer's record locks are refused with
        zvtest::RecordCommands welche; // which of its record-lock calls
        int feger;                     // what the sweep's flock is refused with
    } faelle[] = {
        {"the writer's record locks refused with EACCES, the sweep's flock with EACCES", EACCES,
         zvtest::RecordCommands::Taking, EACCES},
        {"the writer without record locks (ENOLCK), the sweep's flock refused with ENOLCK", ENOLCK,
         zvtest::RecordCommands::All, ENOLCK},
        {"the writer's record locks refused with EAGAIN, the sweep's flock not supported", EAGAIN,
         zvtest::RecordCommands::Taking, EOPNOTSUPP},
    };
    for (const auto& f : faelle)
        for (const bool eigenerExport : {false, true}) {
            SCOPED_TRACE(std::string(f.was) + (eigenerExport ? ", the other copy exports the same name" : ", a sweep"));
            zvtest::TempDir dir;
            dir.write("export.CSV", "alt");
            const fs::path ziel = dir.path() / "export.CSV";
            const Antwort a = SchreiberNebenAnderem(
                ziel,
                [&] {
                    zv::files::setRecordLockFunction([&](int fd, int command, struct flock* l) {
                        const bool query = command == F_OFD_GETLK || command == F_GETLK;
                        if (f.welche == zvtest::RecordCommands::All || !query) {
                            errno = f.schreiber;
                            return -1;
                        }
                        return ::fcntl(fd, command, l);
                    });
                },
                [&] {
                    const zvtest::LocksFail ohneFlock(f.feger);
                    if (eigenerExport) EXPECT_TRUE(zv::files::replaceFile(ziel, "andere"));
                    else zv::files::removeLeftoversIn(dir.path());
                });
            EXPECT_EQ(a.erstellt, 1);
            EXPECT_EQ(a.fertig, 1) << std::strerror(a.fehler);
            EXPECT_EQ(dir.read("export.CSV"), "neu eins");
            EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{});

            const std::string rest = zvtest::leftoverName("export.CSV", std::to_string(zvtest::endedProcess()));
            dir.write(rest, "halb");
            {
                const zvtest::LocksFail ohneFlock(f.feger);
                zv::files::removeLeftoversIn(dir.path());
            }
            EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{rest});
            zv::files::removeLeftoversIn(dir.path());
            EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()), std::vector<std::string>{});
        }
}

// A new file that a lock in the way keeps from being held (as a sweep of another copy
// takes it the moment it is made, or a flock the system refuses as held) is tried under
// one other name only, then refused with the reason: never a run of new files one after
// the other.
TEST(ReplaceFile, ANewFileKeptFromItsLockIsTriedUnderOneOtherNameOnly) {
    zvtest::TempDir dir;
    int versucht = 0;
    // Every record lock refused with EAGAIN while the query shows none in the way: no
    // record lock here; the flock refused as held.
    zv::files::setRecordLockFunction([](int fd, int command, struct flock* l) {
        if (command == F_OFD_GETLK) return ::fcntl(fd, command, l);
        errno = EAGAIN;
        return -1;
    });
    zv::files::setFlockFunction([&versucht](int, int operation) {
        if ((operation & LOCK_EX) != 0) ++versucht;
        errno = EWOULDBLOCK;
        return -1;
    });
    errno = 0;
    const bool ok = zv::files::replaceFile(dir.path() / "export.CSV", "neu");
    const int fehler = errno;
    zv::files::setRecordLockFunction(nullptr);
    zv::files::setFlockFunction(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(fehler, EWOULDBLOCK);
    EXPECT_EQ(versucht, 2);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
}
