// The log window's buttons and entry aids on the real window: both save buttons, the
// ADIF import button, the help buttons, "#" in the call field, the beam while a locator
// is typed, an exchange split at "/" as it is typed, the received fields that drop a
// blank, the report fields that select on a mouse press, the mode choice "DIGITAL", the
// focus of the call field when the window opens as the program opens it, and the look of
// the button row.
#include "adif_dialog.h"
#include "logwindow_entry_fixture.h"

#include "app/contestadifimport.h"
#include "base/strings.h"
#include "output/adifmodus.h"
#include "platform/vcl/controls.h"
#include "store/setups.h"
#include "support/hang_guard.h"
#include "support/seam_guard.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QRegularExpression>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

using namespace apptest;
using namespace zv::vcl;
using zv::seams::MessageKind;

namespace {

struct Hilfen : LogFensterEingabe {
    void TearDown() override {
        InstalliereAdifImportDialog({});
        SetHelpHook({});
        LogFensterEingabe::TearDown();
    }
    // The mode list of the entry offers these modes.
    void modi(const std::vector<std::string>& m) {
        w->ctrl->modell.listmode.items = m;
        w->listmode->Items().Clear();
        for (std::size_t i = 0; i < m.size(); ++i) {
            w->listmode->Items().Add(m[i]);
            w->ctrl->ContestRec.ModeArray[i + 1] = m[i];
        }
    }
    // The import dialog as a user fills it: the file chosen, its call, date, time,
    // frequency and mode dragged onto the log's fields, no mode and band check, "Start".
    void importDialog(const std::string& pfad) {
        InstalliereAdifImportDialog([this, pfad](TComponent* owner, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            EXPECT_EQ(owner, w.get());
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneGleicheZu(m, {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE"}, zvtest::FeldFehlt::Fehler);
            m.keinCheck = true;
            return true;
        });
    }
    // A click on the mode list's entry.
    void waehleModus(const std::string& m) {
        const auto& items = w->ctrl->modell.listmode.items;
        const auto it = std::find(items.begin(), items.end(), m);
        ASSERT_NE(it, items.end());
        w->btnModea->Click();
        w->listmode->SetItemIndex(static_cast<int>(it - items.begin()));
        w->listmodeDblClick();
    }
};

TEST_F(Hilfen, BothSaveButtonsStoreAsEnterDoes) {
    fenster('j', ohneRapporte);
    for (auto [knopf, call, loc] : {std::tuple{w->btnSpeicherna, "DL1ABC", "JO62QM"},
                                    std::tuple{w->btnSpeichernb, "F4ABC", "JN18EU"}}) {
        SCOPED_TRACE(call);
        tippe(call);
        tippe(loc, false);
        knopf->Click();
        EXPECT_EQ(fokus(), w->eCall);
        EXPECT_EQ(zeigt(TFeld::eCall), "");
    }
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].LOC.str(), "JO62QM");
    EXPECT_EQ(q[1].CALL.str(), "F4ABC");
    // Straight from the call field: the call's checks first, then the save.
    tippe("DL1ABC", false);
    zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
    w->btnSpeicherna->Click();
    EXPECT_EQ(gespeichert().size(), 2u) << "the same station again on the band is refused";
}

TEST_F(Hilfen, HashActsAtOnceAndTheCallStoresPortable) {
    fenster('j', ohneRapporte);
    tippe("dl1abc#", false);
    EXPECT_EQ(zeigt(TFeld::eCall), "DL1ABC/P");
    EXPECT_EQ(fokus(), w->eRSTr2) << "\"#\" moved on as Enter does";
    tippe("jo62qm");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].CALL.str(), "DL1ABC/P");
}

TEST_F(Hilfen, BeamShowsWhileTheLocatorIsTyped) {
    fenster('j', ohneRapporte);
    tippe("dl1abc");
    tippe("jo6", false);
    EXPECT_EQ(w->lbeam->Caption(), "");
    tippe("2qm", false);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ \\d{1,3}\\.\\d$"))
                    .match(QString::fromStdString(w->lbeam->Caption()))
                    .hasMatch())
        << w->lbeam->Caption();
    EXPECT_TRUE(w->lbeam->Visible());
    EXPECT_TRUE(gespeichert().empty());
}

