// The entry of the log window bound to the engine: what is typed goes into the engine's
// entry model, and what the engine answers (texts, visibility, colours, the focus, the
// labels and the multiplier box) is shown in the widgets. The sixteen entry fields share
// one key handler, which makes Enter move to the next field, and one exit handler, which
// runs the engine's field-exit processing (checks, and the store after the last field).
// Band and mode switches go through the engine and relabel the score box.
#include "app/contestlogstd.h"

#include "base/strings.h"

#include <algorithm>
#include <array>

using namespace zv::vcl;

namespace {

// 0xRRGGBB of the model as the layer's 0x00BBGGRR.
TColor alsFarbe(TFarbe f) { return ((f & 0xFF) << 16) | (f & 0xFF00) | ((f >> 16) & 0xFF); }

// The labels whose visibility the engine decides; the others keep the set-up's.
bool sichtbarkeitVomModell(std::string_view name) {
    static constexpr std::array<std::string_view, 13> namen = {
        "lRSTs1",      "lRSTr1", "lRSTs2", "lRSTr2",   "lDatum",    "lZeit",   "lcallname",
        "lqsopartner", "lebeam", "lbeam",  "Label20", "lePunkte_", "lPunkte_",
    };
    return std::find(namen.begin(), namen.end(), name) != namen.end();
}

bool bandName(std::string_view name) {
    for (std::string_view stamm : {"lQSO", "lMulti", "lmulti", "lPunkte"})
        if (name.size() == stamm.size() + 1 && name.substr(0, stamm.size()) == stamm && name.back() >= '1' &&
            name.back() <= '7')
            return true;
    return false;
}

void setzeSchriftfarbe(TControl* c, TColor farbe) {
    if (c->FontColor() == farbe) return;
    TFont f = c->Font();
    f.Color = farbe;
    c->SetFont(f);
}

} // namespace

TzvEdit* TContestLogStd::FeldEdit(TFeld f) const {
    switch (f) {
    case TFeld::eCall: return eCall;
    case TFeld::eCall2: return eCall2;
    case TFeld::eDatum: return eDatum;
    case TFeld::ezeit: return ezeit;
    case TFeld::eName: return eName;
    case TFeld::eQTH: return eQTH;
    case TFeld::eFreq: return eFreq;
    case TFeld::emode: return emode;
    case TFeld::eRSTs1: return eRSTs1;
    case TFeld::eRSTs2: return eRSTs2;
    case TFeld::eRSTs3: return eRSTs3;
    case TFeld::eRSTs4: return eRSTs4;
    case TFeld::eRSTr1: return eRSTr1;
    case TFeld::eRSTr2: return eRSTr2;
    case TFeld::eRSTr3: return eRSTr3;
    case TFeld::eRSTr4: return eRSTr4;
    }
    return eCall;
}

std::optional<TFeld> TContestLogStd::FeldVon(const TComponent* c) const {
    for (std::size_t i = 0; i < kAnzahlFelder; ++i)
        if (FeldEdit(static_cast<TFeld>(i)) == c) return static_cast<TFeld>(i);
    return std::nullopt;
}

void TContestLogStd::BindeFelder() {
    const TLogEingabeModell vorgabe;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld f = static_cast<TFeld>(i);
        TzvEdit* e = FeldEdit(f);
        e->SetMaxLength(static_cast<int>(vorgabe.feld(f).maxLen));
        e->OnChange = [this, f](TComponent*) {
            if (bindet_ || !ctrl || !ctrl->dbContestQSO) return;
            std::string t;
            FeldEdit(f)->GetValue(t);
            ctrl->TippeText(f, t);
            ZeigeModell();
        };
        e->OnKeyDown = [this](TComponent* s, std::uint16_t& key, TShiftState sh) { eCallKeyDown(s, key, sh); };
        e->OnExit = [this](TComponent* s) { eCallExit(s); };
        e->OnEnter = [this, f](TComponent*) {
            if (!bindet_ && !exitSperre_ && ctrl) ctrl->modell.fokus = f;
        };
    }
    emode->SetPictureMask("");
}

