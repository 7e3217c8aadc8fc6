/*
 * Builds the edit window, carries the record's texts into its fields and back, and keeps band,
 * frequency, report and prefix in step while the user types. Lookups and the judging of date and
 * time are left to the controller. Two flags, inDateninform and combobandinchange, keep the change
 * handlers still while code sets the fields. DatenInForm must run before DatenAusForm, because it
 * notes the frequency text and the mode and band choices that later show what the user moved.
 */
#include "app/contesteingabestd2form.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/prefixliste.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "reference/bands.h"

#include <tuple>

using namespace zv::vcl;

namespace {
constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kEsc = 27;
constexpr TColor kMarkiert = 0x00C0C0FF; // light red behind an unreadable field
} // namespace

// The form is parent and owner of field and label, so nothing here is deleted by hand. A caption
// puts a label 16 pixels above the field: eCall at y = 48 gets "leCall" at y = 32. With an empty
// caption label comes back null and must not be used.
TzvEdit* TContestEingabeStd2Form::feld(const char* name, TLabel*& label, const std::string& caption, int x, int y,
                                       int breite, int maxLaenge, bool grossSchrift) {
    label = nullptr;
    if (!caption.empty()) {
        label = new TLabel(this);
        label->SetName(std::string("l") + name);
        label->SetParent(this);
        label->SetBounds(x, y - 16, breite + 40, 14);
        label->SetCaption(caption);
    }
    auto* e = new TzvEdit(this);
    e->SetName(name);
    e->SetParent(this);
    e->SetBounds(x, y, breite, 21);
    e->SetMaxLength(maxLaenge);
    e->Tag2 = grossSchrift ? 1 : 0;
    e->OnKeyDown = [this](TComponent* s, std::uint16_t& key, TShiftState) { keydown(s, key); };
    return e;
}

