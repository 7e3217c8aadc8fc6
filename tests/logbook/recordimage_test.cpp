// Stored images of the project-table records: the stored length follows the used part
// of the block, clamped to the block, and a record read and written back is the same.
#include "logbook/evaluationrecords.h"
#include "logbook/projectrecord.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every byte gets a value from its position, so that a shifted or dropped byte shows.
template <class R>
std::unique_ptr<R> gemustert() {
    auto r = std::make_unique<R>();
    auto* p = reinterpret_cast<std::uint8_t*>(r.get());
    for (std::size_t i = 0; i < sizeof(R); ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return r;
}

template <class R>
std::vector<std::uint8_t> bytes(const R& r) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(p, p + sizeof(R));
}

} // namespace

TEST(StoredLength, FollowsTheUsedBlockClampedToTheBlock) {
    struct Fall {
        std::int32_t benutzt;
        std::size_t projekt, label, notiz;
    };
    const Fall faelle[] = {
        {0, 14699, 3317, 1016},         {1, 14700, 3318, 1017},
        {40000, 54699, 43317, 41016},   {60000, 54699, 63317, 61016},
        {60001, 54699, 63317, 61016},   {0x7FFFFFFF, 54699, 63317, 61016},
        {-1, 14699, 3317, 1016},        {static_cast<std::int32_t>(0x80000000u), 14699, 3317, 1016},
    };
    auto p = std::make_unique<TRecProject>();
    auto l = std::make_unique<TRecLabel>();
    auto n = std::make_unique<TRecLabelNotiz>();
    for (const Fall& f : faelle) {
        p->LBlockGroesse = f.benutzt;
        l->LBlockGroesse = f.benutzt;
        n->Laenge = f.benutzt;
        EXPECT_EQ(GespeicherteLaenge(*p), f.projekt) << f.benutzt;
        EXPECT_EQ(GespeicherteLaenge(*l), f.label) << f.benutzt;
        EXPECT_EQ(GespeicherteLaenge(*n), f.notiz) << f.benutzt;
        EXPECT_EQ(SpeicherBild(*p).size(), f.projekt);
    }
    auto a = std::make_unique<TAuswertung>();
    EXPECT_EQ(GespeicherteLaenge(*a), 20098u);
}

