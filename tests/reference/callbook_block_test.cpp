// The packed field block of the call data and call book records, the birth-date key
// and the key texts of the old ISAM files.
#include "reference/callbookrecords.h"
#include "reference/callbooktables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Records on the heap, so the address checker sees any byte read or written past them.
std::unique_ptr<TCallbuch> leererSatz() { return std::make_unique<TCallbuch>(); }

// The entries of a block as "code=text" in their order, read raw.
std::string eintraege(const TCallbuch& r) {
    std::string s;
    for (std::int32_t p = 0; p < r.CBLaenge;) {
        const int L = r.cbDaten[p];
        if (L < 2) return s + "!";
        s += std::to_string(r.cbDaten[p + 1]) + "=" + std::string(reinterpret_cast<const char*>(r.cbDaten + p + 2), L - 2) + " ";
        p += L;
    }
    return s;
}

bool restIstNull(const TCallbuch& r) {
    for (std::int32_t i = r.CBLaenge; i < kCallBlockGroesse; ++i)
        if (r.cbDaten[i] != 0) return false;
    return true;
}

TEST(CallBlock, WritesReplacesAndRemovesEntriesInPlace) {
    auto r = leererSatz();
    CallbuchDataSetField(CodeCB::Name, "  Hans; Peter ", *r);
    CallbuchDataSetField(CodeCB::DOK, "B01", *r);
    CallbuchDataSetField(CodeCB::QTH, "Berlin", *r);
    EXPECT_EQ(eintraege(*r), "4=Hans, Peter 6=B01 15=Berlin ");
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 13 + 5 + 8);
    EXPECT_EQ(CallbuchDataGetField(CodeCB::Name, *r), "Hans, Peter");

    // A longer DOK grows the block by the difference and keeps the order.
    CallbuchDataSetField(CodeCB::DOK, "Z1234", *r);
    EXPECT_EQ(eintraege(*r), "4=Hans, Peter 6=Z1234 15=Berlin ");
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 13 + 7 + 8);
    // A shorter one shrinks it, and the freed bytes are zero.
    CallbuchDataSetField(CodeCB::DOK, "C", *r);
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 13 + 3 + 8);
    EXPECT_TRUE(restIstNull(*r));

    // An empty text removes a present field and leaves an absent one alone.
    CallbuchDataSetField(CodeCB::Name, " ", *r);
    EXPECT_EQ(eintraege(*r), "6=C 15=Berlin ");
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 3 + 8);
    EXPECT_TRUE(restIstNull(*r));
    CallbuchDataSetField(CodeCB::LDK, "", *r);
    EXPECT_EQ(eintraege(*r), "6=C 15=Berlin ");
    EXPECT_EQ(CallbuchDataGetField(CodeCB::LDK, *r), "");
}

TEST(CallBlock, TextsAreCutTo253Characters) {
    auto r = leererSatz();
    CallbuchDataSetField(CodeCB::CallBem, std::string(300, 'x'), *r);
    EXPECT_EQ(r->cbDaten[0], 255);
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 255);
    EXPECT_EQ(CallbuchDataGetField(CodeCB::CallBem, *r), std::string(253, 'x'));
}

TEST(CallBlock, AFullBlockTakesNothingMore) {
    // Fill the block with filler entries of code 99 up to a given used length.
    auto fuelle = [](TCallbuch& r, int used) {
        r = TCallbuch{};
        int p = 0;
        while (p < used) {
            const int L = std::min(255, used - p);
            r.cbDaten[p] = static_cast<std::uint8_t>(L);
            r.cbDaten[p + 1] = 99;
            std::memset(r.cbDaten + p + 2, 'f', L - 2);
            p += L;
        }
        r.CBLaenge = used;
    };
    auto r = leererSatz();
    fuelle(*r, 1998);
    CallbuchDataSetField(CodeCB::DOK, "A", *r);
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 1998);
    EXPECT_EQ(CallbuchDataGetField(CodeCB::DOK, *r), "");

    fuelle(*r, 1997);
    CallbuchDataSetField(CodeCB::DOK, "A", *r);
    EXPECT_EQ(std::int32_t{r->CBLaenge}, 2000);
    EXPECT_EQ(r->cbDaten[1999], 'A');
    EXPECT_EQ(CallbuchDataGetField(CodeCB::DOK, *r), "A");

    // Growing an entry past the block end leaves the record as it was.
    const TCallbuch vorher = *r;
    CallbuchDataSetField(CodeCB::DOK, "AB", *r);
    EXPECT_EQ(std::memcmp(&vorher, r.get(), sizeof vorher), 0);
}

TEST(CallBlock, DamagedBlocksAreNeverReadOrWrittenPastTheirEnd) {
    struct Fall {
        const char* was;
        std::int32_t used;
        std::uint8_t laenge1; // length byte of the first entry (code 4, "Name")
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"length byte 0", 20, 0, ""},
        {"length byte 1", 20, 1, ""},
        {"entry ends behind the used length", 5, 6, ""},
        {"used length above the block", 5000, 6, "Anna"},
        {"negative used length", -7, 6, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto r = leererSatz();
        r->CBLaenge = f.used;
        r->cbDaten[0] = f.laenge1;
        r->cbDaten[1] = CodeCB::Name;
        std::memcpy(r->cbDaten + 2, "Anna", 4);
        // A code behind the damaged entry is not found either.
        r->cbDaten[6] = 5;
        r->cbDaten[7] = CodeCB::DOK;
        std::memcpy(r->cbDaten + 8, "B01", 3);
        EXPECT_EQ(CallbuchDataGetField(CodeCB::Name, *r), f.erwartet);
        EXPECT_EQ(CallbuchDataGetField(CodeCB::QTH, *r), "");
        // Writing a new field stays within the block and yields a used length in range.
        CallbuchDataSetField(CodeCB::QTH, "Bonn", *r);
        EXPECT_GE(std::int32_t{r->CBLaenge}, 0);
        EXPECT_LE(std::int32_t{r->CBLaenge}, kCallBlockGroesse);
    }
}

