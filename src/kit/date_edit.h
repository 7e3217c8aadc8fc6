// TzvDatum, a date edit in the picture "yyyy-mm-dd" with up/down arrows that step the
// date by one day and a button that drops down a month calendar; leaving the edit
// completes a partly typed date.
#pragma once

#include "kit/edit.h"
#include "kit/fetch_edit.h"
#include "platform/vcl/date_controls.h"
#include "platform/vcl/ext_controls.h"

class TzvDatum : public TzvEdit {
public:
    explicit TzvDatum(zv::vcl::TComponent* owner);
    TzvBitBtn* btn = nullptr;
    // The up arrow goes to the earlier day.
    bool PfeilHochFrueher = false;
    // The frame panel the calendar sits on.
    zv::vcl::TPanel* CalBG = nullptr;

    void HideUpDown();
    void HideKalender();
    bool KalenderSichtbar() const;
    zv::vcl::TMonthCalendar* GetCal() const { return Cal; }
    zv::vcl::TUpDown* GetUpDown() const { return UpDown; }
    // Shows the calendar in c from now on (the frame panel moves there).
    void SetCalbgParent(zv::vcl::TWinControl* c);
    // The calendar button's click: shows or hides the calendar.
    void KalenderKlick();
    // An arrow click: one day on or back.
    void Schritt(zv::vcl::TUDBtnType button);

    bool KeyDown(std::uint16_t& key, zv::vcl::TShiftState shift) override;
    bool KeyPress(char& key) override;
    void DoExit() override;

protected:
    void Resize() override;
    zv::vcl::TMonthCalendar* Cal = nullptr;

private:
    // The day of the text, today when it reads as no date.
    int TextDatum() const;
    void Neuzeichnen();
    zv::vcl::TUpDown* UpDown = nullptr;
    bool erstaufruf = true;
    zv::vcl::TWinControl* calbgparent = nullptr;
};
