// The picture store and the button pictures by kind: every picture name resolves to a
// drawn picture of its size; a button shows its kind's picture, under a style from a
// shared image-list cell; the inner buttons of the edits are reached.
#include "base/texttable.h"
#include "kit/button.h"
#include "kit/date_edit.h"
#include "kit/fetch_edit.h"
#include "kit/look.h"
#include "kit/picture_store.h"
#include "store/setups.h"
#include "style_stub.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::vcl;
using K = TzvBitBtnKind;

namespace {

// Counts the pixels that are not fully transparent.
int sichtbar(const QImage& img) {
    int n = 0;
    // One known format with a separate alpha channel, whatever the picture was stored in.
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += qAlpha(a.pixel(x, y)) > 0;
    return n;
}

// QImages of different formats do not compare equal. The expected picture is therefore brought to
// premultiplied ARGB, the format in which the buttons' own images are compared here.
QImage argb(const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// A fresh store and fresh image lists for every test; the layout settings put back.
class ButtonBilder : public ::testing::Test {
protected:
    // The image lists hang on the one ToLayout instance and outlive a test. Without the reset a
    // later test would find cells of an earlier one, and its checks on indices, counts and null
    // lists would depend on the test order.
    void SetUp() override {
        for (TImageList** l : listen()) {
            delete *l;
            *l = nullptr;
        }
        store = std::make_unique<TFormBildressourcen>(nullptr);
        form = CreateForm<TzvForm>(nullptr);
    }
    // The provider points to a member of this fixture, so it has to be taken out before the
    // fixture is destroyed. The layout settings are global as well and get back the copy made when
    // the fixture was built.
    void TearDown() override {
        SetStyleProvider(nullptr);
        *Setups().getLayout() = layoutAlt;
    }
    // Gives the addresses of the list pointers, not the lists, so that SetUp can set the pointers
    // themselves to null.
    static std::vector<TImageList**> listen() {
        ToLayout& L = ToLayout::Instance();
        return {&L.btnimagelist15, &L.btnimagelist18, &L.btnimagelist24, &L.btnimagelist32, &L.btnimagelistStrich};
    }
    // The form owns the button, so no test deletes it. The caption is set after the kind and is
    // therefore the one the test passed.
    TzvBitBtn* knopf(K kind, const std::string& caption = "OK") {
        auto* b = new TzvBitBtn(form.get());
        b->SetParent(form.get());
        b->SetzvKind(kind);
        b->SetCaption(caption);
        return b;
    }
    // Only for names the store knows: the result of the lookup is used without a null check.
    QImage bild(const char* name) { return store->Bild(name)->Picture(); }
    void stil() { SetStyleProvider(&attrappe); }

    // Copied during construction, before a test body can change the settings.
    ToSetupLayout layoutAlt = *Setups().getLayout();
    kittest::EinfacherStil attrappe;
    // Members are destroyed in reverse order, so the form and its buttons go before the store and
    // the style stub.
    std::unique_ptr<TFormBildressourcen> store;
    std::unique_ptr<TzvForm> form;
};

} // namespace

TEST_F(ButtonBilder, EveryKindPictureResolvesAtTheSizeItsNameCarries) {
    int mitBild = 0;
    // The ordinals run from 0 to 193. A kind without a row in the table yields an empty name and
    // is not counted, which leaves 25 of the 194 out.
    for (int i = 0; i <= 193; ++i) {
        const std::string name = ToLayout::BildnameDerArt(TzvBitBtn::KindOfOrdinal(i));
        if (name.empty()) continue;
        ++mitBild;
        TImage* b = store->Bild(name);
        ASSERT_NE(b, nullptr) << name;
        const QImage img = b->Picture();
        // Transparent corners (the flat bars fill their cell) and a visible subject.
        if (img.width() == img.height()) {
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name;
        }
        // More than a twentieth of the area must be drawn: for 24 x 24 that is 576 / 20 = 28, so
        // at least 29 pixels.
        EXPECT_GT(sichtbar(img), img.width() * img.height() / 20) << name;
    }
    // The kind table has 169 rows (bkHome and bkGHome with their close pictures).
    EXPECT_EQ(mitBild, 169);

    // The spellings differ in case on purpose of the lookup, which ignores it: IMGBTNOK24 is found
    // here and imgbtnok24 further down. In imgbtnF1124 only the last two digits are the size;
    // names without digits have fixed sizes, such as 31 x 4 for the bar.
    struct Fall {
        const char* name;
        int w, h;
    } faelle[] = {
        {"IMGBTNOK24", 24, 24},         {"imgbtnF1124", 24, 24},       {"imgbtnf1132", 32, 32},
        {"imgbtnhakenblau1_32", 32, 32}, {"imgbtnclose15", 15, 15},    {"imgbtnclose12", 12, 12},
        {"imgbtndoc14", 14, 14},         {"ImgBtnInternet14", 14, 14}, {"imgbtnstrichrotpng", 31, 4},
        {"imgslide18", 18, 18},          {"imgbtnhinzufuegen", 32, 32}, {"imgleuchtpunktgruenpng15", 15, 15},
    };
    for (const Fall& f : faelle) {
        TImage* b = store->Bild(f.name);
        ASSERT_NE(b, nullptr) << f.name;
        EXPECT_EQ(b->Picture().width(), f.w) << f.name;
        EXPECT_EQ(b->Picture().height(), f.h) << f.name;
    }
    for (const char* titel : {"imghauptsatwgross", "imghauptstatwgross", "imghauptlistewgross", "imghauptdiplomwgross",
                              "imghauptdxclusterwgross", "imghauptabgleichwgross", "imghauptupdatewgross",
                              "imghauptlogcheckwgross", "imghauptdruckenwgross"}) {
        const QImage img = bild(titel);
        EXPECT_TRUE(img.width() >= 36 && img.width() <= 52 && img.height() >= 33 && img.height() <= 48) << titel;
        EXPECT_GT(sichtbar(img), 200) << titel;
    }
    for (const char* name : {"imgverlauf", "zvbhole", "ZVBDATUM"}) EXPECT_NE(store->Bild(name), nullptr) << name;
    // An unknown name gives null, not a substitute picture.
    EXPECT_EQ(store->Bild("imgbtngibtsnicht24"), nullptr);
}

TEST_F(ButtonBilder, WithoutStyleTheButtonPaintsTheKindPictureItself) {
    TzvBitBtn* b = knopf(K::bkOK, "Alles|gut");
    ToLayout::AnpassungButtonsVo5(form.get(), form.get());
    EXPECT_EQ(b->ImageNormal().Image(), argb(bild("imgbtnok24")));
    EXPECT_EQ(b->Images, nullptr);
    EXPECT_EQ(b->Caption(), "Alles|gut");
    // SetUp left this pointer null, so it shows that no list was created on the way.
    EXPECT_EQ(ToLayout::Instance().btnimagelist24, nullptr);
}

TEST_F(ButtonBilder, UnderAStyleTheSmallerPictureComesFromItsList) {
    // The kind's own picture is imgbtnok24. Storing one under the same name with 18 at the end
    // makes the smaller one available, and under a style it wins.
    QImage klein(18, 18, QImage::Format_ARGB32);
    klein.fill(qRgba(0, 128, 0, 255));
    store->NeuesBild("imgbtnok18", klein);
    stil();
    TzvBitBtn* b = knopf(K::bkOK, "Alles|gut");
    ToLayout::AnpassungEinButtonVo5(b, false, form.get());

    EXPECT_EQ(b->ImageNormal().Image(), argb(klein));
    ASSERT_NE(b->Images, nullptr);
    EXPECT_EQ(b->Images, ToLayout::Instance().btnimagelist18);
    EXPECT_EQ(b->Images->Width, 18);
    EXPECT_EQ(b->ImageMargins.Left, 3);
    EXPECT_EQ(b->ImageMargins.Top, 0);
    EXPECT_EQ(b->ImageAlignment, TImageAlignment::iaLeft);
    // Under a style the "|" becomes a real line break; without one it stays in the caption.
    EXPECT_EQ(b->Caption(), "Alles\r\ngut");
    TBitmap zelle;
    // Reads the cell back from the list: the centre pixel of the 18 x 18 cell must have the green
    // filled in above.
    ASSERT_TRUE(b->Images->GetBitmap(b->ImageIndex, zelle));
    EXPECT_EQ(QColor(zelle.Image().pixel(9, 9)), QColor(0, 128, 0));

    // The large help picture gives way to the 24-pixel one of the store.
    TzvBitBtn* hilfe = knopf(K::bkGHelp, "");
    ToLayout::AnpassungEinButtonVo5(hilfe, false, form.get());
    EXPECT_EQ(hilfe->Images, ToLayout::Instance().btnimagelist24);
    EXPECT_EQ(hilfe->ImageNormal().Image(), argb(bild("imgbtnhilfe24")));
    EXPECT_EQ(hilfe->ImageAlignment, TImageAlignment::iaCenter); // no caption
}

TEST_F(ButtonBilder, ButtonsOfOneKindShareOneListCellFromIndexZeroOn) {
    stil();
    TzvBitBtn* a = knopf(K::bkNeu);
    TzvBitBtn* b = knopf(K::bkNeu);
    ToLayout::AnpassungEinButtonVo5(a, false, form.get());
    // Which list is used depends on whether the store has an 18-pixel picture for this kind. Both
    // pointers started as null, so the one now set is the list that the first button filled.
    TImageList* liste = ToLayout::Instance().btnimagelist18 ? ToLayout::Instance().btnimagelist18
                                                            : ToLayout::Instance().btnimagelist24;
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->Count(), 1);
    EXPECT_EQ(a->ImageIndex, 0);
    // The first cell has index 0, yet the second button does not add it again.
    ToLayout::AnpassungEinButtonVo5(b, false, form.get());
    ToLayout::AnpassungEinButtonVo5(a, false, form.get());
    EXPECT_EQ(liste->Count(), 1);
    EXPECT_EQ(b->ImageIndex, 0);
    EXPECT_EQ(b->Images, liste);
}

