/*
 * Carries out the work behind the contest log windows on the forms, fields and tables handed in:
 * clock fields, colour cues, focus moves, panel states and the log list's column widths. The
 * colour cues find a field's label through its FocusControl and reset the former cue before
 * setting a new one. Column widths are kept unscaled, for contest type 0 in the contest header and
 * otherwise in the setup layout by sort key. GetSpalten scales them for the screen and
 * speicherSpalten takes them back, so both must use the same indices and the same scaling.
 */
#include "browse/contlogwindow_ops.h"

#include "base/dates.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/brow_stringgrid.h"
#include "contest/contestfkt.h"
#include "kit/button.h"
#include "kit/scaling.h"
#include "platform/cp1252.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>

using namespace zv::vcl;

namespace {

zv::vcl::TColor schriftfarbe(const TControl* c) { return c->FontColor(); }
// The font is copied, changed and set as a whole. The early return spares the control a new font
// when nothing changes, which counts because the mouse cues call this very often.
void setzeSchriftfarbe(TControl* c, zv::vcl::TColor f) {
    if (c->FontColor() == f) return;
    TFont font = c->Font();
    font.Color = f;
    c->SetFont(font);
}

// The entry labels of a window: labels naming an entry field, with a tag below 9999.
template <class F>
void eingabeLabels(TForm* T, F tue) {
    // Goes through the components the form owns, not its direct child controls, so labels lying on
    // nested panels are reached as well.
    for (int i = 0; i < T->ComponentCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(T->Components(i)); l && l->FocusControl && l->Tag < 9999) tue(l);
}

TLabel* labelVon(TForm* T, TComponent* feld) {
    TLabel* treffer = nullptr;
    eingabeLabels(T, [&](TLabel* l) {
        // The walk cannot be stopped from inside, so the test on treffer keeps the first match
        // when several labels name the same field. Without a match the result is nullptr.
        if (!treffer && l->FocusControl == feld) treffer = l;
    });
    return treffer;
}

// Menu labels are recognised by a tag that is a multiple of 100 other than 0: 300 counts, 98 and 0
// do not.
bool menueLabel(const TControl* c) { return dynamic_cast<const TLabel*>(c) && c->Tag != 0 && c->Tag % 100 == 0; }

// Giving the focus to a control that cannot take it raises an exception in the VCL, so the methods
// below ask this before each SetFocus.
bool kannFokus(TWinControl* c) { return c && c->CanFocus(); }

TStringGrid* raster(TzvBrow* brow) {
    if (!brow || !brow->BrowStringGridCtrl || brow->getBrowGridTyp() != eGridString_) return nullptr;
    return brow->BrowStringGridCtrl->BrowGridIsam;
}

// The grid the list shows, string or DB grid; its data columns follow its fixed ones
// (the DB grid's indicator).
TStringGrid* rasterInGebrauch(TzvBrow* brow) {
    // A grid counts only if its driver exists and its type is the one in use; otherwise the next
    // kind is tried, and nullptr means there is no grid to work on.
    if (TStringGrid* g = raster(brow)) return g;
    if (!brow || !brow->BrowDBGridCtrl || brow->getBrowGridTyp() != eGridDB_) return nullptr;
    return brow->BrowDBGridCtrl->BrowGridDB;
}

// The stored widths, ten columns for each sort key, as 16-bit values in a byte array.
struct Spaltenfeld {
    // Points into the layout given to feldDerArt and is valid only as long as that object lives.
    std::uint8_t* bytes = nullptr;
    int schluessel = 0; // keys held
};

// Ten widths of two bytes make 20 bytes for a key, so an array of 200 bytes would hold 10 keys.
// Any type not named here falls to the last array; for type 0 speicherSpalten ignores the result
// and uses the contest header.
Spaltenfeld feldDerArt(ToSetupLayout& L, char contesttyp) {
    if (contesttyp == 'W') return {L.spalten.WAGSpalten, static_cast<int>(sizeof L.spalten.WAGSpalten / 20)};
    // The cast is needed where char is signed: the value 255 is held there as -1 and would not
    // equal 255.
    if (static_cast<unsigned char>(contesttyp) == 255)
        return {L.spalten.ClusterWAGSpalten, static_cast<int>(sizeof L.spalten.ClusterWAGSpalten / 20)};
    return {L.spalten.XMASSpalten, static_cast<int>(sizeof L.spalten.XMASSpalten / 20)};
}

// The index counts values, not bytes, and the low byte comes first: index 12 reads bytes 24 and
// 25, and 2C 01 gives 300. Putting the value together from bytes needs neither alignment nor a
// certain byte order of the machine.
std::int16_t liesWert(const std::uint8_t* b, int index) {
    return static_cast<std::int16_t>(b[2 * index] | (b[2 * index + 1] << 8));
}
void schreibeWert(std::uint8_t* b, int index, std::int16_t v) {
    b[2 * index] = static_cast<std::uint8_t>(v & 0xFF);
    b[2 * index + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// A stored design width kept to a sane range.
int breiteOk(int v) { return std::clamp(v, 0, 2000); }

} // namespace

// ---- Time

void TContLogAlleFenster::alleZeitTimer(TdbContest& dbContestKopf, TdbContest& dbContestQSO, TzvEdit* eDatum,
                                        TzvEdit* eZeit, TLabel* lDatum, TLabel* lZeit, bool zeitauto) {
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    // One copy of the record serves both steps below, so the date written first is still in it
    // when the time is stored.
    TContLog q = dbContestQSO.getRecQSO();
    if (kopf.DatumAuto) {
        q.Datum = ToDates::TodayUTC();
        dbContestQSO.setRec(q);
        const std::string t(ToDates::DateToDateString(q.Datum, "yyyy-mm-dd"));
        if (eDatum) eDatum->SetText(t);
        if (lDatum) lDatum->SetCaption(t);
    }
    // The time also runs when the caller asks for it through zeitauto; the date depends on the
    // header alone.
    if (kopf.ZeitAuto || zeitauto) {
        q.Zeit = ToDates::CurrentTimeUTC();
        dbContestQSO.setRec(q);
        const std::string t(ToDates::TimeToTimeString(q.Zeit, "hh:mm:ss"));
        if (eZeit) eZeit->SetText(t);
        if (lZeit) lZeit->SetCaption(t);
    }
}

// ---- Colour cues

void TContLogAlleFenster::Reseteffekte(TForm* T) {
    if (!T) return;
    TWinControl* aktiv = T->ActiveControl();
    eingabeLabels(T, [&](TLabel* l) {
        // The label of the field holding the focus keeps its colour, so moving the mouse about
        // does not wipe out its red.
        if (l->FocusControl == aktiv) return;
        const zv::vcl::TColor f = schriftfarbe(l);
        // Only the two cue colours fall back to teal. A label with any other colour was not marked
        // by these methods and is left alone.
        if (f == clMaroon || f == clRed) setzeSchriftfarbe(l, clTeal);
    });
}

void TContLogAlleFenster::SetRedAktControl(TForm* T, TComponent* sender) {
    if (!T) return;
    // The reset has to come first: it would otherwise turn the new red back to teal whenever the
    // sender does not hold the focus yet.
    Reseteffekte(T);
    if (TLabel* l = labelVon(T, sender)) setzeSchriftfarbe(l, clRed);
}

void TContLogAlleFenster::SetMaroonMouseControl(TForm* T, TComponent* sender) {
    if (!T) return;
    Reseteffekte(T);
    // The field with the focus stays red; maroon is only for the fields the mouse passes over.
    if (sender == T->ActiveControl()) return;
    if (TLabel* l = labelVon(T, sender)) setzeSchriftfarbe(l, clMaroon);
}

void TContLogAlleFenster::SetMaroonMouseLabel(TForm* T, TComponent* sender) {
    if (!T) return;
    Reseteffekte(T);
    // Here the sender is the label itself and not its field, so it needs no search and its tag is
    // not looked at.
    if (auto* l = dynamic_cast<TLabel*>(sender); l && l->FocusControl != T->ActiveControl())
        setzeSchriftfarbe(l, clMaroon);
}

void TContLogAlleFenster::MenueBeendenMouseMove(TComponent* sender, TForm* F) {
    auto* l = dynamic_cast<TLabel*>(sender);
    // The label under the mouse stands out by becoming opaque, except the one with tag 98.
    if (l && l->Tag != 98) l->SetTransparent(false);
    if (!F) return;
    for (int i = 0; i < F->ControlCount(); ++i) {
        TControl* c = F->Controls(i);
        // Only labels lying directly on F are reset, since Controls does not reach into panels.
        // The label under the mouse is left out, or it would lose what it has just been given.
        if (c == sender || !menueLabel(c)) continue;
        auto* m = static_cast<TLabel*>(c);
        if (!m->Transparent()) m->SetTransparent(true);
    }
}

// ---- Keys and focus

void TContLogAlleFenster::btnDefaultClick(TForm* T) {
    if (!T) return;
    TWinControl* a = T->ActiveControl();
    if (!a || !a->OnKeyDown) return;
    // Enter is passed on to entry fields and list boxes only; with any other control active
    // nothing happens.
    if (!dynamic_cast<TzvEdit*>(a) && !dynamic_cast<TListBox*>(a)) return;
    // A variable of its own, because the handler takes the key by reference and may change it.
    // Such a change is dropped.
    std::uint16_t key = 13;
    a->OnKeyDown(a, key, {});
}

void TContLogAlleFenster::CallKeyPress(TForm* T, TzvEdit* Sender, char& Key) {
    if (!Sender) return;
    // Byte D8 is the letter Ø in code page 1252. Both the field and the general setting must allow
    // the exchange.
    if (Key == '0' && Sender->MitNull && Setups().getWeitere()->MitNull) Key = '\xD8';
    if (Key == '#' && Sender->Name() == "eCall") {
        std::string t = Sender->Text();
        // The search runs on the upper-case text, so "/p" and "/P" both count as present: "CALL"
        // becomes "CALL/p", and a second # adds nothing.
        if (zv::cp1252::upper(t).find("/P") == std::string::npos) Sender->SetText(t + "/p");
        Sender->SetSelStart(static_cast<int>(Sender->Text().size()));
        // The # itself must not land in the field. It goes back as Enter, and the active control's
        // key handler is run for Enter as well.
        Key = '\r';
        btnDefaultClick(T);
    }
}

// Moves the focus to the next entry field by tab order and from the last back to the first. With
// the orders 0, 2 and 5, a sender at 2 leads to 5 and a sender at 5 leads to 0. The set sorts the
// numbers, so the order of the components in the form does not matter.
void TContLogAlleFenster::eCallKeyDownPrim(TComponent* Sender, TForm* F, TPanel* paneleingabe, TPanel* panel2,
                                           TzvEdit* eMode) {
    if (!F || !paneleingabe) return;
    std::set<int> ordnung;
    for (int i = 0; i < F->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TzvEdit*>(F->Components(i));
            e && kannFokus(e) && e->Parent() == paneleingabe && e->TabStop())
            ordnung.insert(e->TabOrder());
    // eMode may lie on another panel. Tab orders count within each parent, so its number can equal
    // that of a field on paneleingabe; the set then holds it once, and eMode is tried first below.
    const bool modeDraussen = eMode && kannFokus(eMode) && eMode->Parent() != paneleingabe;
    if (modeDraussen) ordnung.insert(eMode->TabOrder());
    if (ordnung.empty()) return;
    auto* s = dynamic_cast<TWinControl*>(Sender);
    int ziel = -1;
    if (s && ordnung.count(s->TabOrder())) {
        auto it = std::next(ordnung.find(s->TabOrder()));
        ziel = it == ordnung.end() ? *ordnung.begin() : *it;
    } else if (s && s->Parent() == panel2) {
        // Coming from a control on panel2, the round starts at its first field. From anywhere else
        // ziel stays -1 and the focus does not move.
        ziel = *ordnung.begin();
    }
    if (ziel < 0) return;
    if (modeDraussen && eMode->TabOrder() == ziel) {
        eMode->SetFocus();
        return;
    }
    for (int i = 0; i < F->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TzvEdit*>(F->Components(i));
            e && e->Parent() == paneleingabe && e->TabOrder() == ziel && kannFokus(e)) {
            e->SetFocus();
            return;
        }
}

bool TContLogAlleFenster::NaechstesEingabeFeld(TForm*, TComponent* sender, TzvEdit* eRSTr4, TzvEdit* eRSTr3,
                                               TzvEdit* eRSTr2, TzvEdit* eRSTr1, bool swlmode, TzvEdit* eqth,
                                               TzvEdit* ezeit, TzvEdit* edatum) {
    // True is returned only when the focus has really moved, so the caller can tell whether it
    // still has to find a field itself.
    auto gehe = [](TzvEdit* z) {
        if (!kannFokus(z)) return false;
        z->SetFocus();
        return true;
    };
    const bool qthSichtbar = eqth && eqth->Visible();
    if (!qthSichtbar) {
        // Without a visible QTH field the last report field in use leads to the time: the fourth,
        // the third when the fourth is hidden, the second when the third is hidden, and in swlmode
        // the first. Each field is also tested for nullptr, as an empty sender would otherwise
        // equal a field that was not given.
        const bool zurZeit = (!swlmode && sender == eRSTr4 && eRSTr4) ||
                             (!swlmode && sender == eRSTr3 && eRSTr3 && eRSTr4 && !eRSTr4->Visible()) ||
                             (!swlmode && sender == eRSTr2 && eRSTr2 && eRSTr3 && !eRSTr3->Visible()) ||
                             (swlmode && sender == eRSTr1 && eRSTr1);
        if (zurZeit) return gehe(ezeit);
    } else if (sender == eqth) {
        return gehe(ezeit);
    }
    if (sender == ezeit && ezeit) return gehe(edatum);
    return false;
}

// ---- Panels and toggles

void TContLogAlleFenster::EnableButtonsOben(bool en, TPanel* panelButtonsObena, TPanel* panelButtonsObenb,
                                            TPanel* panelButtonsUnten, TPanel* panelBrowCaption,
                                            TLabel* lBrowCaption, TzvBrow* brow, bool mitDXCluster) {
    // en stands for entry being active: the speed buttons at the top are usable then and the
    // buttons at the bottom are not. With en false, while the list has the focus of attention, it
    // is the other way round and the caption bar turns red.
    for (TPanel* p : {panelButtonsObena, panelButtonsObenb}) {
        if (!p) continue;
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(p->Controls(i))) b->SetEnabled(en);
    }
    if (panelButtonsUnten)
        for (int i = 0; i < panelButtonsUnten->ControlCount(); ++i) {
            TControl* c = panelButtonsUnten->Controls(i);
            if (dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TzvBitBtn*>(c)) c->SetEnabled(!en);
        }
    if (panelBrowCaption) {
        // Switched off first, since a panel that follows its parent's colour would not keep its
        // own.
        panelBrowCaption->SetParentColor(false);
        // Colour values hold blue in the high byte, so 0x800000 is a dark blue.
        panelBrowCaption->SetColor(en ? 0x800000 : clRed);
    }
    if (!lBrowCaption) return;
    setzeSchriftfarbe(lBrowCaption, clWhite);
    // A visible list decides for the logbook caption, even with mitDXCluster set. If neither case
    // applies, the old text stays.
    if (brow && brow->Visible()) {
        lBrowCaption->SetCaption(en ? SprachText(TextUebersetzen("Contest-Logbuch"), "Contest-logbook")
                                    : SprachText(TextUebersetzen("Contest-Logbuch (ESC: zurück zur Eingabe)"),
                                                 "Contest-logbook (ESC: return to entry)"));
    } else if (mitDXCluster) {
        lBrowCaption->SetCaption(TextUebersetzen(en ? "DX-Cluster" : "DX-Cluster (ESC: zurück zur Eingabe)"));
    }
}

void TContLogAlleFenster::lQSLsClick(char& aktqsls, TLabel* lqsls) {
    const char c = static_cast<char>(zv::cp1252::upper(static_cast<unsigned char>(aktqsls)));
    // J, S and Y in either case count as yes and turn to N. Anything else, an unset value
    // included, turns to Y, so after a click the value is one of N and Y.
    aktqsls = (c == 'J' || c == 'S' || c == 'Y') ? 'N' : 'Y';
    if (lqsls) lqsls->SetCaption(TextUebersetzen(aktqsls == 'N' ? "&QSL senden: nein" : "&QSL senden: ja"));
}

void TContLogAlleFenster::NameqthChangeVis(TLabel* leFreq, TLabel* leName, TLabel* leQTH, TzvEdit* eFreq,
                                           TzvEdit* eName, TzvEdit* eQTH, TLabel* lCallName) {
    if (!eQTH) return;
    // The QTH field alone tells the present state. The others are set to its new state and not
    // toggled one by one, so they cannot drift apart; lCallName shows exactly when they are
    // hidden.
    const bool sichtbar = !eQTH->Visible();
    eQTH->SetVisible(sichtbar);
    for (TControl* c : std::initializer_list<TControl*>{leName, eName, leQTH, leFreq, eFreq})
        if (c) c->SetVisible(sichtbar);
    if (lCallName) lCallName->SetVisible(!sichtbar);
}

// Stretches a window sideways only; tops and heights stay. With a factor of 1.25 a field at 40
// with width 100 goes to 50 with width 125, while buttons, images and labels just move. The factor
// applies to the present places, so a second call stretches again.
void TContLogAlleFenster::setzeumaufgross(TWinControl* c, double faktor) {
    if (!c) return;
    auto mal = [faktor](int v) { return static_cast<int>(std::nearbyint(v * faktor)); };
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        // This box is left out together with everything inside it.
        if (dynamic_cast<TScrollBox*>(k) && k->Name() == "ScrollBoxMulties") continue;
        const bool breit = dynamic_cast<TzvEdit*>(k) || dynamic_cast<TGroupBox*>(k) || dynamic_cast<TPanel*>(k) ||
                           dynamic_cast<TScrollBox*>(k);
        const bool nurLinks = dynamic_cast<TzvBitBtn*>(k) || dynamic_cast<TImage*>(k) || dynamic_cast<TLabel*>(k);
        if (breit) k->SetBounds(mal(k->Left()), k->Top(), mal(k->Width()), k->Height());
        else if (nurLinks) k->SetLeft(mal(k->Left()));
        // A child's place is relative to its parent, so the contents of a container need the same
        // factor applied on their own.
        if (dynamic_cast<TGroupBox*>(k) || dynamic_cast<TPanel*>(k) || dynamic_cast<TScrollBox*>(k))
            setzeumaufgross(static_cast<TWinControl*>(k), faktor);
    }
}

