// Replacing a file whole: the old content survives every failure on the way, and no
// stray file is left beside it.
#include "platform/atomicfile.h"
#include "leftover_files.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
// replacement of that target removes those whose process is gone; a file of a running
// process, a name without a process number, a folder and the files of other targets stay.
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
        {zvtest::leftoverName("liste.txt", laeuft), true},
        {zvtest::leftoverName("liste.txt", selbst, ".zvtmp", "7"), true},
        {zvtest::leftoverName("liste.txt", laeuft, ".zvold"), true},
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

    // Without the target, a previous content left beside it is its only copy: it stays.
    const std::string einzig = zvtest::leftoverName("fehlt.txt", tot, ".zvold");
    dir.write(einzig, "vorher");
    ASSERT_TRUE(zv::files::replaceFile(dir.path() / "fehlt.txt", "neu"));
    EXPECT_TRUE(fs::exists(dir.path() / einzig));
}
