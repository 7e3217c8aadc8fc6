// Checked unpacking: an archive from outside is refused whole, with nothing written,
// for dangerous names, links, encryption, damaged data and oversized members; only the
// members asked for are written, each replacing what stood under its name.
#include "platform/ziparchive.h"
#include "support/temp_dir.h"
#include "test_zip_maker.h"

#include <gtest/gtest.h>

namespace {

using zv::zip::Fault;
using zvtest::ZipMember;

struct ZipTest : testing::Test {
    zvtest::TempDir dir;
    std::filesystem::path archiv() const { return dir.path() / "a.zip"; }
    std::filesystem::path ziel() const { return dir.path() / "ziel"; }
    void SetUp() override { std::filesystem::create_directories(ziel()); }

    zv::zip::Result entpacke(const std::vector<zv::zip::Wanted>& w = {{"vo6prefix.csv", "vo6prefix.csv", true},
                                                                        {"vo6prefixs.csv", "vo6prefixs.csv", false}},
                             const zv::zip::Hooks& hooks = {}) {
        return zv::zip::extractChecked(archiv(), ziel(), w, hooks);
    }
    // Names in the target folder, hidden files included.
    std::vector<std::string> inhalt() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(ziel())) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(ZipTest, WritesOnlyTheMembersAskedForWhateverTheirLetterCase) {
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"VO6PREFIX.CSV", "DL;DL\r\n"},
                                           {"vo6prefixs.csv", "4U1ITU;4U1I\n"},
                                           {"vo6prefix.db", "not for the data folder"},
                                           {"sub/vo6prefix.csv", "in a folder"}}));
    std::vector<zv::zip::Progress::Order> orders;
    zv::zip::Hooks hooks;
    int ticks = 0;
    hooks.onProgress = [&](const zv::zip::Progress& p) { orders.push_back(p.order); };
    hooks.onTick = [&] { ++ticks; };
    const auto r = entpacke({{"vo6prefix.csv", "vo6prefix.csv", true}, {"vo6prefixs.csv", "vo6prefixs.csv", false}},
                            hooks);
    ASSERT_TRUE(r.ok()) << r.member;
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL\r\n");
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU;4U1I\n");
    ASSERT_GE(orders.size(), 3u);
    EXPECT_EQ(orders[0], zv::zip::Progress::Order::TotalFiles2Process);
    EXPECT_EQ(orders[1], zv::zip::Progress::Order::TotalSize2Process);
    EXPECT_EQ(orders[2], zv::zip::Progress::Order::NewFile);
    EXPECT_EQ(orders.back(), zv::zip::Progress::Order::EndOfBatch);
    EXPECT_EQ(ticks, 4); // one block per member
}

TEST_F(ZipTest, RefusesDangerousMemberNamesAndWritesNothing) {
    const struct {
        std::string name;
        Fault fault;
    } faelle[] = {
        {"/etc/vo6prefix.csv", Fault::AbsoluteName},  {"\\vo6prefix.csv", Fault::AbsoluteName},
        {"C:vo6prefix.csv", Fault::AbsoluteName},     {"C:\\x\\vo6prefix.csv", Fault::AbsoluteName},
        {"\\\\host\\share\\x", Fault::AbsoluteName},  {"../vo6prefix.csv", Fault::ParentFolder},
        {"a\\..\\..\\x.csv", Fault::ParentFolder},    {"a/..", Fault::ParentFolder},
        {std::string("x\x01.csv"), Fault::ControlChar}, {"x\x7F.csv", Fault::ControlChar},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(archiv());
        // The good member first: it must not be written either.
        ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}, {f.name, "x"}}));
        const auto r = entpacke();
        EXPECT_EQ(r.fault, f.fault);
        EXPECT_EQ(r.member, f.name);
        EXPECT_TRUE(inhalt().empty());
    }
}

TEST_F(ZipTest, RefusesDamagedForeignAndOversizedArchivesWhole) {
    const std::string daten(200000, 'x');
    const struct {
        const char* was;
        std::function<void(const std::filesystem::path&)> mache;
        Fault fault;
    } faelle[] = {
        {"no archive", [](const auto& p) { zvtest::writeBytes(p, "DL;DL;;14;28\n"); }, Fault::NotAnArchive},
        {"cut short",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             const std::string b = zvtest::readBytes(p);
             zvtest::writeBytes(p, b.substr(0, b.size() / 2));
         },
         Fault::NotAnArchive},
        {"wrong CRC",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             zvtest::patchHeaders(p, 14, 16, 0x12345678u, 4);
         },
         Fault::CrcError},
        {"declared smaller than it inflates",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             zvtest::patchHeaders(p, 22, 24, 1000u, 4);
         },
         Fault::CrcError},
        {"declared over 64 MiB",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", "DL\n"}});
             zvtest::patchHeaders(p, -1, 24, 65u * 1024 * 1024, 4);
         },
         Fault::TooLarge},
        {"encrypted",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", "DL\n"}});
             zvtest::patchHeaders(p, -1, 8, 1u, 2);
         },
         Fault::Encrypted},
        {"a link", [](const auto& p) { zvtest::makeZip(p, {{"vo6prefix.csv", "/etc/passwd", S_IFLNK | 0777}}); },
         Fault::NotAFile},
        {"no main file", [](const auto& p) { zvtest::makeZip(p, {{"vo6prefixs.csv", "4U1ITU\n"}}); },
         Fault::MissingMember},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::filesystem::remove(archiv());
        f.mache(archiv());
        EXPECT_EQ(entpacke().fault, f.fault);
        EXPECT_TRUE(inhalt().empty());
    }
}

TEST_F(ZipTest, ReplacesALinkStandingAtTheTargetInsteadOfFollowingIt) {
    const std::filesystem::path fremd = dir.path() / "fremd.txt";
    zvtest::writeBytes(fremd, "keep me");
    std::filesystem::create_symlink(fremd, ziel() / "vo6prefix.csv");
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}}));
    ASSERT_TRUE(entpacke().ok());
    EXPECT_FALSE(std::filesystem::is_symlink(ziel() / "vo6prefix.csv"));
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL\n");
    EXPECT_EQ(zvtest::readBytes(fremd), "keep me");
}

} // namespace
