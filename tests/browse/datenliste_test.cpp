// The generic list window over a small SQLite table, driven offscreen through a test
// trio of record operations, list controller and window controller: picking by double
// click, button and Enter, the empty list, plain mode, the offered operations, the hooks
// around change, new and delete, a failing change, an extra function stopped by closing
// the window, the preload timer, the hint line's link and a table that cannot be bound.
// The window is grabbed into a PNG (into the folder named by ZV_LISTE_BILD when set).
#include "browse/datenliste.h"
#include "browse/datenlisteform.h"

#include "base/texttable.h"
#include "datenliste_fixture.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/picture_store.h"
#include "kit/style_stub.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/menus.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

using namespace datenlistetest;
using namespace zv::vcl;
using zv::seams::MessageKind;

namespace {

using Protokoll = std::vector<std::string>;

// Calls drive(window) once the controller's list window shows modally.
void beiFenster(TDatenListeCtrl* c, std::function<void(TDatenListeForm*)> drive) {
    // Has to be armed before Execute(), which does not return until the modal window has ended;
    // for the same reason drive has to close the window itself. The controller is held as a raw
    // pointer and must outlive the wait, while drive is copied because the lambda is used after
    // this function has returned.
    zvtest::whenShown<TDatenListeForm>(
        [c]() -> TDatenListeForm* {
            // The pointer alone is not enough: the window may exist before it runs modally and is
            // visible, and clicks sent that early would not meet a running window.
            TDatenListeForm* f = c->DatenListeForm;
            return f && f->Modal() && f->Widget()->isVisible() ? f : nullptr;
        },
        [drive](TDatenListeForm* f) {
            // Lets events still queued from showing the window run first, so that drive finds it
            // settled.
            QApplication::processEvents();
            drive(f);
        },
        "no list window appeared");
}

// Record operations that write each call into the shared log and really change the test's table,
// so a test can check both the order of the calls and their effect. The using lines keep base
// overloads of the three names visible, which the overrides would otherwise hide.
struct TestFkt : TDatenFkt {
    using TDatenFkt::Aendern;
    using TDatenFkt::Loeschen;
    using TDatenFkt::Neu;
    Protokoll& p;
    TabellenTest& tab;
    bool aendernWirft = false;
    TestFkt(Protokoll& p, TabellenTest& tab) : p(p), tab(tab) {}
    bool Open() override {
        p.push_back("Open");
        return true;
    }
    void Close() override { p.push_back("Close"); }
    bool Aendern(std::int32_t aref, TComponent*) override {
        // Throws before the log entry is written, so a failed change leaves no "Aendern" line in
        // the log.
        if (aendernWirft) throw std::runtime_error("Satz gesperrt");
        p.push_back("Aendern " + std::to_string(aref));
        return true;
    }
    bool Neu(std::int32_t& aref, TComponent*) override {
        p.push_back("Neu");
        if (!tab.t.add("NEU", 99, 'A')) return false;
        // The reference is read straight after add(), while the new record is still the table's
        // work record; moving in the table in between would return another record's reference.
        aref = tab.t.local->trGetWorkRefNr();
        return true;
    }
    // The references arrive as decimal strings. Each one is logged before it is tried, and the
    // first failure ends the loop with false, leaving the earlier deletions in place.
    bool Loeschen(const std::vector<std::string>& TS) override {
        for (const std::string& s : TS) {
            p.push_back("Loeschen " + s);
            if (!tab.t.local->trFindByRef(std::stoi(s)) || !tab.t.local->trLoesche(false, 1)) return false;
        }
        return true;
    }
};

// The hooks write their log entry before they call the base, so the log shows the order in which
// the window enters them, whatever the base answers.
struct TestBrowCtrl : TDatenBrowCtrl {
    Protokoll& p;
    TabellenTest& tab;
    TestBrowCtrl(TzvBrow* b, TdbBase* db, TzvForm* f, Protokoll& p, TabellenTest& tab)
        : TDatenBrowCtrl(b, true, db, f, eBrowListe), p(p), tab(tab) {
        // The list is bound to the table during construction, so a failure here leaves
        // ErstelleBrowCtrl() before BrowCtrl has been assigned.
        b->InitBrowser(1, db, kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, f, eBrowListe, false);
    }
    void DoBrowBuildRow(RowRec& RR) override {
        const TTestRec* r = tab.t.rec(true);
        // The parts of the row are separated by semicolons and must keep the order of the header
        // captions set in DoBrowSetHeaderFooter().
        RR.Row = callVon(*r) + ";" + std::to_string(r->nummer);
    }
    void DoBrowSetHeaderFooter() override {
        TCol2key k{};
        k[1] = kNummer;
        // The last argument pairs each caption with its table field, for example the caption
        // "Rufzeichen" with the field "Call".
        brow->SetHeaderFooter("Rufzeichen;Nummer", "", k, TbrFormat{}, "Rufzeichen:Call;Nummer:Nummer");
    }
    void DoBrowInitSortList() override {
        brow->Sortlistitemsclear();
        brow->SortlistItemsadd("Nummer");
    }
    // The sort list holds the single entry "Nummer", so the index can be ignored, and the range
    // stays as it was passed in.
    int DoBrowSortList2Key(int, TKeyStr&, TKeyStr&) override { return kNummer; }
    bool VorAendern(std::int32_t& aref) override {
        p.push_back("VorAendern");
        return TDatenBrowCtrl::VorAendern(aref);
    }
    void NachAendern(bool ok, std::int32_t aref) override {
        // std::to_string turns the bool into 1 or 0, so a successful change of reference 7 is
        // logged as "NachAendern 1 7".
        p.push_back("NachAendern " + std::to_string(ok) + " " + std::to_string(aref));
        TDatenBrowCtrl::NachAendern(ok, aref);
    }
    bool VorNeu() override {
        p.push_back("VorNeu");
        return true;
    }
    void NachNeu(bool ok, std::int32_t aref) override {
        p.push_back("NachNeu " + std::to_string(ok) + " " + std::to_string(aref));
        TDatenBrowCtrl::NachNeu(ok, aref);
    }
    bool VorLoeschen(std::vector<std::string>& TS) override {
        p.push_back("VorLoeschen");
        return TDatenBrowCtrl::VorLoeschen(TS);
    }
    void NachLoeschen(bool ok) override {
        p.push_back("NachLoeschen " + std::to_string(ok));
        TDatenBrowCtrl::NachLoeschen(ok);
    }
};

struct TestListeCtrl : TDatenListeCtrl {
    Protokoll& p;
    TabellenTest& tab;
    int preloads = 0;
    int schritte = 0;
    // The handle is the table the list is to be bound to; passing nullptr produces a controller
    // whose list cannot be bound.
    TestListeCtrl(bool pick, TestFkt& fkt, Protokoll& p, TabellenTest& tab, TdbTreiber* handle)
        : TDatenListeCtrl(nullptr, pick, "TEST", &fkt), p(p), tab(tab) {
        Caption = "Testliste";
        browdbfeld = std::make_unique<TestDb>(handle);
    }
    void ErstelleBrowCtrl() override {
        // Needs DatenListeForm and its Brow to exist already, because the list controller is built
        // on that list.
        BrowCtrl = std::make_unique<TestBrowCtrl>(DatenListeForm->Brow, browdbfeld.get(), DatenListeForm, p, tab);
    }
    void StartePreloads() override { ++preloads; }
    // Counts to 1000, reporting each step and letting the window's events run.
    bool ListeZusatzfunktion1() override {
        bool abbruch = false;
        OnFortschritt(eDatenListeFormFInit, 0, 1000, abbruch);
        // abbruch is set through the reference during a report. The loop is left before ++schritte
        // runs, so schritte then holds the number of the step whose report brought the request.
        // The 1 ms wait is what lets timers and a close of the window get through at all.
        for (schritte = 0; schritte < 1000; ++schritte) {
            OnFortschritt(eDatenListeFormFProgress, schritte, 1000, abbruch);
            if (abbruch) break;
            QTest::qWait(1);
        }
        // The end is reported after an abort as well, so the start report always has its
        // counterpart.
        OnFortschritt(eDatenListeFormFEnd, schritte, 1000, abbruch);
        return true;
    }
};

struct ListeFensterTest : TabellenTest {
    Protokoll p;
    std::unique_ptr<TestFkt> fkt;
    std::unique_ptr<TestListeCtrl> ctrl;