TContestEingabeStd2Form::TContestEingabeStd2Form(TComponent* aowner, TContestEingabeStd2Ctrl& ctrl)
    : TzvForm(aowner), Ctrl(ctrl) {
    SetName("ContestEingabeStd2Form");
    // The positions below are plain unscaled numbers; OnCreate sets the scaling once all controls
    // exist.
    Scaled = false;
    SetCaption(TextUebersetzen("QSO ändern"));
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    // Lets the form see a key before the focused field does, which the Esc handler below relies
    // on.
    KeyPreview = true;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(584);
    SetClientHeight(214);

    lnummer = new TLabel(this);
    lnummer->SetName("lnummer");
    lnummer->SetParent(this);
    lnummer->SetBounds(12, 8, 200, 14);

    // Creation order is tab order: call, exchange rows, date, time, mode, band,
    // frequency, prefix, name, QTH, QSL marks.
    eCall = feld("eCall", lcall, "Call", 12, 48, 112, 14, true);
    eCall2 = feld("eCall2", lcall2, "Call2", 130, 48, 112, 14, true);
    lersts = new TLabel(this);
    lersts->SetName("lersts");
    lersts->SetParent(this);
    lersts->SetBounds(12, 84, 44, 14);
    lersts->SetCaption("RSTs");
    // Takes the null that feld answers for fields without a caption; each exchange row has one
    // label of its own instead.
    TLabel* ohne = nullptr;
    eRSTs1 = feld("eRSTs1", ohne, "", 60, 80, 40, 3, true);
    eRSTs2 = feld("eRSTs2", ohne, "", 104, 80, 110, 21, true);
    eRSTs3 = feld("eRSTs3", ohne, "", 218, 80, 110, 21, true);
    eRSTs4 = feld("eRSTs4", ohne, "", 332, 80, 110, 21, true);
    lerstr = new TLabel(this);
    lerstr->SetName("lerstr");
    lerstr->SetParent(this);
    lerstr->SetBounds(12, 110, 44, 14);
    eRSTr1 = feld("eRSTr1", ohne, "", 60, 106, 40, 12, true);
    eRSTr2 = feld("eRSTr2", ohne, "", 104, 106, 110, 21, true);
    eRSTr3 = feld("eRSTr3", ohne, "", 218, 106, 110, 21, true);
    eRSTr4 = feld("eRSTr4", ohne, "", 332, 106, 110, 21, true);
    eDatum = feld("eDatum", ldatum, TextUebersetzen("Datum"), 250, 48, 84, 10, true);
    ezeit = feld("ezeit", lzeit, "UTC", 340, 48, 56, 14, true);
    eDatum->OnExit = [this](TComponent*) { vervollstaendige(eDatum); };
    ezeit->OnExit = [this](TComponent*) { vervollstaendige(ezeit); };

    lmode = new TLabel(this);
    lmode->SetName("lmode");
    lmode->SetParent(this);
    lmode->SetBounds(404, 32, 80, 14);
    lmode->SetCaption("Mode");
    combomode = new TComboBox(this);
    combomode->SetName("combomode");
    combomode->SetParent(this);
    combomode->SetStyle(TComboBoxStyle::csDropDownList);
    combomode->SetBounds(404, 48, 80, 21);
    combomode->OnChange = [this](TComponent*) { combomodeChange(); };
    combomode->OnKeyDown = [this](TComponent* s, std::uint16_t& key, TShiftState) { keydown(s, key); };
    // Lies exactly on combomode. DatenInForm shows one of the two, depending on whether the rules
    // have digital modes.
    emode = feld("emode", ohne, "", 404, 48, 80, 10, true);
    emode->SetVisible(false);
    lband = new TLabel(this);
    lband->SetName("lband");
    lband->SetParent(this);
    lband->SetBounds(492, 32, 80, 14);
    lband->SetCaption("Band");
    comboband = new TComboBox(this);
    comboband->SetName("comboband");
    comboband->SetParent(this);
    comboband->SetStyle(TComboBoxStyle::csDropDownList);
    comboband->SetBounds(492, 48, 80, 21);
    comboband->OnChange = [this](TComponent*) { combobandChange(); };
    comboband->OnKeyDown = [this](TComponent* s, std::uint16_t& key, TShiftState) { keydown(s, key); };

    eFreq = feld("eFreq", lfreq, "Freq", 460, 106, 112, 20, false);
    // Shown as text through the program's frequency writer (zeigeFreq), read as a number.
    eFreq->DataType = zveditdatatype::dtSingle;
    eFreq->OnExit = [this](TComponent*) { eFreqExit(); };

    // The blank caption is needed: with an empty one feld would make no label, and DatenInForm and
    // eCallChange both write to lemulti.
    eMulti = feld("eMulti", lemulti, " ", 12, 156, 70, 6, true);
    btnHoleDXCC = new TSpeedButton(this);
    btnHoleDXCC->SetName("btnHoleDXCC");
    btnHoleDXCC->SetParent(this);
    btnHoleDXCC->Flat = true;
    btnHoleDXCC->SetCaption("...");
    btnHoleDXCC->SetBounds(84, 156, 22, 21);
    btnHoleDXCC->SetHint(TextUebersetzen("DXCC aus der DXCC-Liste auswählen"));
    btnHoleDXCC->OnClick = [this](TComponent*) { btnHoleDXCCClick(); };
    eName = feld("eName", lname, "Name", 112, 156, 150, 25, false);
    eQTH = feld("eQTH", lqth, "QTH", 268, 156, 150, 25, false);
    eQSLw = feld("eQSLw", lqsls, "&QSL s", 428, 156, 36, 1, true);
    eQSLw->DataType = zveditdatatype::dtChar;
    // The field holds a single character, so it is selected to let the next key replace it. The
    // received mark below does the same after each change.
    eQSLw->OnClick = [this](TComponent*) {
        eQSLw->SetSelStart(0);
        eQSLw->SetSelLength(10);
    };
    eqslr = feld("eqslr", lqslr, "QSL r", 472, 156, 36, 1, true);
    eqslr->DataType = zveditdatatype::dtChar;
    eqslr->OnChange = [this](TComponent*) {
        eqslr->SetSelStart(0);
        eqslr->SetSelLength(10);
    };
    eCall->OnChange = [this](TComponent*) { eCallChange(); };

    BitBtn1 = new TzvBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetCaption(TextUebersetzen("Beenden [ESC]"));
    BitBtn1->SetBounds(444, 184, 128, 26);
    BitBtn1->SetModalResult(mrOk);

    OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState) {
        if (key != kEsc) return;
        // Esc closes without the cursor leaving the field, so the exit step is run by hand;
        // otherwise a frequency just typed would be neither normalised nor matched with the band.
        if (ActiveControl() == eFreq) eFreqExit();
        key = 0;
        SetModalResult(mrOk);
    };
    // Every close confirms; only an unreadable date or time keeps the dialog open.
    OnCloseQuery = [this](TComponent*, bool& canClose) {
        canClose = pruefeDatumZeit();
        // Gives a close by the window frame the same result as the button.
        if (canClose) SetModalResult(mrOk);
    };
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
        SetActiveControl(eCall);
    };
}