TEST_F(ButtonBilder, APictureThatCannotBeMadeGetsNoListCell) {
    // A null image under the kind's picture name stands for a picture that cannot be made.
    store->NeuesBild("imgbtnsuche24", QImage());
    stil();
    TzvBitBtn* b = knopf(K::bkSuche);
    TPngImage eigenes;
    QImage rot(8, 8, QImage::Format_ARGB32);
    rot.fill(Qt::red);
    eigenes.SetImage(rot);
    // The button's own red picture must survive the call, and index -1 with a null list shows that
    // it refers to no cell.
    b->SetImageNormal(eigenes);
    ToLayout::AnpassungEinButtonVo5(b, false, form.get());
    EXPECT_EQ(b->ImageNormal().Image(), argb(rot));
    EXPECT_EQ(b->Images, nullptr);
    EXPECT_EQ(b->ImageIndex, -1);
}

TEST_F(ButtonBilder, MenuArrowIsMarkedOnceAndAloneForTheBlackArrowKind) {
    stil();
    TPopupMenu menue(form.get());
    TzvBitBtn* b = knopf(K::bkDruck, "Drucken");
    b->SetzvMenue(&menue);
    // Repeated passes must give the same result as one: the arrow is kept in MenuePfeil, and the
    // caption does not grow.
    for (int i = 0; i < 3; ++i) ToLayout::AnpassungEinButtonVo5(b, false, form.get());
    EXPECT_EQ(b->Caption(), "Drucken");
    EXPECT_EQ(b->MenuePfeil, TMenuePfeil::mpHinterText);

    TzvBitBtn* pfeil = knopf(K::bkCustom, "x");
    // The arrow kind is set through the second kind property while the first stays bkCustom. The
    // arrow then stands alone: the caption "x" is cleared and no list picture is assigned.
    pfeil->SetzvKindVo5(K::bkkPfeilschwarz);
    pfeil->SetzvMenue(&menue);
    ToLayout::AnpassungEinButtonVo5(pfeil, false, form.get());
    EXPECT_EQ(pfeil->Caption(), "");
    EXPECT_EQ(pfeil->MenuePfeil, TMenuePfeil::mpNur);
    EXPECT_EQ(pfeil->Images, nullptr);

    // The same kind without a menu gets no arrow, so the menu decides and not the kind.
    TzvBitBtn* ohne = knopf(K::bkDruck, "Drucken");
    ToLayout::AnpassungEinButtonVo5(ohne, false, form.get());
    EXPECT_EQ(ohne->MenuePfeil, TMenuePfeil::mpKeiner);
}

