// The log window's shared entry operations on real controls offscreen: "#" and the
// slashed zero in the call field, the colour cues, the jump to the time field, the QSL
// and name/QTH toggles, horizontal rescaling, the note file name, and the column widths
// of the log list by contest kind.
#include "browse/contlogwindow_ops.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "browse/brow_stringgrid.h"
#include "browse/kbrowser.h"
#include "kit/base_window.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/containers.h"
#include "store/setups.h"
#include "support/temp_dir.h"
#include "base/dates.h"
#include "platform/clock.h"
#include "platform/vcl/drawn_controls.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace zv::vcl;

namespace {

// An entry window with one panel for the tests to fill. The order of the members matters: ops is
// built on alle, so alle has to come first, and the form with its controls is destroyed before
// both.
struct Eingabe {
    TContLogAlle alle;
    TContLogAlleFenster ops{alle};
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TPanel* panel;
    Eingabe() {
        form->SetBounds(0, 0, 600, 300);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 600, 200);
    }
    // Creates a field with its label above it. FocusControl ties the two together, and through it
    // the colour cues find the label that belongs to a field. The form owns both controls, so the
    // plain pointers need no delete. Fields take their tab order in the order of these calls.
    TzvEdit* feld(const char* name, int links, TLabel** beschriftung = nullptr) {
        auto* e = new TzvEdit(form.get());
        e->SetName(name);
        e->SetParent(panel);
        e->SetBounds(links, 40, 60, 21);
        auto* l = new TLabel(form.get());
        l->SetParent(panel);
        l->SetBounds(links, 20, 60, 16);
        l->SetCaption(name);
        l->FocusControl = e;
        if (beschriftung) *beschriftung = l;
        return e;
    }
};

// Copies the settings when it is created and writes them back at the end of the scope, also when
// an ASSERT leaves the test early. It must therefore stand before the first change to the
// settings.
struct WeitereGuard {
    ToSetupWeitere alt = *Setups().getWeitere();
    ~WeitereGuard() { Setups().setWeitere(alt); }
};
// The same for the layout settings, which also hold the stored column widths.
struct LayoutGuard {
    ToSetupLayout alt = *Setups().getLayout();
    ~LayoutGuard() { Setups().setLayout(alt); }
};

} // namespace

// In the call field "#" is a short way to finish a portable call: "/p" is appended unless the text
// already ends in it, in either case, and the key is turned into a return.
TEST(LogFensterOps, HashAddsPortableOnceAndActsAsEnter) {
    Eingabe x;
    TzvEdit* call = x.feld("eCall", 10);
    int enter = 0;
    // Counts key-down events with code 13. CallKeyPress is called directly, so each one counted
    // here was raised by it, in addition to the changed character.
    call->OnKeyDown = [&](TComponent*, std::uint16_t& k, TShiftState) { enter += k == 13; };
    x.form->SetActiveControl(call);
    struct Fall {
        const char* vorher;
        const char* nachher;
    } faelle[] = {{"DL1ABC", "DL1ABC/p"}, {"DL1ABC/p", "DL1ABC/p"}, {"DL1ABC/P", "DL1ABC/P"}};
    for (const Fall& f : faelle) {
        call->SetText(f.vorher);
        char k = '#';
        x.ops.CallKeyPress(x.form.get(), call, k);
        EXPECT_EQ(call->Text(), f.nachher);
        EXPECT_EQ(k, '\r');
    }
    // One return per row, also for the two rows whose text did not change.
    EXPECT_EQ(enter, 3);

    // Another field keeps its "#".
    TzvEdit* name = x.feld("eName", 100);
    char k = '#';
    x.ops.CallKeyPress(x.form.get(), name, k);
    EXPECT_EQ(k, '#');
    EXPECT_EQ(name->Text(), "");
}

