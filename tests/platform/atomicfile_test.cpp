// Replacing a file whole: the old content survives every failure on the way, and no
// stray file is left beside it.
#include "platform/atomicfile.h"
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
