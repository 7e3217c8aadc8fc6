// The CSV export of the main prefix table: the line of an entry, the round trip through
// the update's line reader, the maintainer switch, and the refusals that keep the old
// file (a ";" inside a field, a file that cannot be written).
#include "browse/prefixcsvexport.h"

#include "platform/atomicfile.h"
#include "reference/prefix_fixture.h"
#include "reference/prefixcsv.h"
#include "store/setups.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using zv::seams::MessageKind;

namespace {

// Each test sets a callsign in Setups(), runs the export over a table filled from the lines below,
// and reads VO6PREFIX.CSV back from the working directory. The lines serve as input and as
// expected output, so they must stand exactly as the export writes them: coordinates with a
// decimal comma and ten decimals, padded on the left to 21 characters. The refusal tests put an
// old file there first and check that its bytes survive.
const std::string kDL = "DL;DL;;14;28;EU;Germany;;JO51;0;0;0;0;0;        10,0000000000;;        51,0000000000;;230;;;-1;;0;;;H;";
// Fills most of the fields kDL leaves empty and has a negative coordinate, so a dropped or shifted
// field shows up.
const std::string kF = "F;F;;14;27;EU;France;F-BURO;JN18;3;4;100;200;150;        -2,5000000000;TK;        48,2500000000;A;227;FX;+;1;"
                       "Bemerkung;300;FY;FRA;;J";

struct PrefixCSV : prefixtest::PrefixTest {
    void SetUp() override {
        PrefixTest::SetUp();
        fuelle(ePrefix, {kDL, kF});
    }
    void TearDown() override {
        // The callsign is global and would otherwise switch the export on for a later test.
        Setups().GlobCall_.assign("");
        PrefixTest::TearDown();
    }
    static std::string datei() {
        // Binary, so that "\r\n" is compared as written. A missing file gives an empty string.
        std::ifstream f("VO6PREFIX.CSV", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void schreibeAlt() { std::ofstream("VO6PREFIX.CSV", std::ios::binary) << "alt\r\n"; }
    // Walks key 0, the order of the exported lines, so entry i belongs to line i.
    static std::vector<TPrefix> tabelle() {
        std::vector<TPrefix> r;
        TdbPrefix db(ePrefix, eTreiberSQLite);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(true, true)) r.push_back(db.GetRecPrefix());
        return r;
    }
};

TEST_F(PrefixCSV, MaintainerWritesEveryEntryAndTheLinesReadBackEqual) {
    // The blanks around the call must not keep the export from running.
    Setups().GlobCall_.assign(" ZZ9QXT ");
    zvtest::messages().expect(MessageKind::Done, false, "Export finished");
    ASSERT_TRUE(TPrefixCSVExport::ExportAlle());
    const std::string inhalt = datei();
    // Key 0 walks the table in prefix order.
    EXPECT_EQ(inhalt, kDL + "\r\n" + kF + "\r\n");

    const std::vector<TPrefix> vorher = tabelle();
    ASSERT_EQ(vorher.size(), 2u);
    std::istringstream zeilen(inhalt);
    std::size_t i = 0;
    for (std::string z; std::getline(zeilen, z); ++i) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        TdbPrefix db(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(PrefixZeileLesen(z, db));
        TPrefix gelesen = db.GetRecPrefix();
        TPrefix alt = vorher[i];
        // These two members are levelled on both sides, since memcmp compares the whole record.
        gelesen.autore = alt.autore = 0;
        gelesen.Dele = alt.Dele = 0;
        EXPECT_EQ(std::memcmp(&gelesen, &alt, sizeof(TPrefix)), 0) << z;
    }
    EXPECT_EQ(i, 2u);
}

TEST_F(PrefixCSV, OtherCallsignsWriteNothing) {
    // QX7VRB gets the maintainers' sort entries in the prefix list, yet may not export.
    for (const char* call : {"QX7VRB", "DL1ABC", ""}) {
        SCOPED_TRACE(call);
        Setups().GlobCall_.assign(call);
        EXPECT_FALSE(TPrefixCSVExport::ExportAlle());
        EXPECT_FALSE(std::filesystem::exists("VO6PREFIX.CSV"));
    }
}

TEST_F(PrefixCSV, RefusalsKeepTheOldFileAndShowNoNotice) {
    Setups().GlobCall_.assign("ZZ9QXT");
    schreibeAlt();
    // A remark holding ";" would shift the later fields.
    {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(db.Erste(0, eDBLimitAll));
        db.SetBemerk("a;b");
        ASSERT_TRUE(db.Change(eDBChangeStd));
    }
    zvtest::messages().expect(MessageKind::Error, false, "DL");
    EXPECT_FALSE(TPrefixCSVExport::ExportAlle());
    EXPECT_EQ(datei(), "alt\r\n");

    // The new file cannot be written (a full disk).
    {
        // Clears the ";" again; otherwise the export would refuse for that reason and never reach
        // the failing write.
        TdbPrefix db(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(db.Erste(0, eDBLimitAll));
        db.SetBemerk("");
        ASSERT_TRUE(db.Change(eDBChangeStd));
    }
    // Counted before the export, so a leftover temporary file would raise the number.
    const auto vorher = std::distance(std::filesystem::directory_iterator("."), {});
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    zvtest::messages().expect(MessageKind::Error, false, "VO6PREFIX.CSV");
    EXPECT_FALSE(TPrefixCSVExport::ExportAlle());
    zv::files::setWriteFunction(nullptr);
    EXPECT_EQ(datei(), "alt\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), vorher) << "no file left beside it";
}

} // namespace