// ---- Windows

void TContLogAlleFenster::ShowKorrekturWindow(TForm* T, TdbContest& dbContestKopf) {
    if (!T) return;
    // A remembered width of 0 means the window has not been closed through here yet, and it opens
    // with its own place and size.
    if (alle_.poskorrwidth > 0) T->SetBounds(alle_.poskorrx, alle_.poskorry, alle_.poskorrwidth, alle_.poskorrheight);
    T->ShowModal();
    alle_.poskorrx = T->Left();
    alle_.poskorry = T->Top();
    alle_.poskorrwidth = T->Width();
    alle_.poskorrheight = T->Height();
    dbContestKopf.reload_(true, true, false);
}

// Lets only unaccented letters, digits, blank, plus, minus and underscore through, so no path
// separator, dot or colon gets into the file name: "Test 1/2: A" gives "Test 12 A.TXT". Names
// differing only in dropped characters share one file, and a name with nothing left gives ".TXT".
std::string TContLogAlleFenster::NotizDatei(const std::string& contestname) {
    std::string n;
    for (char c : contestname) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == '+' || c == '-' || c == '_';
        if (ok) n += c;
    }
    return n + ".TXT";
}

bool TContLogAlleFenster::btnNotizClick(TdbContest& dbContestKopf, TdbContest& dbContestQSO) {
    bool antwort = false;
    // An empty call means there is no current contact, so the last one is fetched first. The
    // answer true tells the caller that the table was moved.
    if (dbContestQSO.Call().empty()) {
        dbContestQSO.Letzte(13, eDBLimit1);
        antwort = true;
    }
    const std::string datei = NotizDatei(dbContestKopf.getRecKopf().Name.str());
    TContestFkt::ZeigeContestNotiz(datei, dbContestKopf, dbContestQSO);
    dbContestKopf.reload_(true, true, false);
    return antwort;
}