// The checks and the write-back both read through here, so they judge the same text: "dl1abc"
// counts as "DL1ABC".
std::string TContestEingabeStd2Form::gross(const TzvEdit* e) { return ToStrings::AnsiUpperCase(e->Text()); }

void TContestEingabeStd2Form::DatenInForm(const TContestEingabeStd2CtrlRec& R) {
    // Setting the fields can fire their change handlers. Without the flag the call would start a
    // lookup and the mode could rewrite the reports while the record is still being shown.
    inDateninform = true;
    lnummer->SetCaption(R.lnummer_s);
    eCall->SetValue(R.eCall_s);
    eCall2->SetValue(R.eCall2_s);
    eRSTs1->SetValue(R.eRSTs1_s);
    eRSTs2->SetValue(R.eRSTs2_s);
    eRSTs3->SetValue(R.eRSTs3_s);
    eRSTs4->SetValue(R.eRSTs4_s);
    eRSTr1->SetValue(R.eRSTr1_s);
    eRSTr2->SetValue(R.eRSTr2_s);
    eRSTr3->SetValue(R.eRSTr3_s);
    eRSTr4->SetValue(R.eRSTr4_s);
    lerstr->SetCaption(R.lerstr_s);
    eDatum->SetValue(R.eDatum_s);
    ezeit->SetValue(R.ezeit_s);
    eMulti->SetValue(R.eMulti_s);
    lemulti->SetCaption(R.lemulti_s);
    eName->SetValue(R.eName_s);
    eQTH->SetValue(R.eQTH_s);
    zeigeFreq(R.eFreq_si);
    // Noted after the writer has formatted the value, so rounding in the display does not count as
    // an edit.
    freqText_ = eFreq->Text();
    eQSLw->SetValue(R.eQSLw_c);
    eqslr->SetValue(R.eqslr_c);
    emode->SetValue(R.emode_s);
    emode->SetVisible(R.mitdigital);
    combomode->SetVisible(!R.mitdigital);

    // A disabled received field gets the button colour but keeps the text colour of eCall. Nothing
    // sets the colour back, which is enough because Execute makes a new form for each run.
    const TColor schrift = eCall->Font().Color;
    const std::pair<TzvEdit*, bool> freigabe[] = {{eRSTr2, R.eRSTr2_v}, {eRSTr3, R.eRSTr3_v}, {eRSTr4, R.eRSTr4_v}};
    for (const auto& [e, an] : freigabe) {
        e->SetEnabled(an);
        if (!an) {
            e->SetColor(clBtnFace);
            TFont f = e->Font();
            f.Color = schrift;
            e->SetFont(f);
        }
    }
    eCall2->SetVisible(R.eCall2_v);
    lcall2->SetVisible(R.lcall2_v);

    combomode->Items().Assign(R.mode_ts);
    comboband->Items().Assign(R.band_ts);
    // An empty list takes -1, no choice, because index 0 would point at no entry.
    combomode->SetItemIndex(R.mode_ts.empty() ? -1 : R.mode_i);
    combobandinchange = true;
    comboband->SetItemIndex(R.band_ts.empty() ? -1 : R.band_i);
    combobandinchange = false;
    // Read from the boxes and not from R, so an index that a box did not take is not counted later
    // as the user's move.
    modeStart_ = combomode->ItemIndex();
    bandStart_ = comboband->ItemIndex();
    btnHoleDXCC->SetVisible(R.lemulti_s == TextUebersetzen("DXCC"));
    inDateninform = false;
}