// ---- the model shown ----------------------------------------------------------------------

void TContestLogStd::ZeigeModell() {
    if (!ctrl) return;
    const bool warGebunden = bindet_;
    bindet_ = true;
    TLogEingabeModell& m = ctrl->modell;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld f = static_cast<TFeld>(i);
        const TEingabeFeld& d = m.feld(f);
        TzvEdit* e = FeldEdit(f);
        if (e->Visible() != d.visible) {
            e->SetVisible(d.visible);
            // The digital-mode field stands on the mode label's place: it covers the label.
            if (e == emode && d.visible) e->BringToFront();
        }
        if (e->Enabled() != d.enabled) e->SetEnabled(d.enabled);
        std::string jetzt;
        e->GetValue(jetzt);
        if (jetzt != d.text) {
            // The caret stays where the typing left it.
            const int pos = e->SelStart();
            e->SetValue(d.text);
            e->SetSelStart(std::min(pos, static_cast<int>(d.text.size())));
        }
        setzeSchriftfarbe(e, alsFarbe(d.fontColor));
    }
    for (const auto& [name, lm] : m.labels) {
        TLabel* l = LabelNamens(name);
        if (!l) continue;
        // The band names of the side table are the set-up's.
        if (!bandName(name) && l->Caption() != lm.caption) l->SetCaption(lm.caption);
        setzeSchriftfarbe(l, alsFarbe(lm.fontColor));
        if (sichtbarkeitVomModell(name) && l->Visible() != lm.visible) l->SetVisible(lm.visible);
    }
    for (const bool band : {true, false}) {
        TListBox* l = band ? listband : listmode;
        const bool zeigen = (band ? m.listband : m.listmode).visible;
        if (l->Visible() == zeigen) continue;
        if (zeigen) ZeigeListe(band);
        else l->SetVisible(false);
    }
    if (m.stripSchreibvorgaenge != stripStand_) ZeigeStrip();
    // The frequency-scan switch stands right of the frequency field and shows with it.
    if (imgfreqscan->Visible() != eFreq->Visible()) imgfreqscan->SetVisible(eFreq->Visible());
    if (eFreq->Visible())
        imgfreqscan->SetBounds(eFreq->Left() + eFreq->Width() + s(2),
                               eFreq->Top() + (eFreq->Height() - imgfreqscan->Height()) / 2, imgfreqscan->Width(),
                               imgfreqscan->Height());
    bindet_ = warGebunden;
}

void TContestLogStd::ZeigeStrip() {
    stripStand_ = ctrl->modell.stripSchreibvorgaenge;
    if (stripGezeigt_.size() != multiLabels.size()) stripGezeigt_.assign(multiLabels.size(), TStripLabel{});
    for (std::size_t i = 0; i < multiLabels.size(); ++i) {
        const TStripLabel& d = ctrl->modell.strip[i];
        TStripLabel& alt = stripGezeigt_[i];
        TLabel* l = multiLabels[i];
        if (alt.caption != d.caption) l->SetCaption(d.caption);
        if (alt.fontColor != d.fontColor || alt.bold != d.bold || alt.underline != d.underline) {
            TFont f = l->Font();
            f.Color = alsFarbe(d.fontColor);
            f.Style.bold = d.bold;
            f.Style.underline = d.underline;
            l->SetFont(f);
        }
        if (alt.transparent != d.transparent || alt.backColor != d.backColor) {
            l->SetTransparent(d.transparent);
            if (!d.transparent) l->SetColor(alsFarbe(d.backColor));
            else l->SetParentColor(true);
        }
        alt = d;
    }
}

// ---- keys and exits of the entry fields -----------------------------------------------------