void TContLogAlleFenster::btnHilfeClick(int) {
    if (HelpHook()) HelpHook()(0);
}

// ---- Log list

void TContLogAlleFenster::InitBrowLayout(TzvBrow* brow, int, TdbContest* dbContestQSO, TzvForm* SkalForm) {
    if (!brow || !dbContestQSO) return;
    TKeyStr unten{}, oben{};
    // Only ISAM tables get key limits, built from the link numbers 1 and 999999999. For other
    // tables both limits stay empty.
    if (dbContestQSO->getTreiberTyp() == eTreiberIsam) {
        auto setze = [](TKeyStr& k, const std::string& s) {
            // The key carries its length beside the bytes, so no terminator is copied, and a
            // longer text is cut at kMax to stay within the buffer.
            k.laenge = static_cast<std::int32_t>(std::min<std::size_t>(s.size(), TKeyStr::kMax));
            std::memcpy(k.s, s.data(), static_cast<std::size_t>(k.laenge));
        };
        setze(unten, ToStrings::link2KeyStr(1, true));
        setze(oben, ToStrings::link2KeyStr(999999999, true));
    }
    brow->InitBrowser(47, dbContestQSO, 1, nullptr, false, unten, oben, SkalForm, eBrowListeInfo, false);
    // The grids are taken out of the tab order, so the Tab key stays with the other controls.
    // Either driver may be absent.
    if (TStringGrid* g = brow->BrowStringGridCtrl ? brow->BrowStringGridCtrl->BrowGridIsam : nullptr)
        g->SetTabStop(false);
    if (TStringGrid* g = brow->BrowDBGridCtrl ? brow->BrowDBGridCtrl->BrowGridDB : nullptr) g->SetTabStop(false);
    brow->NurZeilen();
    const zv::vcl::TColor farbe = Setups().getLayout()->HGColor_gc;
    for (TPanel* p : std::initializer_list<TPanel*>{brow->CaptionPanel, brow->FooterPanel})
        if (p) {
            p->SetParentColor(false);
            p->SetColor(farbe);
        }
    brow->OhneDrag = true;
    brow->SetAlign(TAlign::alClient);
}

