// The packed field block of a QSO record: entries appended in the order their fields
// are first written, replaced in place, removed by an empty text, refused when they do
// not fit, and the fields a project leaves to the call book.
#include "qso_fixture.h"

#include <cstring>

using namespace qsotest;

namespace {

// A record whose block is filled up to `laenge` bytes with entries of codes that the
// project does not read (200, 201, ...).
void fuelle(TLogbuchVl& r, int laenge) {
    int p = 0;
    int code = 200;
    while (p < laenge) {
        const int L = std::min(255, laenge - p);
        ASSERT_GE(L, 3) << "the filler leaves no room for a last entry";
        r.LB[p] = static_cast<std::uint8_t>(L);
        r.LB[p + 1] = static_cast<std::uint8_t>(code++);
        std::memset(r.LB + p + 2, 'x', static_cast<std::size_t>(L - 2));
        p += L;
    }
    r.LBLaenge = laenge;
}

} // namespace

TEST(QsoBlock, FirstEntryOfAnEmptyRecord) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    for (int c : {1, 2, 16, 18, 19}) EXPECT_EQ(get(p, q, c), "") << c;
    set(p, q, 2, "DL1ABC");
    EXPECT_EQ(q.rec().LBLaenge, 8);
    EXPECT_EQ(block(q.rec()), std::string("\x08\x02") + "DL1ABC");
    EXPECT_EQ(get(p, q, 2), "DL1ABC");
}

TEST(QsoBlock, ReplaceKeepsThePlaceAndEmptyTextRemoves) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    set(p, q, 2, "DL1ABC");
    set(p, q, 16, "CW");
    set(p, q, 19, "Hans");
    set(p, q, 16, "RTTY");
    EXPECT_EQ(block(q.rec()), entry(2, "DL1ABC") + entry(16, "RTTY") + entry(19, "Hans"));
    EXPECT_EQ(q.rec().LBLaenge, 8 + 6 + 6);

    set(p, q, 16, "");
    EXPECT_EQ(block(q.rec()), entry(2, "DL1ABC") + entry(19, "Hans"));
    EXPECT_EQ(q.rec().LB[14], 0) << "the bytes behind the block are zero";

    const std::string vorher = block(q.rec());
    set(p, q, 16, ""); // absent: nothing changes
    EXPECT_EQ(block(q.rec()), vorher);
}

TEST(QsoBlock, SemicolonsAreStoredAsCommas) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    set(p, q, 19, "a;b");
    set(p, q, 12, ";;;");
    EXPECT_EQ(get(p, q, 19), "a,b");
    EXPECT_EQ(block(q.rec()), entry(19, "a,b") + entry(12, ",,,"));
}

TEST(QsoBlock, AppendsUpToTheEightThousandthByte) {
    const TProjektSicht p = standard();
    struct Fall {
        std::string text;
        std::int32_t laenge;  // LBLaenge afterwards
    };
    for (const Fall& f : {Fall{"1234567", 7999}, Fall{"12345678", 8000}, Fall{"123456789", 7990}}) {
        TQSOHalter q;
        fuelle(q.rec(), 7990);
        set(p, q, 19, f.text);
        EXPECT_EQ(q.rec().LBLaenge, f.laenge) << f.text;
        // The last entry reads back also when it ends at the last byte of the block.
        EXPECT_EQ(get(p, q, 19), f.laenge == 7990 ? "" : f.text);
    }
}