// The field's own MitNull and the setting of the same name must both be on. Then the typed 0 is
// replaced in the key variable by \xD8, the Windows-1252 code of Ø; in the other three
// combinations it passes unchanged.
TEST(LogFensterOps, SlashedZeroOnlyWithBothSwitches) {
    WeitereGuard g;
    Eingabe x;
    TzvEdit* call = x.feld("eCall", 10);
    struct Fall {
        bool feld, einstellung;
        char ergebnis;
    } faelle[] = {{false, false, '0'}, {true, false, '0'}, {false, true, '0'}, {true, true, '\xD8'}};
    for (const Fall& f : faelle) {
        call->MitNull = f.feld;
        Setups().getWeitere()->MitNull = f.einstellung;
        char k = '0';
        x.ops.CallKeyPress(x.form.get(), call, k);
        EXPECT_EQ(k, f.ergebnis) << f.feld << f.einstellung;
    }
}

// Red marks the label of the active field and maroon the one under the mouse; teal is the resting
// colour. All labels start in teal, so a label that was reset can be told from one that was never
// touched only by the steps in between.
TEST(LogFensterOps, ColourCuesOfTheEntryLabels) {
    Eingabe x;
    TLabel *l1, *l2, *l3;
    TzvEdit* e1 = x.feld("eCall", 10, &l1);
    TzvEdit* e2 = x.feld("eRST", 100, &l2);
    TzvEdit* e3 = x.feld("eName", 200, &l3);
    auto* menue = new TLabel(x.form.get());
    menue->SetParent(x.panel);
    menue->FocusControl = e3;
    // This label points to the same field as l3. Without the tag it would be a second match for
    // that field; it has to stay teal until the end.
    menue->Tag = 9999; // takes no part
    for (TLabel* l : {l1, l2, l3, menue}) {
        TFont f = l->Font();
        f.Color = TContLogAlleFenster::clTeal;
        l->SetFont(f);
    }
    x.form->SetActiveControl(e1);
    x.ops.SetRedAktControl(x.form.get(), e1);
    EXPECT_EQ(l1->Font().Color, clRed);
    x.ops.SetMaroonMouseControl(x.form.get(), e2);
    EXPECT_EQ(l2->Font().Color, TContLogAlleFenster::clMaroon);
    EXPECT_EQ(l1->Font().Color, clRed); // the active field keeps its red
    // The mouse over the active field marks nothing; the maroon of another goes.
    x.ops.SetMaroonMouseControl(x.form.get(), e1);
    EXPECT_EQ(l2->Font().Color, TContLogAlleFenster::clTeal);
    EXPECT_EQ(l1->Font().Color, clRed);
    x.ops.SetMaroonMouseLabel(x.form.get(), l3);
    EXPECT_EQ(l3->Font().Color, TContLogAlleFenster::clMaroon);
    EXPECT_EQ(menue->Font().Color, TContLogAlleFenster::clTeal);
    // The active field moves to e3 without a new call of SetRedAktControl, so Reseteffekte finds
    // the red on a label whose field is no longer active and takes it back.
    x.form->SetActiveControl(e3);
    x.ops.Reseteffekte(x.form.get());
    EXPECT_EQ(l1->Font().Color, TContLogAlleFenster::clTeal);
    EXPECT_EQ(l3->Font().Color, TContLogAlleFenster::clMaroon); // its field is active now
}