TzvEdit* TContestLogStd::EnterZiel(TzvEdit* q) {
    const bool swl = ctrl->ContestRec.SWLMode;
    auto kann = [](TzvEdit* e) { return e->CanFocus(); };
    // Fixed jumps.
    if (!eQTH->Visible()) {
        if (q == eRSTr4 && !swl && kann(ezeit)) return ezeit;
        if (q == eRSTr3 && !swl && !eRSTr4->Visible() && kann(ezeit)) return ezeit;
        if (q == eRSTr2 && !swl && !eRSTr3->Visible() && kann(ezeit)) return ezeit;
        if (q == eRSTr1 && swl && kann(ezeit)) return ezeit;
    } else if (q == eQTH && kann(ezeit)) {
        return ezeit;
    }
    if (q == ezeit && kann(eDatum)) return eDatum;

    // The next field in tab order among the focusable fields of the entry panel (and
    // emode where it lies on another panel).
    std::vector<std::pair<int, TzvEdit*>> kandidaten;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld f = static_cast<TFeld>(i);
        TzvEdit* e = FeldEdit(f);
        const bool aufPanel = e->Parent() == panelEingabe;
        if (!kann(e)) continue;
        if ((aufPanel && e->TabStop()) || (e == emode && !aufPanel))
            kandidaten.emplace_back(ctrl->modell.feld(f).tabOrder, e);
    }
    if (kandidaten.empty()) return nullptr;
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto hier = std::find_if(kandidaten.begin(), kandidaten.end(), [q](const auto& k) { return k.second == q; });
    int ziel;
    if (hier != kandidaten.end()) {
        const auto weiter = std::find_if(hier, kandidaten.end(), [&](const auto& k) { return k.first > hier->first; });
        ziel = weiter == kandidaten.end() ? kandidaten.front().first : weiter->first;
    } else if (q->Parent() == Panel2) {
        ziel = kandidaten.front().first;
    } else {
        return nullptr;
    }
    if (emode->Parent() != panelEingabe && kann(emode) && ctrl->modell.feld(TFeld::emode).tabOrder == ziel) return emode;
    for (const auto& [tab, e] : kandidaten)
        if (tab == ziel && e->Parent() == panelEingabe) return e;
    return nullptr;
}

std::vector<TWinControl*> TContestLogStd::TabReihe() const {
    // Every entry field that can take the focus, wherever the mask placed it (time and date
    // stand on a panel of their own in a contest without multipliers), in the entry's tab
    // order.
    std::vector<std::pair<int, TWinControl*>> felder;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld f = static_cast<TFeld>(i);
        TzvEdit* e = FeldEdit(f);
        if (e->CanFocus() && e->TabStop()) felder.emplace_back(ctrl->modell.feld(f).tabOrder, e);
    }
    std::stable_sort(felder.begin(), felder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TWinControl*> reihe;
    for (const auto& [tab, e] : felder) reihe.push_back(e);
    for (TzvBitBtn* b : {btnSpeicherna, btnSpeichernb})
        if (b->CanFocus()) {
            reihe.push_back(b);
            break;
        }
    return reihe;
}

bool TContestLogStd::TabWeiter(TWinControl* von, bool vor) {
    if (!ctrl) return false;
    const std::vector<TWinControl*> reihe = TabReihe();
    const auto hier = std::find(reihe.begin(), reihe.end(), von);
    if (hier == reihe.end()) return false;
    const auto n = static_cast<std::ptrdiff_t>(reihe.size());
    const std::ptrdiff_t i = ((hier - reihe.begin()) + (vor ? 1 : n - 1)) % n;
    TWinControl* ziel = reihe[static_cast<std::size_t>(i)];
    if (ziel != von) ziel->SetFocus();
    // The field reached holds its text selected, as Tab leaves it on the desktop.
    if (auto* e = dynamic_cast<TzvEdit*>(ziel); e && e->Focused()) e->SelectAll();
    return true;
}