TEST(QsoBlock, LongTextsAreCutAndGrowthPastTheBlockIsRefused) {
    const TProjektSicht p = standard();
    TQSOHalter q;
    set(p, q, 19, std::string(300, 'n'));
    EXPECT_EQ(get(p, q, 19), std::string(253, 'n'));
    EXPECT_EQ(q.rec().LBLaenge, 255);

    TQSOHalter voll;
    set(p, voll, 19, "ab");
    const std::int32_t rest = 8000 - 4;
    // the rest of the block filled behind the entry
    int pos = 4;
    int code = 200;
    while (pos < 8000) {
        const int L = std::min(255, 8000 - pos);
        voll.rec().LB[pos] = static_cast<std::uint8_t>(L);
        voll.rec().LB[pos + 1] = static_cast<std::uint8_t>(code++);
        std::memset(voll.rec().LB + pos + 2, 'x', static_cast<std::size_t>(L - 2));
        pos += L;
    }
    voll.rec().LBLaenge = 8000;
    ASSERT_GT(rest, 0);
    const std::string vorher = block(voll.rec());
    set(p, voll, 19, "abc");
    EXPECT_EQ(block(voll.rec()), vorher) << "a replacement that does not fit changes nothing";
    set(p, voll, 19, "xy");
    EXPECT_EQ(get(p, voll, 19), "xy") << "one of the same length fits";
}

TEST(QsoBlock, DamagedBlocksReadEmptyAndAreNotWritten) {
    const TProjektSicht p = standard();
    struct Fall {
        const char* was;
        std::int32_t lbLaenge;
        std::string bytes;
    };
    const std::string gut = entry(2, "DL1ABC") + entry(19, "Hans");
    const Fall faelle[] = {
        {"negative length", -5, gut},
        {"length past the block", 8001, gut},
        {"length byte 0", 16, entry(2, "DL1ABC") + std::string("\x00\x13", 2) + "Hans"},
        {"length byte 1", 16, entry(2, "DL1ABC") + std::string("\x01\x13", 2) + "Hans"},
        {"entry past the used length", 13, gut},
    };
    for (const Fall& f : faelle) {
        TQSOHalter q;
        std::memcpy(q.rec().LB, f.bytes.data(), f.bytes.size());
        q.rec().LBLaenge = f.lbLaenge;
        EXPECT_EQ(get(p, q, 19), "") << f.was;
        const auto vorher = std::make_unique<TLogbuchVl>(q.rec());
        set(p, q, 16, "CW");
        set(p, q, 2, "OE3XYZ"); // an entry before the damage
        EXPECT_EQ(std::memcmp(vorher.get(), &q.rec(), sizeof(TLogbuchVl)), 0) << f.was;
    }
}

TEST(QsoBlock, CodesOutsideTheFieldListAreNeitherReadNorWritten) {
    const TProjektSicht p = gepackt({2});
    TQSOHalter q;
    set(p, q, 2, "DL1ABC");
    set(p, q, 19, "Hans");
    set(p, q, 0, "x");
    EXPECT_EQ(block(q.rec()), entry(2, "DL1ABC"));
    EXPECT_EQ(get(p, q, 0), "");
}

using QsoCallbook = CallbookOrdner;

TEST_F(QsoCallbook, FieldsOutsideTheListComeFromTheCallBook) {
    callbuchEintrag("DL1ABC", "1234", "Verein");
    const TProjektSicht p = gepackt({1, 2});
    TQSOHalter q;
    EXPECT_EQ(get(p, q, 25), "") << "no call entry";
    set(p, q, 2, "DL1ABC/P");
    EXPECT_EQ(get(p, q, 25), "1234") << "the base call's AGCW";
    EXPECT_EQ(get(p, q, 51), "Verein");
    EXPECT_EQ(get(p, q, 19), "") << "a field the call book does not keep";

    set(p, q, 25, "4711");
    EXPECT_EQ(block(q.rec()), entry(2, "DL1ABC/P")) << "the record is not touched";
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(c.FindeCall("DL1ABC"));
    EXPECT_EQ(c.AGCW(), "4711");

    // A call-book object of the caller is used as it stands, and moved when it holds
    // another call.
    TdbCall fremd(eCallCB, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(LogbuchGetFeld(&p, &q, 25, eLbLog, nullptr, &fremd), "4711");
}

TEST_F(QsoCallbook, AFieldInTheListIsTakenFromTheBlock) {
    callbuchEintrag("DL1ABC", "1234", "");
    const TProjektSicht p = gepackt({2, 25});
    TQSOHalter q;
    set(p, q, 2, "DL1ABC");
    EXPECT_EQ(get(p, q, 25), "");
    set(p, q, 25, "99");
    EXPECT_EQ(get(p, q, 25), "99");
}