// An exchange pasted with "/" into a received field is shown split over the next fields,
// as the record holds it.
TEST_F(Hilfen, ExchangeTypedWithASlashIsSplitOverTheNextFields) {
    fenster('j', ohneRapporte);
    maske([](TContestRec& r) {
        r.ZweitRSTr = 7;
        r.DrittRSTr = 6;
    });
    w->ZeigeModell();
    tippe("dl1abc");
    ASSERT_EQ(fokus(), w->eRSTr2);
    static_cast<QLineEdit*>(w->eRSTr2->Widget())->insert(QStringLiteral("013/jo62qm"));
    EXPECT_EQ(zeigt(TFeld::eRSTr2), "013");
    EXPECT_EQ(zeigt(TFeld::eRSTr3), "JO62QM");
    EXPECT_EQ(fokus(), w->eRSTr2);
    EXPECT_TRUE(gespeichert().empty());
}

TEST_F(Hilfen, ReceivedFieldsDropABlankAndReportFieldsSelectOnAPress) {
    fenster('j');
    tippe("dl1abc");
    ASSERT_EQ(fokus(), w->eRSTs1);
    QTest::mouseClick(w->eRSTs1->Widget(), Qt::LeftButton, {}, QPoint(3, 5));
    auto* zeile = static_cast<QLineEdit*>(w->eRSTs1->Widget());
    EXPECT_EQ(zeile->selectedText(), zeile->text());
    EXPECT_FALSE(zeile->text().isEmpty());
    w->eRSTr2->SetFocus();
    tippe("jo 62", false);
    EXPECT_EQ(zeigt(TFeld::eRSTr2), "JO62");
}

TEST_F(Hilfen, ModeDigitalIsStoredSoThatTheADIFExportWritesAMode) {
    fenster('j', ohneRapporte);
    modi({"CW", "SSB", "DIGITAL"});
    // The sprint sends no reports: a mode change leaves them empty.
    waehleModus("CW");
    EXPECT_EQ(w->ctrl->aktMode, "CW");
    EXPECT_EQ(TContestFkt::GetRSTs(w->ctrl->dbContestQSO->getRecQSO()).substr(0, 3), "   ");
    EXPECT_EQ(fokus(), w->eCall) << "picked with the mouse: the call field takes the typing";
    waehleModus("DIGITAL");
    EXPECT_EQ(w->ctrl->aktMode, "DIGI");
    EXPECT_TRUE(w->emode->Visible());
    EXPECT_EQ(zeigt(TFeld::emode), "DIGI");
    tippe("dl1abc");
    tippe("jo62qm");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FALSE(DateiModus(q[0].Mode.str()).adif.empty()) << q[0].Mode.str();
}

TEST_F(Hilfen, ImportButtonBringsAnADIFFileIntoTheLog) {
    fenster('j', ohneRapporte);
    const std::string pfad = dir.file("fremd.adi");
    std::ofstream(pfad, std::ios::binary)
        << "<ADIF_VER:5>3.1.4 <EOH>\n<CALL:5>ZZ1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 <FREQ:7>144.300 "
           "<MODE:3>SSB <GRIDSQUARE:6>JO62QM <EOR>\n";
    importDialog(pfad);
    zvtest::messages().expect(MessageKind::Notice, false, "1 ");
    w->btnadifimport->Click();
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].CALL.str(), "ZZ1AA");
    EXPECT_TRUE(w->timerzeit->Enabled());
    EXPECT_EQ(fokus(), w->eCall);
}

// Hands every message on to the scripted answers and, before that, lets the test look
// at the window as the message finds it.
struct MeldungMitBlick : zv::seams::MessageDialogs {
    std::function<void(const zv::seams::MessageRequest&)> blick;
    bool show(const zv::seams::MessageRequest& r) override {
        if (blick) blick(r);
        return zvtest::messages().show(r);
    }
};