    // Fills the table first, because the controller receives t.local as its handle, and creates
    // fkt before the controller that points to it.
    void liste(int n, bool pick) {
        fuelle(n);
        fkt = std::make_unique<TestFkt>(p, *this);
        ctrl = std::make_unique<TestListeCtrl>(pick, *fkt, p, *this, t.local);
    }
    void TearDown() override {
        // The controller goes before the window count is checked and before the base clears the
        // table away, since it still refers to both fkt and the table.
        ctrl.reset();
        EXPECT_EQ(TDatenListeForm::Lebende(), 0);
        TabellenTest::TearDown();
    }
};

// The window shows its SQLite table in the DB grid.
TzvMouseDBGrid* gridVon(TDatenListeForm* f) { return f->Brow->BrowDBGridCtrl->BrowGridDB; }
// The text of a grid row's column (columns from 1 after the indicator).
std::string zelle(TDatenListeForm* f, int col, int row) {
    // Translates the grid row into a record of the data set and the visible column into a field,
    // so hidden columns are not counted: column 1 is cols[0]. A missing data set or a column out
    // of range gives an empty string.
    TzvMouseDBGrid* g = gridVon(f);
    const TDataSet* ds = g->DataSet();
    const std::vector<TColumn> cols = g->VisibleColumns();
    if (!ds || col < 1 || col > static_cast<int>(cols.size())) return {};
    return ds->FieldText(g->RecordOfRow(row), ds->FieldIndex(cols[static_cast<std::size_t>(col - 1)].FieldName));
}

void doppelklick(TDatenListeForm* f, int zeile) {
    TzvMouseDBGrid* g = gridVon(f);
    const TRect r = g->CellRect(1, zeile);
    const QPoint p(r.Left + 4, r.Top + r.Height() / 2);
    // A plain click on the same spot comes first, as with a real mouse, so the grid has already
    // seen the row being chosen when the double click arrives.
    QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(g->Widget(), Qt::LeftButton, Qt::NoModifier, p);
}

TEST_F(ListeFensterTest, ADoubleClickPicksTheRowAndTheWindowGoes) {
    liste(5, true);
    bool gesehen = false;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        // The expectations in the lambda count for nothing if it never runs, so this flag is
        // checked after Execute().
        gesehen = true;
        EXPECT_EQ(f->Caption(), "Testliste");
        EXPECT_FALSE(f->panelCaptions->Visible());
        EXPECT_EQ(zelle(f, 1, 2), "N000002");
        EXPECT_EQ(zelle(f, 2, 2), "2");
        doppelklick(f, 2);
    });
    EXPECT_TRUE(ctrl->Execute());
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(ctrl->UebernahmeRef, refVon(2));
    EXPECT_EQ(ctrl->DatenListeForm, nullptr);
    EXPECT_EQ(TDatenListeForm::Lebende(), 0);
    // The window has gone but the log still has no "Close"; that comes with the destruction of the
    // controller, as the last check shows.
    EXPECT_EQ(p, (Protokoll{"Open"}));
    ctrl.reset();
    EXPECT_EQ(p, (Protokoll{"Open", "Close"}));
}