// The jump to the time field must come from the last exchange field in use. Which one that is
// depends on whether the fourth field and the QTH field are visible and on the swl switch.
TEST(LogFensterOps, LeavingAnExchangeFieldJumpsToTheTimeOnlyWhenItIsTheLast) {
    Eingabe x;
    TzvEdit* r1 = x.feld("eRSTr1", 10);
    TzvEdit* r2 = x.feld("eRSTr2", 80);
    TzvEdit* r3 = x.feld("eRSTr3", 150);
    TzvEdit* r4 = x.feld("eRSTr4", 220);
    TzvEdit* qth = x.feld("eQTH", 290);
    TzvEdit* zeit = x.feld("eZeit", 360);
    TzvEdit* datum = x.feld("eDatum", 430);
    // Hidden at first, because a visible QTH field follows the exchange fields and would take over
    // the jump from them.
    qth->Hide();
    // Focus can only be checked in a window that is shown and has handled its events.
    x.form->Show();
    QApplication::processEvents();
    // Keeps only what the cases vary: the field being left, the fourth field, which may be null,
    // and the swl switch. The exchange fields are passed downwards, from the fourth to the first.
    auto naechstes = [&](TComponent* s, TzvEdit* vier, bool swl) {
        return x.ops.NaechstesEingabeFeld(x.form.get(), s, vier, r3, r2, r1, swl, qth, zeit, datum);
    };
    // No fourth field: leaving the third does not jump.
    EXPECT_FALSE(naechstes(r3, nullptr, false));
    // A hidden fourth: leaving the third does.
    r4->Hide();
    EXPECT_TRUE(naechstes(r3, r4, false));
    EXPECT_TRUE(zeit->Focused());
    r4->Show();
    EXPECT_FALSE(naechstes(r3, r4, false));
    EXPECT_TRUE(naechstes(r4, r4, false));
    // With swl on, the fourth field no longer leads to the time; the next line shows that the
    // first one does so instead.
    EXPECT_FALSE(naechstes(r4, r4, true));
    EXPECT_TRUE(naechstes(r1, r4, true));
    // Leaving the time field itself leads on to the date by the same call.
    EXPECT_TRUE(naechstes(zeit, r4, false));
    EXPECT_TRUE(datum->Focused());
    qth->Show();
    EXPECT_FALSE(naechstes(r4, r4, false));
    EXPECT_TRUE(naechstes(qth, r4, false));
    // Without a visible time field there is nothing to jump to, so even the last field reports
    // false.
    zeit->Hide();
    EXPECT_FALSE(naechstes(qth, r4, false));
}

// J, s, Y and y count as yes and turn to N. Any other character, also an unset '\0', counts as no
// and turns to Y, so after one click the flag holds only one of these two letters. The caption
// follows the new value.
TEST(LogFensterOps, TogglesOfQslSendingAndNameQth) {
    struct Fall {
        char vorher, nachher;
    } faelle[] = {{'J', 'N'}, {'s', 'N'}, {'Y', 'N'}, {'y', 'N'}, {'N', 'Y'}, {'x', 'Y'}, {'\0', 'Y'}};
    auto form = CreateForm<TzvForm>(nullptr);
    auto* l = new TLabel(form.get());
    for (const Fall& f : faelle) {
        char flag = f.vorher;
        TContLogAlleFenster::lQSLsClick(flag, l);
        EXPECT_EQ(flag, f.nachher);
        EXPECT_EQ(l->Caption(), TextUebersetzen(f.nachher == 'N' ? "&QSL senden: nein" : "&QSL senden: ja"));
    }

    auto* eQTH = new TzvEdit(form.get());
    auto* eName = new TzvEdit(form.get());
    auto* lCallName = new TLabel(form.get());
    // The first four controls may be null. The first call hides the name and QTH fields and shows
    // the label; the second one reverses this.
    TContLogAlleFenster::NameqthChangeVis(nullptr, nullptr, nullptr, nullptr, eName, eQTH, lCallName);
    EXPECT_FALSE(eQTH->Visible());
    EXPECT_FALSE(eName->Visible());
    EXPECT_TRUE(lCallName->Visible());
    TContLogAlleFenster::NameqthChangeVis(nullptr, nullptr, nullptr, nullptr, eName, eQTH, lCallName);
    EXPECT_TRUE(eName->Visible());
    EXPECT_FALSE(lCallName->Visible());
}