TEST_F(ButtonBilder, HomeReadsStartPageOnlyInTheNewLook) {
    // One kind, two looks: with 1 the caption is replaced by the translated start page text and
    // the home picture is shown, with 0 the caption stays and the close picture is used. The
    // setting is read during the call, so it must be set before it.
    Setups().getLayout()->LayoutVo5 = 1;
    TzvBitBtn* neu = knopf(K::bkHome, "Zurück");
    ToLayout::AnpassungEinButtonVo5(neu, false, form.get());
    EXPECT_EQ(neu->Caption(), TextUebersetzen("&Startseite"));
    EXPECT_EQ(neu->ImageNormal().Image(), argb(bild("imgbtnhome24")));

    Setups().getLayout()->LayoutVo5 = 0;
    TzvBitBtn* alt = knopf(K::bkHome, "Zurück");
    ToLayout::AnpassungEinButtonVo5(alt, false, form.get());
    EXPECT_EQ(alt->Caption(), "Zurück");
    EXPECT_EQ(alt->ImageNormal().Image(), argb(bild("imgbtnclose24")));
}

TEST_F(ButtonBilder, KindsWithoutRowAndCallsWithoutStoreChangeNothing) {
    TzvBitBtn* abbruch = knopf(K::bkAbort, "Abbruch");
    ToLayout::AnpassungEinButtonVo5(abbruch, false, form.get());
    EXPECT_TRUE(abbruch->ImageNormal().Empty());
    // A null button is accepted and ignored.
    ToLayout::AnpassungEinButtonVo5(nullptr, false, form.get());

    // The layout calls are not handed a store, so after this they have none to draw from. The pass
    // over the form must then leave the OK button without a picture.
    store.reset();
    TzvBitBtn* ok = knopf(K::bkOK);
    ToLayout::AnpassungButtonsVo5(form.get(), form.get());
    EXPECT_TRUE(ok->ImageNormal().Empty());
}