TEST_F(ListeFensterTest, TheButtonAndEnterPickTheCurrentRow) {
    fuelle(4);
    fkt = std::make_unique<TestFkt>(p, *this);
    for (bool mitEnter : {false, true}) {
        ctrl = std::make_unique<TestListeCtrl>(true, *fkt, p, *this, t.local);
        beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
            // The list is put on record 3 first, so picking the first or the last row by mistake
            // would be noticed.
            f->Brow->SetAndUpdateBrowser(refVon(3), eBrowRefExakt, true);
            if (mitEnter) QTest::keyClick(gridVon(f)->Widget(), Qt::Key_Return);
            else f->btnEndevo4->Click();
        });
        EXPECT_TRUE(ctrl->Execute()) << mitEnter;
        EXPECT_EQ(ctrl->UebernahmeRef, refVon(3)) << mitEnter;
    }
}

TEST_F(ListeFensterTest, AnEmptyListTakesNothingOverAndEscapeCancels) {
    liste(0, true);
    bool nochOffen = false;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        // Four ways of picking are tried one after the other: button, menu item, Enter and double
        // click. With no record to take, each must leave the window modal and its result at
        // mrNone, so that Escape is what ends it.
        f->btnEndevo4->Click();
        f->menueitemUebernahme->Click();
        QTest::keyClick(gridVon(f)->Widget(), Qt::Key_Return);
        doppelklick(f, 1);
        QApplication::processEvents();
        nochOffen = f->Modal() && f->ModalResult() == mrNone;
        QTest::keyClick(gridVon(f)->Widget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(ctrl->UebernahmeRef, 0);
}

TEST_F(ListeFensterTest, PlainModeClosesEditsByDoubleClickAndHandsEnterToTheList) {
    liste(5, false);
    int enter = 0;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        EXPECT_EQ(f->btnabbruchvo4->Caption(), TextUebersetzen("Schließen"));
        EXPECT_EQ(f->btnabbruchvo4->zvKindVo5(), TzvBitBtnKind::bkClose);
        EXPECT_FALSE(f->btnEndevo4->Visible());
        EXPECT_TRUE(f->panelCaptions->Visible());
        EXPECT_EQ(f->lCaption1->Caption(), "Testliste");
        // In plain mode Enter does not close the window but reaches this callback, while the
        // double click goes to the change operation.
        f->Brow->OnBrowEnter = [&] { ++enter; };
        gridVon(f)->SetFocus();
        QTest::keyClick(gridVon(f)->Widget(), Qt::Key_Return);
        doppelklick(f, 4);
        QApplication::processEvents();
        EXPECT_TRUE(f->Modal());
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_EQ(enter, 1);
    const std::string ref4 = std::to_string(refVon(4));
    // The double click runs the change with the reference of the clicked row in all three steps.
    // The count of one for Enter shows that the double click does not also trigger the callback.
    EXPECT_EQ(p, (Protokoll{"Open", "VorAendern", "Aendern " + ref4, "NachAendern 1 " + ref4}));
}

TEST_F(ListeFensterTest, TheOfferedOperationsShowAsTheControllerSays) {
    // The second and third rows are exact opposites, so every flag is seen both on and off.
    const struct {
        bool loeschen, suche, neu, druck;
    } faelle[] = {{true, true, true, true}, {false, true, false, true}, {true, false, true, false}};
    fuelle(2);
    fkt = std::make_unique<TestFkt>(p, *this);
    for (const auto& fall : faelle) {
        ctrl = std::make_unique<TestListeCtrl>(false, *fkt, p, *this, t.local);
        ctrl->MitLoeschen = fall.loeschen;
        ctrl->MitSuche = fall.suche;
        ctrl->MitNeu = fall.neu;
        ctrl->MitDruck = fall.druck;
        // Only the second extra function is switched on, so the first one has to stay hidden.
        // Changing has no flag set here and is expected in each case, whereas taking over is
        // hidden because the controller is not in pick mode.
        ctrl->MitZusatzfunktion2 = true;
        ctrl->Zusatzfunktion2caption = "Zählen";
        ctrl->HelpIndex = 4711;
        beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
            EXPECT_EQ(f->MenuItemLoeschen->Visible, fall.loeschen);
            EXPECT_EQ(f->btnSuchevo4->Visible(), fall.suche);
            EXPECT_EQ(f->MenuItemSuche->Visible, fall.suche);
            EXPECT_EQ(f->MenuItemNeu->Visible, fall.neu);
            EXPECT_EQ(f->MenuItemDruck->Visible, fall.druck);
            EXPECT_TRUE(f->MenuItemAendern->Visible);
            EXPECT_FALSE(f->menueitemUebernahme->Visible);
            EXPECT_FALSE(f->menuitemZusatzfunktion1->Visible);
            EXPECT_TRUE(f->menuitemZusatzfunktion2->Visible);
            EXPECT_EQ(f->menuitemZusatzfunktion2->Caption(), "Zählen");
            EXPECT_EQ(f->HelpContext, 4711);
            QTest::keyClick(f->Widget(), Qt::Key_Escape);
        });
        EXPECT_FALSE(ctrl->Execute());
    }
}