void TContestLogStd::eCallKeyDown(TComponent* Sender, std::uint16_t& Key, TShiftState Shift) {
    if (!ctrl || !ctrl->dbContestQSO) return;
    const std::optional<TFeld> f = FeldVon(Sender);
    if (!f) return;
    ctrl->GetLastCommand = 0;
    // Tab walks the entry's fields and the save button, and nothing else of the window.
    if (Key == 9 && !Shift.ctrl && !Shift.alt) {
        if (TabWeiter(FeldEdit(*f), !Shift.shift)) Key = 0;
        return;
    }
    if (Key != 13) return;
    ctrl->GetLastCommand = 1;
    Key = 0;
    TzvEdit* quelle = FeldEdit(*f);
    TzvEdit* ziel = EnterZiel(quelle);
    if (!ziel || ziel == quelle) {
        // The focus stays: the field's exit processing runs in place, so the Enter is
        // not left pending for a later exit.
        laufeExit(*f, f);
        ctrl->GetLastCommand = 0;
        return;
    }
    exitLief_ = false;
    ziel->SetFocus();
    // A window without the input focus changes no focus and sends no exit: the exit
    // processing runs here as it would have.
    if (!exitLief_) laufeExit(*f, FeldVon(ziel));
    // The field reached by Enter holds its whole text selected, so what is typed replaces
    // a filled-in value (a full report field would otherwise take no key at all).
    if (ziel->Focused()) ziel->SelectAll();
}

void TContestLogStd::eCallExit(TComponent* Sender) {
    exitLief_ = true;
    if (exitSperre_ || bindet_ || !ctrl || !InitContLogPrimok) return;
    const std::optional<TFeld> f = FeldVon(Sender);
    if (!f) return;
    // The field taking the focus is already the focused one.
    std::optional<TFeld> neu;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        const TFeld g = static_cast<TFeld>(i);
        if (g != *f && FeldEdit(g)->Focused()) neu = g;
    }
    laufeExit(*f, neu);
}

void TContestLogStd::laufeExit(TFeld f, std::optional<TFeld> neu) {
    if (!ctrl || !ctrl->dbContestQSO) return;
    ctrl->modell.fokus = neu;
    ctrl->eCallExit(f);
    ZeigeModell();
    // The engine moved the focus (a reset after a store, a refused call, a text to mend).
    if (ctrl->modell.fokus && ctrl->modell.fokus != neu) FokusInFeld(*ctrl->modell.fokus);
}

void TContestLogStd::FokusInFeld(TFeld f) {
    TzvEdit* e = FeldEdit(f);
    if (!e->CanFocus()) return;
    exitSperre_ = true;
    e->SetFocus();
    exitSperre_ = false;
    // The cursor on the whole text: what is typed replaces it.
    e->SelectAll();
}

// ---- band and mode ----------------------------------------------------------------------

void TContestLogStd::WechsleBand(char band) {
    if (!ctrl || !ctrl->dbContestQSO) return;
    ctrl->WechsleBand(band, false);
    ctrl->lastfreq = 0;
    // Captions and values of the score box for the new band.
    ctrl->AktualisiereMultiesUndPunkteImEditor(false);
    ZeigeModell();
    panelpunktemultiqsoResize();
    Repaint();
}

void TContestLogStd::WechsleMode(const std::string& mode) {
    if (!ctrl || !ctrl->dbContestQSO) return;
    ctrl->WechsleMode(mode);
    ZeigeModell();
}

void TContestLogStd::panelpunktemultiqsoResize() {
    const int abstand = s(ToWinskal::NearD(20 * LEScaleAlle));
    for (auto [c, v] : {std::pair{lePunkte_, lPunkte_}, std::pair{leqso_, lqso_}, std::pair{lemulti_, lmulti_}})
        v->SetLeft(c->Left() + c->Width() + abstand);
}