// While the notice of an import is up, the score panel shows the imported log: its QSOs,
// the number of the next QSO, the QSOs and points of the band. Before, the panel showed
// the empty log until the notice was closed.
TEST_F(Hilfen, ScorePanelShowsTheImportedLogWhileTheImportNoticeIsUp) {
    fenster('j', ohneRapporte);
    ASSERT_EQ(w->LabelNamens("Label28")->Caption(), "0 QSO");
    ASSERT_EQ(w->lNummer->Caption(), "1");
    const std::string pfad = dir.file("drei.adi");
    std::ofstream(pfad, std::ios::binary)
        << "<ADIF_VER:5>3.1.4 <EOH>\n"
           "<CALL:5>ZZ1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 <FREQ:7>144.300 <MODE:3>SSB <EOR>\n"
           "<CALL:5>ZZ2BB <QSO_DATE:8>20240615 <TIME_ON:4>1131 <FREQ:7>144.300 <MODE:3>SSB <EOR>\n"
           "<CALL:5>ZZ3CC <QSO_DATE:8>20240615 <TIME_ON:4>1132 <FREQ:7>144.300 <MODE:3>SSB <EOR>\n";
    importDialog(pfad);
    // The panel's captions as the window shows them when the notice is asked.
    const char* const namen[] = {"Label28", "lNummer", "lqso_", "lPunkte_", "Label21"};
    std::map<std::string, std::string> beiDerMeldung;
    MeldungMitBlick meldung;
    meldung.blick = [&](const zv::seams::MessageRequest&) {
        for (const char* n : namen) beiDerMeldung[n] = w->LabelNamens(n)->Caption();
        // ZV_KEEP_IMPORT_PNG names a file for a picture of the window at that moment.
        if (const char* png = std::getenv("ZV_KEEP_IMPORT_PNG")) w->Widget()->grab().save(QString::fromUtf8(png));
    };
    zv::seams::install(&meldung);
    zvtest::messages().expect(MessageKind::Notice, false, "3 records imported");
    w->btnadifimport->Click();
    zv::seams::install(&zvtest::messages());

    ASSERT_EQ(gespeichert().size(), 3u);
    EXPECT_EQ(beiDerMeldung["Label28"], "3 QSO");
    EXPECT_EQ(beiDerMeldung["lNummer"], "4");
    EXPECT_EQ(beiDerMeldung["lqso_"], "3");
    // The points and the score as the engine counted them, the same after the notice.
    for (const char* n : namen) {
        EXPECT_EQ(beiDerMeldung[n], w->ctrl->modell.label(n).caption) << n;
        EXPECT_EQ(beiDerMeldung[n], w->LabelNamens(n)->Caption()) << n;
    }
}

TEST_F(Hilfen, HelpButtonsAskForTheHelp) {
    fenster('j');
    std::vector<int> kontexte;
    SetHelpHook([&](int k) { kontexte.push_back(k); });
    w->btnHilfea->Click();
    w->btnHilfeb->Click();
    EXPECT_EQ(kontexte, (std::vector<int>{0, 0}));
}

TEST_F(Hilfen, FrequencyScanSwitchAndTheQSLBoxGiveTheFocusBack) {
    fenster('I');
    ASSERT_TRUE(w->eFreq->Visible());
    EXPECT_TRUE(w->imgfreqscan->Visible());
    EXPECT_GE(w->imgfreqscan->Left(), w->eFreq->Left() + w->eFreq->Width());
    zvtest::messages().expect(MessageKind::Continue, false, "switched on");
    w->imgfreqscan->Click();
    EXPECT_TRUE(w->ctrl->freqscan);
    EXPECT_EQ(fokus(), w->eFreq);
    // A press on the QSL box hands the focus back to the field that had it.
    w->eCall->SetFocus();
    w->rqsls->SetVisible(true);
    w->rqsls->SetEnabled(true);
    QTest::mouseClick(w->rqsls->Widget(), Qt::LeftButton);
    EXPECT_EQ(fokus(), w->eCall);
}