// Left and width are scaled through all levels of panels: with 1.5 a field at 10 with width 60
// moves to 15 and grows to 90, and the label in the inner panel moves from 10 to 15.
TEST(LogFensterOps, HorizontalRescalingLeavesTheMultiplierBoxAlone) {
    Eingabe x;
    TzvEdit* e = x.feld("eCall", 10);
    auto* innen = new TPanel(x.form.get());
    innen->SetParent(x.panel);
    innen->SetBounds(300, 100, 100, 50);
    auto* tief = new TLabel(x.form.get());
    tief->SetParent(innen);
    tief->SetBounds(10, 5, 40, 16);
    auto* multis = new TScrollBox(x.form.get());
    // The box with this name keeps its place, and so does its content: the field inside stays at 4
    // with width 50 instead of moving to 6 and growing to 75.
    multis->SetName("ScrollBoxMulties");
    multis->SetParent(x.panel);
    multis->SetBounds(100, 100, 150, 80);
    auto* drin = new TzvEdit(x.form.get());
    drin->SetParent(multis);
    drin->SetBounds(4, 4, 50, 21);

    TContLogAlleFenster::setzeumaufgross(x.panel, 1.0);
    EXPECT_EQ(e->Left(), 10);
    EXPECT_EQ(e->Width(), 60);
    TContLogAlleFenster::setzeumaufgross(x.panel, 1.5);
    EXPECT_EQ(e->Left(), 15);
    EXPECT_EQ(e->Width(), 90);
    EXPECT_EQ(innen->Left(), 450);
    EXPECT_EQ(innen->Width(), 150);
    EXPECT_EQ(tief->Left(), 15);
    EXPECT_EQ(tief->Width(), 40); // labels move only
    EXPECT_EQ(multis->Left(), 100);
    EXPECT_EQ(multis->Width(), 150);
    EXPECT_EQ(drin->Left(), 4);
    EXPECT_EQ(drin->Width(), 50);
}