TEST_F(ListeFensterTest, ChangeNewAndDeleteRunTheirHooksInOrder) {
    liste(3, false);
    int neuRef = 0;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        f->Brow->SetAndUpdateBrowser(refVon(2), eBrowRefExakt, true);
        f->MenuItemAendern->Click();
        f->MenuItemNeu->Click();
        // Looked up while the window is open, so that the reference of the record just added can
        // be compared with the one passed to NachNeu().
        neuRef = refVon(99);
        // The new record has moved the list to itself, so it has to be put back on record 1 before
        // the deletion.
        f->Brow->SetAndUpdateBrowser(refVon(1), eBrowRefExakt, true);
        f->MenuItemLoeschen->Click();
        f->btnabbruchvo4->Click();
    });
    // Both references are fetched before Execute(), because record 1 is gone afterwards and
    // refVon(1) would then give 0.
    const std::string ref1 = std::to_string(refVon(1)), ref2 = std::to_string(refVon(2));
    EXPECT_FALSE(ctrl->Execute());
    ASSERT_GT(neuRef, 0);
    EXPECT_EQ(p, (Protokoll{"Open", "VorAendern", "Aendern " + ref2, "NachAendern 1 " + ref2, "VorNeu", "Neu",
                            "NachNeu 1 " + std::to_string(neuRef), "VorLoeschen", "Loeschen " + ref1,
                            "NachLoeschen 1"}));
    EXPECT_EQ(refVon(1), 0);
}