// The Name/QTH row shows the entry's frequency with a decimal point; typed with a comma it
// is the same frequency, shown with the point once the field is left.
TEST_F(Hilfen, TheNameQthRowShowsTheFrequencyWithADecimalPoint) {
    fenster('I');
    ASSERT_TRUE(w->eFreq->Visible() && w->eName->Visible() && w->eQTH->Visible());
    const std::string gezeigt = w->eFreq->Text();
    EXPECT_NE(gezeigt.find('.'), std::string::npos) << gezeigt;
    EXPECT_EQ(gezeigt.find(','), std::string::npos) << gezeigt;
    std::string mitKomma = gezeigt;
    std::replace(mitKomma.begin(), mitKomma.end(), '.', ',');
    w->eFreq->SetFocus();
    w->eFreq->SelectAll();
    QTest::keyClicks(w->eFreq->Widget(), QString::fromLatin1(mitKomma.c_str()));
    QTest::keyClick(w->eFreq->Widget(), Qt::Key_Tab);
    EXPECT_EQ(w->eFreq->Text(), gezeigt);
    EXPECT_EQ(static_cast<float>(w->ctrl->dbContestQSO->getRecQSO().freq), static_cast<float>(ToStrings::Str2Double(gezeigt)));
    if (const char* png = std::getenv("ZV_KEEP_NAMEQTH_PNG")) w->Widget()->grab().save(QString::fromUtf8(png));
}

// The window opened as the program opens it: the call field has the focus once the
// window is active, so that a call typed at once is not lost; so after a stored QSO.
// Under a window manager (a shown window on a desktop display) the activation is the
// desktop's.
TEST_F(Hilfen, CallFieldHasTheFocusWhenTheWindowOpensAndAfterEachQSO) {
    wieProgramm = true;
    fenster('j', ohneRapporte);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->Widget(), zvtest::kHangGuardMs));
    ASSERT_EQ(QApplication::focusWidget(), w->eCall->Widget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dl1abc"));
    EXPECT_EQ(zeigt(TFeld::eCall), "DL1ABC");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("jo62qm"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(gespeichert().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), w->eCall->Widget());
}

// The button row: the own call is one raised text (three shades a pixel apart, none cut),
// the two font buttons tell larger from smaller, the "RSTs" caption lies under its field.
TEST_F(Hilfen, ButtonRowAndCaptionsAreReadable) {
    const auto vorher = Setups().GlobCall_;
    Setups().GlobCall_ = "DL0ABC";
    fenster('j');
    Setups().GlobCall_ = vorher;
    EXPECT_EQ(w->lglobcall1a->Caption(), "DL0ABC");
    w->SetBounds(0, 0, 1280, 800);
    QTest::qWait(10);
    const TLabel* l[] = {w->lglobcall1a, w->lglobcall2a, w->lglobcall3a};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i]->Parent(), w->panelGlobCalla);
        EXPECT_EQ(l[i]->Top(), i);
        EXPECT_EQ(l[i]->Left(), i);
        EXPECT_LE(l[i]->Top() + l[i]->Height(), w->panelGlobCalla->Height());
    }
    EXPECT_GE(w->panelGlobCalla->Top(), 0);
    EXPECT_LE(w->panelGlobCalla->Top() + w->panelGlobCalla->Height(), w->panelButtonsa->Height());
    EXPECT_GT(w->btnSchriftgrossa->Font().Size(), w->btnSchriftkleina->Font().Size());
    ASSERT_TRUE(w->eRSTs1->Visible());
    EXPECT_FALSE(w->lersts->Visible()) << "covered by the sent report field";
    // ZV_KEEP_LOG_PNG names a file for a picture of the screen with the window on it.
    if (const char* png = std::getenv("ZV_KEEP_LOG_PNG")) {
        tippe("dl1abc");
        tippe("", true);
        tippe("", true);
        tippe("jo62", false);
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(png));
    }
}

} // namespace