void TContestEingabeStd2Form::vervollstaendige(TzvEdit* e) {
    // Anything but eDatum is treated as a time, so only the two fields eDatum and ezeit may be
    // passed. The field is written only when the text really changes.
    const std::string text = gross(e);
    const std::string gezeigt = e == eDatum ? Ctrl.DatumGezeigt(text) : Ctrl.ZeitGezeigt(text);
    if (gezeigt != text) e->SetValue(gezeigt);
}

void TContestEingabeStd2Form::DatenAusForm(TContestEingabeStd2CtrlRec& R) {
    // Repeated here because a close need not move the cursor out of the field, and then OnExit has
    // not run.
    vervollstaendige(eDatum);
    vervollstaendige(ezeit);
    R.eCall_s = gross(eCall);
    R.eCall2_s = gross(eCall2);
    R.eRSTs1_s = gross(eRSTs1);
    R.eRSTs2_s = gross(eRSTs2);
    R.eRSTs3_s = gross(eRSTs3);
    R.eRSTs4_s = gross(eRSTs4);
    R.eRSTr1_s = gross(eRSTr1);
    R.eRSTr2_s = gross(eRSTr2);
    R.eRSTr3_s = gross(eRSTr3);
    R.eRSTr4_s = gross(eRSTr4);
    R.eDatum_s = gross(eDatum);
    R.ezeit_s = gross(ezeit);
    R.eMulti_s = gross(eMulti);
    R.eName_s = eName->Text();
    R.eQTH_s = eQTH->Text();
    eQSLw->GetValue(R.eQSLw_c);
    eqslr->GetValue(R.eqslr_c);
    // Built with a count of 1, so that even an empty mark '\0' gives a text of one character.
    R.eQSLw_c = static_cast<char>(ToStrings::AnsiUpperCase(std::string(1, R.eQSLw_c))[0]);
    R.eqslr_c = static_cast<char>(ToStrings::AnsiUpperCase(std::string(1, R.eqslr_c))[0]);
    R.freqGeaendert = eFreq->Text() != freqText_;
    // Read only after an edit; otherwise R keeps the stored number and not the one rounded for
    // display.
    if (R.freqGeaendert) eFreq->GetValueX(R.eFreq_si);
    // A hidden field gives an empty text, so its content cannot override the choice in the list.
    R.emode_s = emode->Visible() ? gross(emode) : std::string();
    R.mode_tss = combomode->ItemIndex() >= 0 ? combomode->Items().Strings(combomode->ItemIndex()) : std::string();
    R.band_tss = comboband->ItemIndex() >= 0 ? comboband->Items().Strings(comboband->ItemIndex()) : std::string();
    R.modeGewaehlt = combomode->ItemIndex() != modeStart_;
    // Compared by position, so a choice moved and put back counts as untouched. A band moved by
    // eFreqExit counts as chosen too: starting at 0, a typed frequency that moves the list to 1
    // also changes the QSO's band.
    R.bandGewaehlt = comboband->ItemIndex() != bandStart_;
}

bool TContestEingabeStd2Form::pruefeDatumZeit() {
    // Completing comes first, so that the text judged is the one that will be stored.
    vervollstaendige(eDatum);
    vervollstaendige(ezeit);
    // A text that stays no date or time once completed is marked; the first is told, naming
    // it as typed, and takes the cursor, on the whole text.
    bool ok = true;
    for (auto [e, lesbar, melde] : {std::tuple{eDatum, Ctrl.DatumLesbar(gross(eDatum)), &ToMessages::zvKeinDatum},
                                    std::tuple{ezeit, Ctrl.ZeitLesbar(gross(ezeit)), &ToMessages::zvKeineUhrzeit}}) {
        // Done for both fields in every pass, since one that has become readable must lose its
        // mark again.
        e->SetColor(lesbar ? clWindow : kMarkiert);
        if (!lesbar && ok) {
            melde(e->Text());
            e->SetFocus();
            e->SelectAll();
            ok = false;
        }
    }
    return ok;
}