// Letters, digits, spaces and the signs + - _ stay; dots, slashes, backslashes, umlauts and other
// signs are dropped before .TXT is appended. So a contest name cannot lead into another folder:
// "../x" becomes x.TXT. A name with nothing left gives just .TXT.
TEST(LogFensterOps, NoteFileNameKeepsOnlyPlainCharacters) {
    struct Fall {
        const char* name;
        const char* datei;
    } faelle[] = {
        {"Mein Contest 2024!", "Mein Contest 2024.TXT"},
        {"\xE4\xF6\xFC#*?", ".TXT"},
        {"../x", "x.TXT"},
        {"..\\..\\win", "win.TXT"},
        {"A+B-C_D", "A+B-C_D.TXT"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(TContLogAlleFenster::NotizDatei(f.name), f.datei) << f.name;
}

// ---- Column widths

namespace {

// A list window bound to the given key number, which picks the block of widths that is stored or
// read. Each column is ten times its number wide, so a width found later tells which column it
// came from.
struct Liste {
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TzvBrow* brow;
    TStringGrid* grid;
    explicit Liste(std::uint16_t key) {
        form->SetBounds(0, 0, 600, 300);
        brow = new TzvBrow(form.get());
        brow->SetAlign(TAlign::alClient);
        brow->forceeditormodus = true;
        brow->PBrowser = std::make_unique<TKBrowser>(nullptr, 1, 10, key, TKeyStr{}, TKeyStr{}, false);
        grid = brow->BrowStringGridCtrl->BrowGridIsam;
        grid->SetFixedCols(1);
        grid->SetColCount(13); // twelve data columns
        for (int c = 1; c < 13; ++c) grid->SetColWidths(c, 10 * c);
    }
};

// Reads one width straight from the stored bytes, without the code under test. Each key has a
// block of ten widths of two bytes, low byte first, and both key and column count from 1. Key 3,
// column 2 gives index 21, so bytes 42 and 43.
std::int16_t gespeichert(const std::uint8_t* feld, int key, int spalte) {
    const int i = (key - 1) * 10 + (spalte - 1);
    return static_cast<std::int16_t>(feld[2 * i] | (feld[2 * i + 1] << 8));
}

} // namespace

TEST(LogFensterOps, ColumnWidthsByContestKind) {
    zvtest::TempDir dir(true);
    LayoutGuard g;
    Setups().Dirs.DirContest.clear();
    ToSetupLayout& L = *Setups().getLayout();
    // Cleared so that each zero found below means "not written". L refers to the live settings;
    // the guard above puts the old ones back.
    std::memset(&L.spalten, 0, sizeof L.spalten);
    TContLogAlle alle;
    TContLogAlleFenster ops(alle);
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);

    Liste w(3);
    // The character picks the store: 'W' and 'X' have an array each in the layout, 255 is the
    // cluster list and 0 the contest header.
    ops.speicherSpalten(w.brow, 'W', kopf, false);
    // Key 3, columns 1..10 of 10, 20, ..., 100; columns 11 and 12 are not kept.
    EXPECT_EQ(gespeichert(L.spalten.WAGSpalten, 3, 1), 10);
    EXPECT_EQ(gespeichert(L.spalten.WAGSpalten, 3, 10), 100);
    EXPECT_EQ(gespeichert(L.spalten.WAGSpalten, 4, 1), 0); // the next key untouched
    for (std::size_t i = 0; i < sizeof L.spalten.XMASSpalten; ++i) ASSERT_EQ(L.spalten.XMASSpalten[i], 0) << i;
    EXPECT_EQ(ops.GetSpalten(2, w.brow, 'W', kopf, false), 20);
    EXPECT_EQ(ops.GetSpalten(2, w.brow, 'X', kopf, false), 0);
    // Column 11 is 110 wide in the grid, but only ten are kept per key, so reading it gives 0 and
    // not a value from the block of the next key.
    EXPECT_EQ(ops.GetSpalten(11, w.brow, 'W', kopf, false), 0);

    // The cluster list reads its widths back from its own array.
    Liste c(2);
    // Multiples of seven differ from the widths saved before: column 3 must read 21 here, not 30.
    for (int s = 1; s < 13; ++s) c.grid->SetColWidths(s, 7 * s);
    ops.speicherSpalten(c.brow, static_cast<char>(255), kopf, false);
    EXPECT_EQ(gespeichert(L.spalten.ClusterWAGSpalten, 2, 3), 21);
    EXPECT_EQ(ops.GetSpalten(3, c.brow, static_cast<char>(255), kopf, false), 21);
    EXPECT_EQ(gespeichert(L.spalten.WAGSpalten, 2, 3), 0);
    // A key beyond the cluster array's ten is not written anywhere.
    Liste weit(11);
    ops.speicherSpalten(weit.brow, static_cast<char>(255), kopf, false);
    EXPECT_EQ(ops.GetSpalten(1, weit.brow, static_cast<char>(255), kopf, false), 0);

    // Kind 0: the header's own list of 20.
    ops.speicherSpalten(w.brow, '\0', kopf, false);
    const TContestKopf k = kopf.getRecKopf();
    std::int16_t breiten[20];
    std::memcpy(breiten, k.KopfSpalten_, sizeof breiten); // packed: no reference to the field
    EXPECT_EQ(breiten[0], 10);
    EXPECT_EQ(breiten[11], 120);
    EXPECT_EQ(breiten[12], 0);
    // The header list goes beyond ten columns, so column 12 can be read back here, unlike with
    // kind 'W'.
    EXPECT_EQ(ops.GetSpalten(12, w.brow, '\0', kopf, false), 120);

    // Damaged stored widths stay within bounds.
    L.spalten.XMASSpalten[0] = 0xFF;
    L.spalten.XMASSpalten[1] = 0x7F; // 32767
    Liste eins(1);
    EXPECT_EQ(eins.brow->GetCurrentKeyNr(), 1);
    EXPECT_LE(ops.GetSpalten(1, eins.brow, 'X', kopf, false), 2000);
}

// Each column gets the length of its caption plus one, times the character width of the list. The
// trace line names the list by its BrowID and ends each width with a semicolon.
TEST(LogFensterOps, ColumnResetWritesItsTraceLine) {
    zvtest::TempDir dir(true);
    { std::ofstream("protokoll.dat") << ""; }
    const bool vorher = GlobSetupsVorhanden;
    // Both switches are set for the one call only. They are changed again right after it, before
    // the first ASSERT, so a failure cannot leave this state to other tests.
    GlobSetupsVorhanden = true;
    GlobProtokollStatus = 0;
    Liste w(1);
    w.brow->BrowID = 47;
    w.brow->lwHeader = "Call;Nr;Band";
    w.brow->brLayout = ebrLayoutKurz;
    // The unit is the list's own character width, not the grid font's.
    TFont gross = w.brow->Font();
    // The list font is made larger and the grid font smaller, so that the two character widths
    // differ; the ASSERT below makes sure they really do, as otherwise the test could not tell
    // which one was used.
    gross.SetSize(w.grid->Font().Size() + 8);
    w.brow->SetFont(gross);
    TFont klein = w.grid->Font();
    klein.SetSize(std::max(klein.Size() - 8, 6));
    // Must come before SetFont: the grid is to keep its own font and no longer follow the list's.
    w.grid->SetParentFont(false);
    w.grid->SetFont(klein);
    const int summe = TContLogAlleFenster::GridResetColwidths(w.brow);
    GlobProtokollStatus = 2;
    GlobSetupsVorhanden = vorher;
    const int u = w.brow->brzBreite();
    TRecordingCanvas m;
    m.Font = w.grid->Font();
    ASSERT_GT(u, m.TextWidth("X"));
    // Caption lengths 4, 2 and 4: widths 5u, 3u and 5u.
    EXPECT_EQ(summe, 5 + 13 * u + 3 * w.grid->GridLineWidth());
    std::ifstream in("protokoll.dat");
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    EXPECT_NE(inhalt.str().find("GRC 47:" + std::to_string(5 * u) + ";" + std::to_string(3 * u) + ";" +
                                std::to_string(5 * u) + ";"),
              std::string::npos)
        << inhalt.str();
}

// The clock stands still, so the times the test computes for comparison are the same ones the code
// used, with no second passing between them.
TEST(LogFensterOps, ClockFillsDateAndTimeByTheHeaderSwitches) {
    zvtest::TempDir dir(true);
    Setups().Dirs.DirContest.clear();
    zv::FixedClock uhr;
    uhr.time = {2024, 6, 15, 12, 34, 56, 0};
    zv::setClock(&uhr);
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TdbContest qso(enumContest::eContestQSO, 1, eTreiberSQLite);
    TContestKopf k{};
    // The only switch set in an otherwise zeroed header: the first call may fill the date but must
    // leave the time empty.
    k.DatumAuto = 1;
    kopf.setRec(k);
    Eingabe x;
    TzvEdit* eDatum = x.feld("eDatum", 10);
    TzvEdit* eZeit = x.feld("eZeit", 100);
    auto* lDatum = new TLabel(x.form.get());
    auto* lZeit = new TLabel(x.form.get());

    const std::string heute(ToDates::DateToDateString(ToDates::TodayUTC(), "yyyy-mm-dd"));
    x.ops.alleZeitTimer(kopf, qso, eDatum, eZeit, lDatum, lZeit, false);
    EXPECT_EQ(eDatum->Text(), heute);
    EXPECT_EQ(lDatum->Caption(), heute);
    // The contest record is filled together with the field and the label, so what is stored
    // matches what is shown.
    EXPECT_EQ(qso.getRecQSO().Datum, ToDates::TodayUTC());
    EXPECT_EQ(eZeit->Text(), "");
    // The window's own switch fills the time too.
    x.ops.alleZeitTimer(kopf, qso, eDatum, eZeit, lDatum, lZeit, true);
    const std::string jetzt(ToDates::TimeToTimeString(ToDates::CurrentTimeUTC(), "hh:mm:ss"));
    EXPECT_EQ(eZeit->Text(), jetzt);
    EXPECT_EQ(lZeit->Caption(), jetzt);
    EXPECT_EQ(qso.getRecQSO().Zeit, ToDates::CurrentTimeUTC());
    // The installed clock is a local variable, so it has to be taken out before the test ends. The
    // checks above are all EXPECT, which do not leave the test early.
    zv::setClock(nullptr);
}

TEST(LogFensterOps, ButtonRowsAndListCaptionFollowTheEntryMode) {
    // The table holds just one unrelated entry, so the captions below appear in their German
    // source text. The empty list at the end of the test clears it again.
    zv::texttable::setEntriesForTest({"Nur im Test---;---Test only"});
    Eingabe x;
    auto* oben = new TPanel(x.form.get());
    oben->SetParent(x.form.get());
    auto* unten = new TPanel(x.form.get());
    unten->SetParent(x.form.get());
    auto* s1 = new TSpeedButton(x.form.get());
    s1->SetParent(oben);
    auto* s2 = new TSpeedButton(x.form.get());
    s2->SetParent(unten);
    auto* b2 = new TzvBitBtn(x.form.get());
    b2->SetParent(unten);
    auto* kopf = new TPanel(x.form.get());
    kopf->SetParent(x.form.get());
    auto* titel = new TLabel(x.form.get());
    titel->SetParent(kopf);
    auto* brow = new TzvBrow(x.form.get());

    // True means entry mode: the upper buttons work, the lower ones are off and the heading is
    // dark blue, as the colour value has blue in its highest byte. False swaps the two rows and
    // turns the heading red. The second button panel may be null.
    x.ops.EnableButtonsOben(true, oben, nullptr, unten, kopf, titel, brow, true);
    EXPECT_TRUE(s1->Enabled());
    EXPECT_FALSE(s2->Enabled());
    EXPECT_FALSE(b2->Enabled());
    EXPECT_EQ(kopf->Color(), 0x800000u);
    EXPECT_EQ(titel->Font().Color, clWhite);
    EXPECT_EQ(titel->Caption(), "Contest-Logbuch");
    x.ops.EnableButtonsOben(false, oben, nullptr, unten, kopf, titel, brow, true);
    EXPECT_FALSE(s1->Enabled());
    EXPECT_TRUE(b2->Enabled());
    EXPECT_EQ(kopf->Color(), clRed);
    EXPECT_EQ(titel->Caption(), "Contest-Logbuch (ESC: zurück zur Eingabe)");
    // The call that follows has the same arguments as the one before; only the visibility of the
    // list decides which of the two captions appears.
    brow->Hide();
    x.ops.EnableButtonsOben(false, oben, nullptr, unten, kopf, titel, brow, true);
    EXPECT_EQ(titel->Caption(), "DX-Cluster (ESC: zurück zur Eingabe)");
    zv::texttable::setEntriesForTest({});
}

// The walk goes by tab order and wraps round: from the first field, order 0, to order 1, and from
// the last field, order 2, back to the first.
TEST(LogFensterOps, TabWalkOverTheEntryPanelAndTheModeField) {
    Eingabe x;
    TzvEdit* a = x.feld("eCall", 10);
    x.feld("eRST", 100);
    TzvEdit* c = x.feld("eNr", 200);
    auto* panel2 = new TPanel(x.form.get());
    panel2->SetParent(x.form.get());
    panel2->SetBounds(0, 220, 600, 60);
    // Never used itself; it takes tab order 0 on the second panel, so that the mode field gets 1.
    auto* anderes = new TzvEdit(x.form.get());
    anderes->SetParent(panel2);
    auto* eMode = new TzvEdit(x.form.get());
    eMode->SetParent(panel2);
    x.form->Show();
    QApplication::processEvents();
    // Tab orders on the entry panel 0, 1, 2; the mode field has 1 on its own panel and
    // takes the place of the second entry field.
    x.ops.eCallKeyDownPrim(a, x.form.get(), x.panel, panel2, eMode);
    EXPECT_TRUE(eMode->Focused());
    // Order 2 is the highest on the entry panel, so the focus returns to the call field.
    x.ops.eCallKeyDownPrim(c, x.form.get(), x.panel, panel2, eMode);
    EXPECT_TRUE(a->Focused());
}