void TContLogAlleFenster::speicherSpalten(TzvBrow* brow, char contesttyp, TdbContest& dbContestKopf,
                                          bool formskaliert) {
    TStringGrid* g = rasterInGebrauch(brow);
    if (!g) return;
    // Works on a copy of the layout, into which feld points; nothing takes effect until setLayout
    // gets the whole copy at the end. The contest header is handled the same way through kopf.
    ToSetupLayout L = *Setups().getLayout();
    TContestKopf kopf{};
    const bool kopfArt = contesttyp == 0;
    if (kopfArt) kopf = dbContestKopf.getRecKopf();
    const Spaltenfeld feld = feldDerArt(L, contesttyp);
    const int key = brow->GetCurrentKeyNr();
    const int n = g->ColCount() - g->FixedCols();
    const double scale = brow->FScale > 0 ? brow->FScale : 1.0;
    char* kopfSpalten = reinterpret_cast<char*>(&kopf) + offsetof(TContestKopf, KopfSpalten_);
    for (int i = 1; i <= n; ++i) {
        // Only columns and keys the arrays hold: anything beyond would land on another
        // key's widths or outside the settings.
        const bool imKopf = kopfArt && i <= 20;
        const bool imFeld = !kopfArt && i <= 10 && key >= 1 && key <= feld.schluessel;
        if (!imKopf && !imFeld) continue;
        std::int16_t alt = 0;
        // The record is packed: values are copied in and out, never used through a reference.
        if (imKopf) std::memcpy(&alt, kopfSpalten + 2 * (i - 1), 2);
        else alt = liesWert(feld.bytes, (key - 1) * 10 + (i - 1));
        const int breite = g->ColWidths(g->FixedCols() + i - 1);
        // The list's own scale is taken out first and the form's scaling after it: 150 pixels at a
        // list scale of 1.5 enter Screen2Wertalt as 100. The result is limited to 0 to 2000, which
        // also fits the 16-bit store.
        auto wert = static_cast<std::int16_t>(
            breiteOk(ToWinskal::Screen2Wertalt(formskaliert, static_cast<int>(std::nearbyint(breite / scale)))));
        // A width still as it was handed out keeps its stored value: the way back through
        // the scaling must not move it a pixel at each opening.
        if (alt > 0 &&
            static_cast<int>(std::nearbyint(ToWinskal::Wert2Screenalt(formskaliert, breiteOk(alt)) * scale)) == breite)
            wert = alt;
        if (imKopf) std::memcpy(kopfSpalten + 2 * (i - 1), &wert, 2);
        else schreibeWert(feld.bytes, (key - 1) * 10 + (i - 1), wert);
    }
    if (!kopfArt) {
        Setups().setLayout(L);
        return;
    }
    // The list's layout asks for this on every sort-mapping call: the header is written
    // only when a width changed.
    const TContestKopf vorher = dbContestKopf.getRecKopf();
    if (std::memcmp(reinterpret_cast<const char*>(&vorher) + offsetof(TContestKopf, KopfSpalten_),
                    reinterpret_cast<const char*>(&kopf) + offsetof(TContestKopf, KopfSpalten_),
                    sizeof(vorher.KopfSpalten_)) == 0)
        return;
    dbContestKopf.setRec(kopf);
    dbContestKopf.ChangeKopf();
}