TEST_F(ButtonBilder, InnerButtonsOfTheEditsAreReached) {
    auto* hole = new TzvHole(form.get());
    hole->SetParent(form.get());
    auto* datum = new TzvDatum(form.get());
    datum->SetParent(form.get());
    auto* mitDoc = new TzvEdit(form.get());
    mitDoc->SetParent(form.get());
    // The execute button's picture depends on its neighbour: beside a document button it shows
    // imgbtndoc14, alone imgbtninternet14.
    mitDoc->ShowBtnDoc(true);
    mitDoc->ShowBtnExecute(true);
    auto* nurLink = new TzvEdit(form.get());
    nurLink->SetParent(form.get());
    nurLink->ShowBtnExecute(true);

    ToLayout::AnpassungButtonsVo5(form.get(), form.get());
    EXPECT_EQ(hole->btn->ImageNormal().Image(), argb(bild("imgbtnUebernahme15")));
    EXPECT_EQ(datum->btn->ImageNormal().Image(), argb(bild("imgbtnkalender15")));
    EXPECT_EQ(mitDoc->btndoc->ImageNormal().Image(), argb(bild("imgbtndocoeffnen14")));
    EXPECT_EQ(mitDoc->btnexecute->ImageNormal().Image(), argb(bild("imgbtndoc14")));
    EXPECT_EQ(nurLink->btnexecute->ImageNormal().Image(), argb(bild("imgbtninternet14")));

    // A panel: only its direct controls.
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* drauf = new TzvBitBtn(form.get());
    drauf->SetParent(panel);
    drauf->SetzvKind(K::bkCancel);
    ToLayout::AnpassungButtonsVo5(panel, form.get());
    EXPECT_EQ(drauf->ImageNormal().Image(), argb(bild("imgbtnabbrechen24")));
}

// Under a style the face takes one colour for the focus and for the mouse over it alike:
// the focus has its own mark, a dotted frame in the caption's colour.
TEST_F(ButtonBilder, UnderAStyleTheFocusedButtonHasAMarkTheHoveredOneLacks) {
    stil();
    TzvBitBtn* b = knopf(K::bkOK);
    b->SetBounds(0, 0, 90, 26);
    // Paints onto a recording canvas and counts the rectangles with a dotted pen and a clear
    // brush. The brush condition keeps filled rectangles, such as a face, out of the count.
    auto marken = [b](TButtonDrawState st) {
        TRecordingCanvas c;
        b->Paint(c, st);
        int n = 0;
        for (const auto& call : c.Of("Rectangle"))
            n += call.Pen.Style == TPenStyle::psDot && call.Brush.Style == TBrushStyle::bsClear;
        return n;
    };
    TButtonDrawState fokus, maus;
    fokus.focused = true;
    maus.hot = true;
    EXPECT_EQ(marken(fokus), 1);
    EXPECT_EQ(marken(maus), 0);
    // The default state, neither focused nor hovered, has no mark either.
    EXPECT_EQ(marken({}), 0);
}