TEST(StoredImage, ProjectWithSmallestAndLargestBlockReadsBackByteIdentical) {
    for (std::int32_t benutzt : {0, 1, 12345, 39999, 40000}) {
        auto r = gemustert<TRecProject>();
        r->LBlockGroesse = benutzt;
        const std::vector<std::uint8_t> bild = SpeicherBild(*r);
        ASSERT_EQ(bild.size(), 14699u + static_cast<std::size_t>(benutzt));

        auto gelesen = std::make_unique<TRecProject>();
        std::fill_n(reinterpret_cast<std::uint8_t*>(gelesen.get()), sizeof(TRecProject), 0xEE);
        AusSpeicherBild(bild.data(), bild.size(), *gelesen);
        EXPECT_EQ(SpeicherBild(*gelesen), bild) << benutzt;

        // The used part and everything before it are the record's value; behind it, zero.
        const auto vorher = bytes(*r), nachher = bytes(*gelesen);
        const std::size_t ende = bild.size();
        EXPECT_TRUE(std::equal(vorher.begin(), vorher.begin() + static_cast<long>(ende), nachher.begin()));
        EXPECT_TRUE(std::all_of(nachher.begin() + static_cast<long>(ende), nachher.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(StoredImage, LabelNoteAndEvaluationReadBackByteIdentical) {
    auto label = gemustert<TRecLabel>();
    label->LBlockGroesse = 60000;
    auto l2 = std::make_unique<TRecLabel>();
    const auto lb = SpeicherBild(*label);
    AusSpeicherBild(lb.data(), lb.size(), *l2);
    EXPECT_EQ(bytes(*l2), bytes(*label));

    auto notiz = gemustert<TRecLabelNotiz>();
    notiz->Laenge = 0;
    auto n2 = std::make_unique<TRecLabelNotiz>();
    const auto nb = SpeicherBild(*notiz);
    EXPECT_EQ(nb.size(), 1016u);
    AusSpeicherBild(nb.data(), nb.size(), *n2);
    EXPECT_EQ(SpeicherBild(*n2), nb);

    auto ausw = gemustert<TAuswertung>();
    auto a2 = std::make_unique<TAuswertung>();
    const auto ab = SpeicherBild(*ausw);
    AusSpeicherBild(ab.data(), ab.size(), *a2);
    EXPECT_EQ(bytes(*a2), bytes(*ausw));
}

TEST(StoredImage, LengthFieldOutOfRangeNeverReadsOrWritesPastTheBlock) {
    // A label whose length field points past its block is stored whole, never as 0 bytes,
    // and its length field keeps the stored value.
    auto label = gemustert<TRecLabel>();
    label->LBlockGroesse = 70000;
    const auto bild = SpeicherBild(*label);
    EXPECT_EQ(bild.size(), sizeof(TRecLabel));
    auto l2 = std::make_unique<TRecLabel>();
    AusSpeicherBild(bild.data(), bild.size(), *l2);
    EXPECT_EQ(+l2->LBlockGroesse, 70000);
    EXPECT_EQ(bytes(*l2), bytes(*label));

    // A project image that claims more block than it carries: only the bytes given are
    // read (the sanitizer watches), the rest is zero.
    auto p = gemustert<TRecProject>();
    p->LBlockGroesse = 40000;
    std::vector<std::uint8_t> kurz = SpeicherBild(*p);
    kurz.resize(14699 + 100);
    auto p2 = std::make_unique<TRecProject>();
    AusSpeicherBild(kurz.data(), kurz.size(), *p2);
    EXPECT_EQ(+p2->LBB[99], +p->LBB[99]);
    EXPECT_EQ(+p2->LBB[100], 0);
    EXPECT_EQ(SpeicherBild(*p2).size(), sizeof(TRecProject));

    // A negative note length stores the fixed part only.
    auto n = gemustert<TRecLabelNotiz>();
    n->Laenge = -5;
    EXPECT_EQ(SpeicherBild(*n).size(), 1016u);
}

TEST(StoredImage, ShortImageIsZeroFilledAndLongImageIsCut) {
    auto p = std::make_unique<TRecProject>();
    std::fill_n(reinterpret_cast<std::uint8_t*>(p.get()), sizeof(TRecProject), 0x55);
    const std::vector<std::uint8_t> kurz(100, 0x11);
    AusSpeicherBild(kurz.data(), kurz.size(), *p);
    const auto b = bytes(*p);
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 100, [](std::uint8_t x) { return x == 0x11; }));
    EXPECT_TRUE(std::all_of(b.begin() + 100, b.end(), [](std::uint8_t x) { return x == 0; }));

    auto a = std::make_unique<TAuswertung>();
    std::vector<std::uint8_t> lang(sizeof(TAuswertung) + 50, 0x22);
    AusSpeicherBild(lang.data(), lang.size(), *a);
    EXPECT_EQ(bytes(*a), std::vector<std::uint8_t>(sizeof(TAuswertung), 0x22));

    AusSpeicherBild(nullptr, 10, *a);
    EXPECT_EQ(bytes(*a), std::vector<std::uint8_t>(sizeof(TAuswertung), 0));
}

TEST(RecordFields, NestedRecordsSitWhereBothDescriptionsPutThem) {
    // The nested layouts reached through the enclosing record, at their absolute places.
    auto p = std::make_unique<TRecProject>(); // value-initialised: every byte zero
    auto* b = reinterpret_cast<std::uint8_t*>(p.get());
    p->LL.DateiTyp = 9;
    EXPECT_EQ(b[29 + 1984], 9);
    p->LogVorgabe.L_.ksCall.assign("DL1ABC");
    EXPECT_EQ(b[3237 + 4], 6);
    EXPECT_EQ(b[3237 + 5], 'D');
    p->LBFelder_10[9].Wert = 77;
    EXPECT_EQ(b[12926 + 9 * 120 + 62], 77);
    p->webdbexportletztdatum[4] = 0x01020304;
    EXPECT_EQ(b[14470 + 16], 0x04);
    EXPECT_EQ(b[14470 + 19], 0x01);
    EXPECT_EQ(p->LL.DBBlock[51].s.str(), "");
    EXPECT_EQ(offsetof(TRecProject, LL) + offsetof(TLLogbuch, DBBlock) + 51 * sizeof(DBFeld), 29u + 268 + 51 * 33);
}