// The way out of the store, with the steps of speicherSpalten in reverse order: limit, form
// scaling, list scale. Columns count from 1, and a column or key the store does not hold gives 0,
// as does a width never stored.
int TContLogAlleFenster::GetSpalten(std::uint8_t i, TzvBrow* brow, char contesttyp, TdbContest& dbContestKopf,
                                    bool formskaliert) {
    if (!brow || i < 1) return 0;
    int wert = 0;
    if (contesttyp == 0) {
        if (i > 20) return 0;
        const TContestKopf kopf = dbContestKopf.getRecKopf();
        std::int16_t v = 0;
        std::memcpy(&v, reinterpret_cast<const char*>(&kopf) + offsetof(TContestKopf, KopfSpalten_) + 2 * (i - 1), 2);
        wert = v;
    } else {
        ToSetupLayout& L = *Setups().getLayout();
        const Spaltenfeld feld = feldDerArt(L, contesttyp);
        const int key = brow->GetCurrentKeyNr();
        if (i > 10 || key < 1 || key > feld.schluessel) return 0;
        wert = liesWert(feld.bytes, (key - 1) * 10 + (i - 1));
    }
    const double scale = brow->FScale > 0 ? brow->FScale : 1.0;
    return static_cast<int>(std::nearbyint(ToWinskal::Wert2Screenalt(formskaliert, breiteOk(wert)) * scale));
}

