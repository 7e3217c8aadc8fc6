// The prefix list: row texts and headers by key and view (range, unofficial and
// reference entries, the flag column of deleted entries), the sort entries of a user and
// of the maintainers on a real list, direction and distance, the delete questions, and
// the red cross of the flag cell.
#include "browse/prefixliste.h"

#include "base/globals.h"
#include "base/strings.h"
#include "browse/brow_dbgrid.h"
#include "kit/base_window.h"
#include "reference/prefix_fixture.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <QPainter>
#include <gtest/gtest.h>

using zv::seams::MessageKind;
using namespace zv::vcl;

using zvtest::whenModal;

namespace {

const std::string kDL = "DL;DL;;14;28;EU;Germany;;;0;0;0;0;0;;;;;230;;;-1;;0;;;H;";
const std::string kF = "F;F;;14;27;EU;France;F-BURO;JN18;0;0;0;0;0;;;;;227;;;1;;0;;;H;";
// An entity that ended in 1990 (deleted from the list's point of view).
const std::string kDDR = "DMY2;DMY2;;14;28;EU;German Dem. Rep.;;JO62;;;;142719;;;;;;229;;;-1;;;;;H;";
const std::string kTM = "TM;F;;14;27;EU;France;;JN18;0;0;0;0;0;;;;;227;F;;1;;0;;;D;";

TPrefix eintrag(const char* prefix, const char* dxcc, const char* land) {
    TPrefix r{};
    r.Prefix = prefix;
    r.DXCC = dxcc;
    r.Country = land;
    r.WAZ = "14";
    r.ITU = "28";
    r.Continent = "EU";
    r.ADIFNr = 230;
    return r;
}

struct PrefixListe : prefixtest::PrefixTest {
    void SetUp() override {
        PrefixTest::SetUp();
        fuelle(ePrefix, {kDL, kF, kTM});
        Setups().getEigDaten()->EigLoc = "JN58TD";
        deutsch_ = GlobDeutsch;
        GlobDeutsch = 0;
        flaggen_ = Setups().Animation.Flaggenlist;
        Setups().Animation.Flaggenlist = false;
    }
    void TearDown() override {
        GlobDeutsch = deutsch_;
        Setups().Animation.Flaggenlist = flaggen_;
        Setups().GlobCall_.assign("");
        PrefixTest::TearDown();
    }
    std::uint8_t deutsch_ = 1;
    bool flaggen_ = false;
    static std::int32_t ref(const std::string& prefix) {
        TdbPrefix t(ePrefix, eTreiberSQLite);
        for (bool ok = t.Erste(1, eDBLimitAll); ok; ok = t.Naechste(true, true))
            if (t.GetRecPrefix().Prefix.view() == prefix) return t.GetRecPrefix().autore;
        return 0;
    }
};

TEST(PrefixZeilen, RowsByKeyAndView) {
    TPrefix dl = eintrag("DL", "DL", "Germany");
    TPrefix bereich = eintrag("DL9", "DL", "Germany");
    bereich.VonChar = '0';
    TPrefix inoff = eintrag("1A", "1A", "Sov. Mil. Order");
    inoff.inoff = 255;
    TPrefix wie = eintrag("TM", "F", "France");
    wie.wiePref = "F";
    struct Fall {
        const char* was;
        const TPrefix* r;
        int key;
        enumbrLayoutInhalt ansicht;
        bool flaggen, geloescht;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"DL by entity", &dl, 14, ebrLayoutLang, false, false, "DL;Germany;;14;28;EU; ;;"},
        {"DL by prefix", &dl, 1, ebrLayoutLang, false, false, "DL;   ;DL;;14;28;EU; ;;Germany;"},
        {"range", &bereich, 1, ebrLayoutLang, false, false, "DL0; 9 ;DL;;14;28;EU; ;;Germany;"},
        {"unofficial", &inoff, 1, ebrLayoutLang, false, false, "(1A);   ;(1A);;14;28;EU; ;;Sov. Mil. Order;"},
        {"unofficial list", &inoff, 2, ebrLayoutKurz, false, false, "(1A)[8] "},
        {"unofficial icons", &inoff, 14, ebrLayoutIcons, false, false, "(1A)[7]1A[7] 230[0][15]1A[7]"},
        {"reference prefix", &wie, 14, ebrLayoutLang, false, false, "F;wie F;;14;28;EU; ;;"},
        {"flag column", &dl, 14, ebrLayoutLang, true, false, " 230;DL;Germany;;14;28;EU; ;;"},
        {"deleted entry", &dl, 14, ebrLayoutLang, true, true, "-230;DL;Germany;;14;28;EU; ;;"},
        {"no row for key 0", &dl, 0, ebrLayoutLang, false, false, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PrefixZeile(*f.r, f.key, f.ansicht, false, f.flaggen, f.geloescht), f.zeile) << f.was;
}

TEST_F(PrefixListe, HeadersAndFooters) {
    const std::string land = "Land                 ;Land, deutsch       ";
    EXPECT_EQ(PrefixKopf(14, ebrLayoutLang, false, false),
              "DXCC;" + land + ";CQ ;IT ;Co ;Loc    ;Richtung;Entfernung" + std::string(255, ' '));
    EXPECT_EQ(PrefixKopf(14, ebrLayoutLang, false, true).substr(0, 8), " .;DXCC;");
    EXPECT_EQ(PrefixKopf(7, ebrLayoutKurz, false, false), "Land" + std::string(26, ' '));
    EXPECT_EQ(PrefixKopf(14, ebrLayoutIcons, false, false), "DXCC Land" + std::string(21, ' '));
    EXPECT_EQ(PrefixFuss(14), "DXCC");
    EXPECT_EQ(PrefixFuss(7), "Country");
    EXPECT_EQ(PrefixFuss(1), "Prefix;bis");
}

TEST_F(PrefixListe, DirectionAndDistanceFromTheOwnLocator) {
    TPrefix f = eintrag("F", "F", "France");
    f.LOC = "JN18";
    const std::string richtung = PrefixRechenfeld("Richtung", f);
    const std::string entfernung = PrefixRechenfeld("Entfernung", f);
    // Munich area to Paris: roughly west-north-west, about 700 km.
    EXPECT_EQ(richtung.size(), 5u);
    EXPECT_EQ(richtung.substr(3, 1), ",");
    const double grad = std::atof(richtung.substr(0, 3).c_str());
    EXPECT_GT(grad, 270);
    EXPECT_LT(grad, 300);
    EXPECT_EQ(entfernung.size(), 5u);
    EXPECT_GT(std::atoi(entfernung.c_str()), 550);
    EXPECT_LT(std::atoi(entfernung.c_str()), 800);
    EXPECT_EQ(PrefixRechenfeld("Loc", f), "JN18");
    const TPrefix ohne = eintrag("DL", "DL", "Germany");
    EXPECT_EQ(PrefixRechenfeld("Richtung", ohne), "");
    EXPECT_EQ(PrefixRechenfeld("Land, deutsch", f), "");
}

TEST_F(PrefixListe, SortEntriesOfAUserAndOfTheMaintainers) {
    auto form = CreateForm<TzvForm>(nullptr);
    form->SetBounds(0, 0, 600, 400);
    auto* brow = new TzvBrow(form.get());
    brow->SetAlign(TAlign::alClient);
    brow->forceeditormodus = true;
    TdbPrefix tabelle(ePrefix, eTreiberSQLite);
    std::unique_ptr<TDatenPrefixBrowCtrl> ctrl;
    brow->OnInitSortList = [&] {
        if (ctrl) ctrl->DoBrowInitSortList();
    };
    brow->OnSortList2Key = [&](int i, TKeyStr& l, TKeyStr& h) { return ctrl ? ctrl->DoBrowSortList2Key(i, l, h) : 14; };
    brow->OnBuildRow = [&](RowRec& rr) {
        if (ctrl) ctrl->DoBrowBuildRow(rr);
    };
    brow->OnSetHeaderFooter = [&] {
        if (ctrl) ctrl->DoBrowSetHeaderFooter();
    };
    ctrl = std::make_unique<TDatenPrefixBrowCtrl>(brow, true, "", 14, false, &tabelle, form.get(), eBrowListeInfo);
    // The rows in the string grid; bound again now that the list's events reach the controller.
    brow->forceeditormodus = true;
    ctrl->reinit(14);
    TzvMouseGrid* g = brow->BrowStringGridCtrl->BrowGridIsam;
    // The main entries of the entities, by entity.
    ASSERT_GE(g->RowCount(), 3);
    EXPECT_EQ(ToStrings::trim(g->Cells(g->FixedCols(), 1)), "DL");
    EXPECT_EQ(ToStrings::trim(g->Cells(g->FixedCols(), 2)), "F");
    EXPECT_EQ(ToStrings::trim(g->Cells(g->FixedCols(), 3)), "");

    struct Fall {
        const char* call;
        std::vector<std::string> eintraege;
        int key2;
        std::string unten2, oben2;
    };
    const Fall faelle[] = {
        {"DL1ABC", {"DXCC", "Country"}, 14, "H||1", ""},
        {"ZZ9QXT", {"Prefix", "DXCC", "Menü", "CQZ", "ITU", "Kontinent", "Land", "WAE"}, 14, "D||-", "D||ZZZZ"},
        {"QX7VRB", {"Prefix", "DXCC", "Menü", "CQZ", "ITU", "Kontinent", "Land", "WAE"}, 3, "alt", "alt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        Setups().GlobCall_.assign(f.call);
        ctrl->DoBrowInitSortList();
        std::vector<std::string> e;
        for (int i = 0; i < brow->SortListItemsCount(); ++i) e.push_back(brow->_SortList->Items().Strings(i));
        EXPECT_EQ(e, f.eintraege);
        const int i = f.eintraege.size() == 2 ? 0 : 2;
        TKeyStr l = ToStrings::Str2KeyStr("alt"), h = ToStrings::Str2KeyStr("alt");
        EXPECT_EQ(ctrl->DoBrowSortList2Key(i, l, h), f.key2);
        EXPECT_EQ(std::string(l.view()), f.unten2);
        EXPECT_EQ(std::string(h.view()), f.oben2);
    }
    // Entry 1 of a user: by country from "A".
    Setups().GlobCall_.assign("DL1ABC");
    TKeyStr l, h;
    EXPECT_EQ(ctrl->DoBrowSortList2Key(1, l, h), 7);
    EXPECT_EQ(std::string(l.view()), "A");
}

TEST_F(PrefixListe, DeleteAsksOnceWithThePrefixOrForAll) {
    const std::int32_t dl = ref("DL"), f = ref("F"), tm = ref("TM");
    ASSERT_TRUE(dl && f && tm);
    zvtest::messages().expect(MessageKind::Question, false, "DL: Delete prefix?");
    EXPECT_FALSE(DatenPrefixFkt().Loeschen({std::to_string(dl)}));
    EXPECT_NE(ref("DL"), 0);

    zvtest::messages().expect(MessageKind::Question, true, "delete all selected entries?");
    EXPECT_TRUE(DatenPrefixFkt().Loeschen({std::to_string(f), std::to_string(tm)}));
    EXPECT_EQ(ref("F"), 0);
    EXPECT_EQ(ref("TM"), 0);
    EXPECT_NE(ref("DL"), 0);
    EXPECT_FALSE(DatenPrefixFkt().Loeschen({}));
}

TEST_F(PrefixListe, FlagColumnShowsARedCrossForADeletedEntry) {
    fuelle(ePrefix, {kDL, kF, kTM, kDDR});
    Setups().Animation.Flaggenlist = true;
    auto form = CreateForm<TzvForm>(nullptr);
    form->SetBounds(0, 0, 600, 400);
    auto* brow = new TzvBrow(form.get());
    brow->SetAlign(TAlign::alClient);
    brow->forceeditormodus = true;
    TdbPrefix tabelle(ePrefix, eTreiberSQLite);
    std::unique_ptr<TDatenPrefixBrowCtrl> ctrl;
    brow->OnBuildRow = [&](RowRec& rr) {
        if (ctrl) ctrl->DoBrowBuildRow(rr);
    };
    brow->OnSetHeaderFooter = [&] {
        if (ctrl) ctrl->DoBrowSetHeaderFooter();
    };
    ctrl = std::make_unique<TDatenPrefixBrowCtrl>(brow, true, "", 14, false, &tabelle, form.get(), eBrowListeInfo);
    brow->forceeditormodus = true;
    ctrl->reinit(14);
    form->Show();
    TzvMouseGrid* g = brow->BrowStringGridCtrl->BrowGridIsam;
    ASSERT_EQ(g->Cells(g->FixedCols() + 1, 2), "DMY2");
    EXPECT_EQ(g->Cells(g->FixedCols(), 2), "-229");
    EXPECT_EQ(g->Cells(g->FixedCols(), 1), " 230");
    const QImage bild = g->Widget()->grab().toImage();
    auto rotIn = [&](int zeile) {
        const TRect r = g->CellRect(g->FixedCols(), zeile);
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                if (bild.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
        return n;
    };
    EXPECT_GT(rotIn(2), 8);
    EXPECT_EQ(rotIn(3), 0); // France, a live entry
}

// The prefix list in "Details" on a bare browse list with the controller's events, as the
// list window wires them.
struct DbListe {
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TzvBrow* brow;
    TdbPrefix tabelle{ePrefix, eTreiberSQLite};
    std::unique_ptr<TDatenPrefixBrowCtrl> ctrl;
    explicit DbListe(int key) {
        form->SetBounds(0, 0, 900, 400);
        brow = new TzvBrow(form.get());
        brow->SetAlign(TAlign::alClient);
        brow->OnBuildRow = [this](RowRec& rr) {
            if (ctrl) ctrl->DoBrowBuildRow(rr);
        };
        brow->OnSetHeaderFooter = [this] {
            if (ctrl) ctrl->DoBrowSetHeaderFooter();
        };
        brow->OnSuchFeld2KeyStr = [this] { return ctrl ? ctrl->DoBrowSuchFeld2KeyStr() : TKeyStr{}; };
        ctrl = std::make_unique<TDatenPrefixBrowCtrl>(brow, true, "", key, false, &tabelle, form.get(),
                                                      eBrowListeInfo);
        ctrl->reinit(key);
        form->Show();
    }
    TzvMouseDBGrid* grid() const { return brow->BrowDBGridCtrl->BrowGridDB; }
    // The texts of the column with that title, top to bottom.
    std::vector<std::string> spalte(const std::string& titel) const {
        std::vector<std::string> r;
        TDataSet* ds = grid()->DataSet();
        std::string titel_;
        for (const TColumn& c : grid()->Columns) {
            titel_ += "[" + c.Title + "]";
            if (ToStrings::trim(c.Title) == titel && ds)
                for (int z = 1; z <= ds->RecordCount(); ++z)
                    r.push_back(ToStrings::trim(ds->FieldText(z, ds->FieldIndex(c.FieldName))));
        }
        if (r.empty()) ADD_FAILURE() << "no rows under " << titel << " in " << titel_;
        return r;
    }
    // The quick search as typed into the search field.
    void suche(const std::string& text) {
        brow->SuchFeld->SetText(text);
        brow->cSuchfeldSQL->SetVisible(false);
        brow->SuchfeldChangePrim(ToStrings::KeyStr2Str(brow->SuchFeld2KeyStr()));
    }
};

TEST_F(PrefixListe, DetailsOnTheDbGridFillItsCalculatedColumns) {
    DbListe l(14);
    ASSERT_EQ(l.brow->getBrowGridTyp(), eGridDB_);
    // Key 14: the main entries by entity, DL before F.
    EXPECT_EQ(l.spalte("DXCC"), (std::vector<std::string>{"DL", "F"}));
    EXPECT_EQ(l.spalte("Country"), (std::vector<std::string>{"Germany", "France"}));
    // The calculated columns show English captions and are filled by their German field
    // names, whatever the captions say.
    const std::vector<std::string> entfernung = l.spalte("Distance");
    const std::vector<std::string> richtung = l.spalte("Direction");
    ASSERT_EQ(entfernung.size(), 2u);
    ASSERT_EQ(richtung.size(), 2u);
    // DL has no locator; Paris lies about 700 km west-north-west of JN58TD.
    EXPECT_EQ(entfernung[0], "");
    EXPECT_EQ(richtung[0], "");
    EXPECT_GT(std::atoi(entfernung[1].c_str()), 550);
    EXPECT_LT(std::atoi(entfernung[1].c_str()), 800);
    EXPECT_GT(std::atof(richtung[1].c_str()), 270);
    EXPECT_EQ(l.spalte("Country (German)"), (std::vector<std::string>{"", ""}));
}

TEST_F(PrefixListe, QuickSearchTakesTheTypedTextLiterally) {
    // Key 2 (DXCC, prefix): DL, F (F), F (TM), I. The list stands on the first entry whose
    // key begins with the text, else on the last one before where the text would stand.
    const std::string kI = "I;I;;15;28;EU;Italy;;JN61;0;0;0;0;0;;;;;248;;;1;;0;;;H;";
    fuelle(ePrefix, {kDL, kF, kTM, kI});
    struct Fall {
        const char* text;
        const char* erwartet; // the prefix of the entry the list stands on
    };
    const Fall faelle[] = {
        {"f", "F"},
        // Literally "F||F" sorts behind every entry of F; taken as DXCC "F" and prefix "F"
        // it would stand on F.
        {"F||F", "TM"},
        {"D%", "DL"},
        {"O'X", "I"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        DbListe l(2);
        l.suche(f.text);
        EXPECT_EQ(l.brow->GetCurrentDatRef(), ref(f.erwartet));
    }
    // On key 14 behind the selection mark "H" and the key separator.
    DbListe l(14);
    l.brow->SuchFeld->SetText("f");
    EXPECT_EQ(std::string(l.brow->SuchFeld2KeyStr().view()), "H||F");
    l.suche("f");
    EXPECT_EQ(l.brow->GetCurrentDatRef(), ref("F"));
}

TEST_F(PrefixListe, FlagCellOfTheDbGridIsPaintedWhiteWithTheFocusFrame) {
    Setups().Animation.Flaggenlist = true;
    DbListe l(14);
    TzvMouseDBGrid* g = l.grid();
    ASSERT_EQ(l.spalte("."), (std::vector<std::string>{"230", "227"}));
    const QImage bild = g->Widget()->grab().toImage();
    // The flag cell of France (second data row): white inside, no red.
    const TRect r = g->CellRect(g->IndicatorOffset(), g->TitleOffset() + 1);
    int weiss = 0, rot = 0;
    for (int x = r.Left + 3; x < r.Right - 3; ++x)
        for (int y = r.Top + 3; y < r.Bottom - 3; ++y) {
            if (bild.pixelColor(x, y) == QColor(Qt::white)) ++weiss;
            if (bild.pixelColor(x, y) == QColor(255, 0, 0)) ++rot;
        }
    EXPECT_GT(weiss, 0);
    EXPECT_EQ(rot, 0);
    if (const char* png = std::getenv("ZV_KEEP_PREFIX_DB_PNG")) l.form->Widget()->grab().save(QString::fromUtf8(png));
}

TEST(PrefixFlagge, DeletedEntryGetsARedCross) {
    QImage bild(24, 18, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    TPainterCanvas c(&p);
    // The painting needs no list: a controller without one.
    TDatenPrefixBrowCtrl ctrl(nullptr, true, "", 14, false, nullptr, nullptr, eBrowListeInfo);
    ctrl.PrefixBrowOnDrawCell(c, Rect(0, 0, 24, 18), "-230", false);
    ctrl.PrefixBrowOnDrawCell(c, Rect(0, 0, 12, 18), " 230", false);
    p.end();
    // The left half (a live entry) white; the cross in the right part's diagonal.
    EXPECT_EQ(bild.pixelColor(5, 9), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::white));
    int rot = 0;
    for (int x = 12; x < 24; ++x)
        for (int y = 0; y < 18; ++y)
            if (bild.pixelColor(x, y) == QColor(255, 0, 0)) ++rot;
    EXPECT_GT(rot, 8);
}

} // namespace

namespace {

struct PrefixAuswahl : prefixtest::PrefixTest {
    void SetUp() override {
        PrefixTest::SetUp();
        fuelle(ePrefix, {kDL, kF, kTM});
    }
};

TEST_F(PrefixAuswahl, PickAnswersPrefixAndDxccCancelAnswersNothing) {
    // The list stands on its first main entry (DL); the second row is France.
    whenModal([](QWidget* w) {
        auto* grid = w->findChild<QWidget*>(QStringLiteral("BrowGridDB"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        QWidget* ziel = grid;
        if (const char* png = std::getenv("ZV_KEEP_PREFIX_PNG")) w->grab().save(QString::fromUtf8(png));
        QTest::keyClick(ziel, Qt::Key_Down);
        QTest::keyClick(ziel, Qt::Key_Return);
    });
    std::string dxcc = "alt";
    EXPECT_EQ(DatenPrefixFkt().HolePrefixPrefix(dxcc, ""), "F");
    EXPECT_EQ(dxcc, "F");

    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    dxcc = "alt";
    EXPECT_EQ(DatenPrefixFkt().HolePrefixPrefix(dxcc, ""), "");
    EXPECT_EQ(dxcc, "");
}

} // namespace