TEST_F(ListeFensterTest, NothingToDeleteStillEndsTheDeletion) {
    liste(0, false);
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        f->MenuItemLoeschen->Click();
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    // VorLoeschen() answers false on the empty list, so no "Loeschen" entry appears, yet
    // NachLoeschen() is still called, with ok as 0.
    EXPECT_EQ(p, (Protokoll{"Open", "VorLoeschen", "NachLoeschen 0"}));
}

TEST_F(ListeFensterTest, AFailingChangeIsShownAndTheButtonsComeBack) {
    liste(3, false);
    fkt->aendernWirft = true;
    // The error message has to be announced before the window runs, since it comes up during the
    // click inside Execute().
    zvtest::messages().expect(MessageKind::Error, false, "Satz gesperrt");
    bool aktiv = false, suchfeld = false;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        f->MenuItemAendern->Click();
        // Button state and focus are read into variables while the window exists; after Execute()
        // it can no longer be asked.
        aktiv = !f->btnSuchevo4->zvDeaktiviert() && !f->btnabbruchvo4->zvDeaktiviert();
        suchfeld = f->ActiveControl() == f->Brow->SuchFeld;
        EXPECT_TRUE(f->Modal());
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_TRUE(aktiv);
    EXPECT_TRUE(suchfeld);
    // After the exception neither "Aendern" nor "NachAendern" is logged: the operation threw
    // before its entry, and the hook after a change is skipped.
    EXPECT_EQ(p, (Protokoll{"Open", "VorAendern"}));
}

TEST_F(ListeFensterTest, ClosingTheWindowStopsARunningExtraFunction) {
    liste(3, false);
    ctrl->MitZusatzfunktion1 = true;
    int schritteBeimSchliessen = -1;
    bool balken = false;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        // The timer has to be set before the click, because the click runs the whole extra
        // function and returns only when that ends. It fires in one of the function's short waits.
        QTimer::singleShot(30, [&, f] {
            balken = f->ProgressBar->Visible() && f->ProgressBar->Max() == 1000;
            schritteBeimSchliessen = ctrl->schritte;
            f->Close();
        });
        f->menuitemZusatzfunktion1->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_TRUE(balken);
    ASSERT_GE(schritteBeimSchliessen, 0);
    // The function saw the request at its next report.
    EXPECT_EQ(ctrl->schritte, schritteBeimSchliessen + 1);
    EXPECT_FALSE(ctrl->InZusatzFunktion);
}

TEST_F(ListeFensterTest, ThePreloadTimerStartsThePreloadsOnce) {
    liste(2, false);
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        EXPECT_TRUE(f->TimerPreload->Enabled());
        EXPECT_EQ(f->TimerPreload->Interval(), 500);
        // Fire() triggers the timer by hand, so the test need not wait the 500 ms. The second call
        // must have no effect, because the first one has switched the timer off.
        f->TimerPreload->Fire();
        f->TimerPreload->Fire();
        EXPECT_FALSE(f->TimerPreload->Enabled());
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_EQ(ctrl->preloads, 1);
}