// Goes through the titles of lwHeader, gives each column its width again and returns the total
// with five pixels and the grid lines. Without a grid nothing is set, but the total is still
// worked out from the titles or the host's widths.
int TContLogAlleFenster::GridResetColwidths(TzvBrow* owner) {
    if (!owner) return 0;
    // The grid in use (the DB grid's data columns follow its indicator); the unit is the
    // list's character width.
    TStringGrid* g = rasterInGebrauch(owner);
    const int einheit = owner->brzBreite();
    const int linie = g ? g->GridLineWidth() : 1;
    const int gridbreite = g ? g->Width() : 0;
    // The record of widths has 60 rows with indices 0 to 59, so the key number is held within
    // them.
    const unsigned key = std::min<unsigned>(owner->GetCurrentKeyNr(), 59);
    int summe = 5;
    std::string spur = "GRC " + std::to_string(owner->BrowID) + ":";
    std::size_t start = 0;
    // Allowing start to equal the size gives a header closed by a separator one more, empty
    // caption: with "Call;" the widths are 5 units and 1 unit. The test on ColCount below keeps a
    // caption without a column from setting a width.
    for (int index = 0; start <= owner->lwHeader.size() && !owner->lwHeader.empty(); ++index) {
        const std::size_t ende = owner->lwHeader.find(';', start);
        const std::string caption = owner->lwHeader.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
        int breite = einheit * (static_cast<int>(caption.size()) + 1);
        if (!owner->OnBrowColWidths || owner->brLayout != ebrLayoutLang) {
            if (owner->brLayout == ebrLayoutLang && index < 51) {
                const int gemerkt = owner->RegArr.Spalten[key][static_cast<std::size_t>(index)];
                // 0 means nothing was recorded, and a width as large as the grid is passed over.
                // The comparison uses the recorded value, and the list's scale is applied only
                // afterwards.
                if (gemerkt > 0 && gemerkt < gridbreite)
                    breite = static_cast<int>(std::nearbyint(gemerkt * owner->FScale));
            }
        } else if (const int h = owner->OnBrowColWidths(index + 1); h != 0) {
            // The host's width is taken as it is, without the list's scale. An answer of 0 leaves
            // the width drawn from the caption.
            breite = h;
        }
        if (g && g->FixedCols() + index < g->ColCount()) g->SetColWidths(g->FixedCols() + index, breite);
        summe += breite + linie;
        spur += std::to_string(breite) + ";";
        if (ende == std::string::npos) break;
        start = ende + 1;
    }
    SchreibeProtokoll(spur);
    return summe;
}