TEST(CallBlock, AnEntryClaimingBytesPastTheBlockEndsTheScan) {
    // Entries of 255 bytes from 0: the eighth, at 1785, would end at byte 2040.
    for (std::int32_t used : {2000, 5000}) {
        auto r = leererSatz();
        for (int p = 0; p < kCallBlockGroesse; p += 255) {
            r->cbDaten[p] = 255;
            r->cbDaten[p + 1] = static_cast<std::uint8_t>(p == 1785 ? CodeCB::QTH : CodeCB::Op1 + p / 255);
        }
        r->CBLaenge = used;
        EXPECT_EQ(CallbuchDataGetField(CodeCB::QTH, *r), "");
        const TCallbuch vorher = *r;
        CallbuchDataSetField(CodeCB::QTH, "X", *r);
        CallbuchDataSetField(CodeCB::Name, "Y", *r);
        EXPECT_EQ(std::memcmp(vorher.cbDaten, r->cbDaten, kCallBlockGroesse), 0);
        EXPECT_EQ(std::int32_t{r->CBLaenge}, kCallBlockGroesse);
    }
}

TEST(CallBlock, TheCallDataBlockWorksAlike) {
    auto r = std::make_unique<CallDat>();
    CallDataSetField(CodeHG::QTH, "Köln", *r);
    CallDataSetField(CodeHG::Kennung, "X", *r);
    EXPECT_EQ(std::int32_t{r->CDLaenge}, 6 + 3);
    EXPECT_EQ(CallDataGetField(CodeHG::QTH, *r), "Köln");
    EXPECT_EQ(CallDataGetField(CodeHG::Kennung, *r), "X");
}

TEST(CallBlock, BirthDateKey) {
    struct Fall {
        const char* datum;
        const char* key;
    };
    const Fall faelle[] = {
        {"12.03.1970", "0312"}, {"12.3.", "0312"},   {"1.12.", "1201"}, {"24.12.", "1224"},
        {"1.3.1970", ".11."},   // six characters after the cut: taken as they stand
        {"01.01.1600", "    "}, {"2000", "    "}, {"", "    "},
    };
    for (const Fall& f : faelle) {
        CallDat r{};
        CallDataSetField(CodeHG::GebDatum, f.datum, r);
        EXPECT_EQ(CallGebDatumKey(r), f.key) << f.datum;
    }
}

TEST(CallBlock, KeyTextsOfTheOldFiles) {
    TCallbuch cb{};
    cb.cbCALL = "DL1ABC";
    CallbuchDataSetField(CodeCB::MF, "12", cb);
    CallbuchDataSetField(CodeCB::DOK, "B01", cb);
    CallbuchDataSetField(CodeCB::M7, "777", cb);
    EXPECT_EQ(BuildKeyCallbuch(&cb, 1), "DL1ABC    ");
    EXPECT_EQ(BuildKeyCallbuch(&cb, 6), "  12");
    EXPECT_EQ(BuildKeyCallbuch(&cb, 7), "B01     DL1ABC    ");
    EXPECT_EQ(BuildKeyCallbuch(&cb, 15), "777   ");
    EXPECT_EQ(BuildKeyCallbuch(&cb, 19), "");

    CallDat hg{};
    hg.CALL = "DL1ABC";
    CallDataSetField(CodeHG::Kennung, "X", hg);
    CallDataSetField(CodeHG::GebDatum, "24.12.1960", hg);
    CallDataSetField(25, "M10", hg); // M10
    EXPECT_EQ(BuildKeyCallDat(&hg, 5), "X");
    EXPECT_EQ(BuildKeyCallDat(&hg, 15), "1224");
    EXPECT_EQ(BuildKeyCallDat(&hg, 19), "M10       ");
    EXPECT_EQ(BuildKeyCallDat(&hg, 20), "");

    // The older call book's keys come from its own fields (its record has no block).
    TCallBuchK2000 alt{};
    alt.cbCall = "DK0XX";
    alt.cbDOK8 = "Y22";
    alt.cbMFno = "7";
    EXPECT_EQ(BuildKeyCallbuchK2000(&alt, 1), "DK0XX     ");
    EXPECT_EQ(BuildKeyCallbuchK2000(&alt, 6), "   7");
    EXPECT_EQ(BuildKeyCallbuchK2000(&alt, 7), "Y22     DK0XX     ");

    CallVo2Dat vo2{};
    vo2.MFNr = "42";
    vo2.Kennung = 'K';
    EXPECT_EQ(BuildKeyCallVo2(&vo2, 6), "   42");
    EXPECT_EQ(BuildKeyCallVo2(&vo2, 5), "K");
}

} // namespace