TEST_F(ListeFensterTest, TheHintLineOpensItsLink) {
    liste(2, false);
    ctrl->HinweisUnterSchaltern = "Daten von example.org";
    ctrl->LinkUnterSchaltern = "https://example.org/daten";
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        EXPECT_TRUE(f->lHinweisUnterSchaltern->Visible());
        EXPECT_EQ(f->lHinweisUnterSchaltern->Caption(), "Daten von example.org");
        EXPECT_EQ(f->lHinweisUnterSchaltern->Font().Color, clBlue);
        EXPECT_TRUE(f->lHinweisUnterSchaltern->Font().Style.underline);
        EXPECT_EQ(f->lHinweisUnterSchaltern->Cursor(), TCursor::crHandPoint);
        // The click on the hint leads to a recorded address, and the closing check compares the
        // whole list, so a link opened twice would fail as well.
        QTest::mouseClick(f->lHinweisUnterSchaltern->Widget(), Qt::LeftButton);

        const QImage bild = f->Widget()->grab().toImage();
        const char* ordner = std::getenv("ZV_LISTE_BILD");
        // Without the variable the picture goes into the test's own folder. A folder named by the
        // variable must already exist, because saving does not create it and the check on save()
        // would fail.
        const std::filesystem::path ziel =
            (ordner ? std::filesystem::path(ordner) : dir.path()) / "listenfenster.png";
        EXPECT_TRUE(bild.save(QString::fromStdString(ziel.string())));
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    EXPECT_EQ(zvtest::shell().urls, std::vector<std::string>{"https://example.org/daten"});
}

TEST_F(ListeFensterTest, ARubberBandInTheListMarksTheRowsItSweeps) {
    liste(12, false);
    std::vector<int> markiert;
    beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
        f->Brow->internselect = eInternSelectIntern;
        QWidget* w = gridVon(f)->Widget();
        // The middle of a grid row, slightly inside its first column, so that the band starts and
        // ends clearly within a row rather than on a border between two.
        auto punkt = [&](int row) {
            const TRect r = gridVon(f)->CellRect(1, row);
            return QPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
        };
        QTest::mousePress(w, Qt::LeftButton, {}, punkt(2));
        // The extra 60 pixels to the right give the band some width. The picture is taken before
        // the button is released, while the band is still drawn.
        QTest::mouseMove(w, punkt(5) + QPoint(60, 0));
        const QImage bild = f->Widget()->grab().toImage();
        const char* ordner = std::getenv("ZV_LISTE_BILD");
        const std::filesystem::path ziel =
            (ordner ? std::filesystem::path(ordner) : dir.path()) / "listenfenster_band.png";
        EXPECT_TRUE(bild.save(QString::fromStdString(ziel.string())));
        QTest::mouseRelease(w, Qt::LeftButton, {}, punkt(5) + QPoint(60, 0));
        // The host's walk over the marks: the records numbered 2 to 5.
        for (bool ok = f->Brow->internselect_erste(); ok; ok = f->Brow->internselect_naechste())
            if (f->Brow->internselect_getDBFeld()) markiert.push_back(static_cast<int>(t.rec(true)->nummer));
        f->btnabbruchvo4->Click();
    });
    EXPECT_FALSE(ctrl->Execute());
    std::sort(markiert.begin(), markiert.end());
    EXPECT_EQ(markiert, (std::vector<int>{2, 3, 4, 5}));
}