void TContestEingabeStd2Form::zeigeFreq(float f) { eFreq->SetValue(FrequenzText(f, 4)); }

// Makes Enter work like Tab. Moving the focus also runs the exit steps of date, time and
// frequency. Where no next control is found the cursor stays.
void TContestEingabeStd2Form::keydown(TComponent* sender, std::uint16_t& key) {
    if (key != kEnter) return;
    key = 0;
    auto* von = dynamic_cast<TWinControl*>(sender);
    if (TWinControl* naechstes = FindNextControl(von, true)) naechstes->SetFocus();
}

void TContestEingabeStd2Form::eFreqExit() {
    float f = 0;
    eFreq->GetValueX(f);
    const int vorher = comboband->ItemIndex();
    // f goes in as typed and comes back normalised. With 7050 in the field and the 80 m band
    // chosen, f becomes 7.05 and the answer is the index of the 40 m band, if the list has it.
    const int neu = Teingcont2alle::eFreq2Band(comboband->Items().Lines(), vorher, f);
    if (neu != vorher) {
        // The field still holds the text as typed. Without the flag combobandChange could read
        // 7050 from it, find it off the band and put the band's default in its place.
        combobandinchange = true;
        comboband->SetItemIndex(neu);
        combobandinchange = false;
    }
    // Written even when the band stays, so that the normalised value is what the user sees.
    zeigeFreq(f);
}

void TContestEingabeStd2Form::combomodeChange() {
    if (inDateninform || combomode->ItemIndex() < 0) return;
    const std::string m = combomode->Items().Strings(combomode->ItemIndex());
    // Other modes leave the reports alone.
    if (m != "CW" && m != "SSB" && m != "FM") return;
    // Changes the first part in both rows: "59" becomes "599" for CW and "59 " on going back to
    // SSB. DatenAusRec sees this as an edited exchange and stores both texts anew.
    for (TzvEdit* e : {eRSTs1, eRSTr1}) e->SetValue(Teingcont2alle::setRST(m == "CW", e->Text()));
}

void TContestEingabeStd2Form::combobandChange() {
    // Only a choice made by the user may pass; one set by eFreqExit or DatenInForm already fits
    // its frequency.
    if (combobandinchange || inDateninform || comboband->ItemIndex() < 0) return;
    float f = 0;
    eFreq->GetValueX(f);
    const float neu = Teingcont2alle::BandGewaehlt(comboband->Items().Strings(comboband->ItemIndex()), f);
    // The exact comparison of floats works because BandGewaehlt hands back f itself when the
    // frequency is kept.
    if (neu != f) zeigeFreq(neu);
}

void TContestEingabeStd2Form::eCallChange() {
    // While the record is being shown, eMulti has to keep the stored value and not a fresh lookup.
    if (inDateninform) return;
    TContestEingabeStd2CtrlRec R;
    R.eCall_s = gross(eCall);
    Ctrl.CallChange(R);
    // Runs with each change of the call, so a prefix or DXCC typed by hand is replaced when the
    // call is edited afterwards.
    eMulti->SetValue(R.eMulti_s);
    lemulti->SetCaption(R.lemulti_s);
    btnHoleDXCC->SetVisible(R.lemulti_s == TextUebersetzen("DXCC"));
}

void TContestEingabeStd2Form::btnHoleDXCCClick() {
    std::string prefix, dxcc;
    if (const THolePrefixFunc& hole = HolePrefix())
        (void)hole(this, prefix, dxcc);
    else
        prefix = DatenPrefixFkt().HolePrefixPrefix(dxcc, "", this);
    // An empty entity means nothing was picked, and the field keeps its text.
    if (!dxcc.empty()) eMulti->SetValue(dxcc);
}
