#include <fstream>
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <QString>
#include <gtest/gtest.h>

using namespace zv;

TEST(Cp1252, LiteralsAreSingleByte) {
    // ß takes one byte here; as UTF-8 it would take two and the size would be 10.
    EXPECT_EQ(std::string("Schließen").size(), 9u);
    EXPECT_EQ(std::string("€"), "\x80");
}

TEST(Cp1252, RoundTripsEveryByteThroughUtf8AndQString) {
    std::string all;
    // Starts at 1, leaving out NUL, and includes bytes to which Windows-1252 assigns no character,
    // such as 0x81; these must survive too.
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromQString(cp1252::toQString(all)), all);
    EXPECT_EQ(cp1252::toQString("€"), QString(QChar(0x20AC)));
    EXPECT_EQ(cp1252::toUtf8("Ø"), "\xC3\x98");
}

TEST(Cp1252, UnknownCharactersAndBrokenUtf8) {
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x96\xBC"), "?");   // U+25BC has no byte
    EXPECT_EQ(cp1252::fromUtf8("a\xFF" "b"), "a\xFF" "b"); // not UTF-8: kept as bytes
    EXPECT_EQ(cp1252::fromUtf8("\xC3"), "\xC3");        // cut sequence
}

TEST(Cp1252, CaseTables) {
    // ß stays because its capital has no byte, while ÿ (0xFF) maps to Ÿ (0x9F), so a fixed offset
    // of 0x20 is not enough.
    EXPECT_EQ(cp1252::upper("straße äöü šžœÿ"), "STRAßE ÄÖÜ ŠŽŒŸ");
    EXPECT_EQ(cp1252::lower("ÄÖÜ ŠŽŒŸ ×"), "äöü šžœÿ ×");
    // ÷ is 0xF7, and subtracting 0x20 would wrongly give × (0xD7).
    EXPECT_EQ(cp1252::upper("÷µ"), "÷µ");
    EXPECT_TRUE(cp1252::equalsNoCase("Ärger.DAT", "äRGER.dat"));
}

TEST(Paths, BackslashesDrivesAndCaseFallback) {
    EXPECT_EQ(paths::toNativeText("C:\\daten\\VOKK.db"), "/daten/VOKK.db");
    EXPECT_EQ(paths::toNativeText("sub\\Größe.txt"), "sub/Gr\xC3\xB6\xC3\x9F" "e.txt");
    // A path as it is shown: the same separators, the text still Windows-1252.
    EXPECT_EQ(paths::shown("C:\\daten\\VOKK.db"), "/daten/VOKK.db");
    EXPECT_EQ(paths::shown("/home/op/run\\rezarivo     1.STN"), "/home/op/run/rezarivo     1.STN");
    EXPECT_EQ(paths::shown("sub\\Größe.txt"), "sub/Größe.txt");

    zvtest::TempDir dir;
    dir.write("Sub", "");
    std::filesystem::remove(dir.path() / "Sub");
    std::filesystem::create_directory(dir.path() / "Sub");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // lookup.
    std::ofstream(dir.path() / "Sub" / "VOKK.dat") << "x";
    std::string base = paths::fromFs(dir.path());
    EXPECT_EQ(paths::toFs(base + "\\sub\\vokk.DAT"), dir.path() / "Sub" / "VOKK.dat");
    // A missing file keeps its name (it can be created there), under the found folder.
    EXPECT_EQ(paths::toFs(base + "\\SUB\\neu.txt"), dir.path() / "Sub" / "neu.txt");
}

TEST(Registry, UserFirstThenMachineAndCaseFreeKeys) {
    zvtest::TempDir dir;
    registry::setFolders(dir.path().string() + "/user", dir.path().string() + "/machine");
    const std::string key = "Software\\Talvex\\Velmar Office\\6";
    EXPECT_FALSE(registry::read(registry::Hive::CurrentUser, key, "x"));
    ASSERT_TRUE(registry::write(registry::Hive::LocalMachine, key, "ldwConteste", {false, "1", 0}));
    // The lower-case key must reach the same entry that is read back through the mixed-case one.
    ASSERT_TRUE(registry::write(registry::Hive::CurrentUser, "software\\talvex\\velmar office\\6", "Zahl",
                                {true, "", 42}));
    // The line break and trailing backslash must come back unchanged from storage.
    ASSERT_TRUE(registry::write(registry::Hive::CurrentUser, key, "Text", {false, "Größe\nzwei\\", 0}));
    auto v = registry::read(registry::Hive::CurrentUser, key, "text");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "Größe\nzwei\\");
    EXPECT_EQ(registry::read(registry::Hive::CurrentUser, key, "ZAHL")->number, 42);
    EXPECT_EQ(registry::read(registry::Hive::LocalMachine, key, "ldwConteste")->text, "1");
    // The value exists only under LocalMachine; a CurrentUser read does not fall back to it.
    EXPECT_FALSE(registry::read(registry::Hive::CurrentUser, key, "ldwConteste"));
    registry::resetFolders();
}