// The window's popup in the new look: drawn by the look painter without a style; under a
// style the look leaves the drawing to the style, and the items carry the pictures of the
// menu image list that the style draws ("erweiterte Suche" the magnifier, entry 3).
TEST_F(ListeFensterTest, UnderAStyleThePopupIsDrawnByTheStyleWithItsPictures) {
    // Remembers the hook and the layout when it is constructed, so it must stand before the lines
    // that change them. Restoring in the destructor also covers an early return from a failed
    // ASSERT, which would otherwise leave later tests with the changed settings.
    struct Zurueck {
        decltype(ToLayout::MenueBildHook) hook = ToLayout::MenueBildHook;
        std::uint8_t vo5 = Setups().getLayout()->LayoutVo5;
        ~Zurueck() {
            SetStyleProvider(nullptr);
            ToLayout::MenueBildHook = hook;
            Setups().getLayout()->LayoutVo5 = vo5;
        }
    } zurueck;
    ToLayout::MenueBildHook = ToLayout::MenueBildOhneZeichnen;
    Setups().getLayout()->LayoutVo5 = 1;
    TFormBildressourcen store(nullptr);
    kittest::EinfacherStil stil;
    liste(3, false);
    for (bool mitStil : {false, true}) {
        SCOPED_TRACE(mitStil ? "style" : "no style");
        SetStyleProvider(mitStil ? &stil : nullptr);
        // A new controller for each pass, made after the style has been set or removed, so its
        // window is built under that setting.
        ctrl = std::make_unique<TestListeCtrl>(false, *fkt, p, *this, t.local);
        ctrl->MitSuche = true;
        QImage bild;
        TRect zeile{};
        beiFenster(ctrl.get(), [&](TDatenListeForm* f) {
            TPopupMenu* m = f->PopupIOTA;
            // Without a style the menu is owner-drawn and the item has no image index; with one it
            // is the other way round, and the index refers to the store's image list.
            EXPECT_EQ(m->OwnerDraw, !mitStil);
            EXPECT_EQ(f->MenuItemSuche->ImageIndex, mitStil ? 3 : -1);
            if (mitStil) EXPECT_EQ(m->Images, store.ImageListMenuek);
            // Notes where the search item lies inside the popup; the pixel check after Execute()
            // uses this rectangle on the grabbed picture.
            for (const TPopupMenu::Place& o : m->Layout())
                if (o.item == f->MenuItemSuche) zeile = o.rect;
            // Queued before Popup(), which holds up this function until the menu is closed. The
            // callback runs while the menu is open, grabs it and then closes it with Escape.
            QTimer::singleShot(0, [&] {
                if (QWidget* w = m->PopupWindow()) {
                    bild = w->grab().toImage();
                    if (const char* ordner = std::getenv("ZV_LISTE_BILD")) {
                        const std::string name = std::string(ordner) + "/listenpopup_" + (mitStil ? "stil" : "ohne_stil");
                        bild.save(QString::fromStdString(name + ".png"));
                        // The whole screen with the window and its popup, on a real display.
                        (void)QTest::qWaitForWindowExposed(w);
                        QTest::qWait(300);
                        if (QScreen* sc = w->screen()) sc->grabWindow(0).save(QString::fromStdString(name + "_screen.png"));
                    }
                    QTest::keyClick(w, Qt::Key_Escape);
                }
            });
            m->Popup(f->Left() + 20, f->Top() + 20);
            f->btnabbruchvo4->Click();
        });
        EXPECT_FALSE(ctrl->Execute());
        // Stays null if the popup never opened, in which case there would be no pixels to look at.
        ASSERT_FALSE(bild.isNull());
        // The row of "erweiterte Suche": its picture in front of the caption, the
        // magnifier with its light blue glass.
        ASSERT_GT(zeile.Height(), 0);
        int glas = 0;
        for (int y = zeile.Top; y < zeile.Bottom; ++y)
            for (int x = zeile.Left; x < zeile.Left + 42; ++x) {
                const QColor c = bild.pixelColor(x, y);
                // Adds 1 when the three colour differences together stay below 40. The target is
                // (200, 228, 255): a pixel (190, 220, 250) differs by 10 + 8 + 5 = 23 and counts,
                // while white differs by 55 + 27 + 0 = 82 and does not. Only the first 42 pixels
                // of the row are searched, where the picture stands.
                glas += std::abs(c.red() - 0xC8) + std::abs(c.green() - 0xE4) + std::abs(c.blue() - 0xFF) < 40;
            }
        EXPECT_GE(glas, 5);
    }
}

TEST_F(ListeFensterTest, ATableThatCannotBeBoundReachesTheCallerWithoutAWindow) {
    fuelle(2);
    fkt = std::make_unique<TestFkt>(p, *this);
    // The null handle leaves the list without a table. No driver is armed, because the exception
    // has to come out of Execute() before any window is shown, with no window left alive and the
    // controller's pointer to it null.
    ctrl = std::make_unique<TestListeCtrl>(true, *fkt, p, *this, nullptr);
    EXPECT_THROW(ctrl->Execute(), std::exception);
    EXPECT_EQ(TDatenListeForm::Lebende(), 0);
    EXPECT_EQ(ctrl->DatenListeForm, nullptr);
}

} // namespace
