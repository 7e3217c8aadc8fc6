// TzvForm, the base of every window: when a window has been built from its design, all
// texts of its components (captions, hints, texts, list items) are replaced by their
// English twins from the text table before the window's own create handler runs; texts
// set later stay as set. It carries the window's scaling state, converts 96-dpi design
// values to pixels for the window, and handles a move to a monitor of another
// resolution: drawing stops (when the one drawing lock can be had), the screen-fit
// factor is undone, the window fits itself again and drawing resumes.
#pragma once

#include "platform/vcl/forms.h"

class TzvForm : public zv::vcl::TForm {
public:
    explicit TzvForm(zv::vcl::TComponent* owner);

    // A design value for 96 dpi in pixels of the window that GetSkalForm answers (the
    // window itself when it answers nullptr), and back.
    int Wert2ScreenX(int i, bool schrift);
    int Screen2WertX(int i, bool schrift);
    // The window whose scaling state governs the conversions.
    virtual TzvForm* GetSkalForm() { return this; }

    // The monitor change as the layer reports it.
    void FormBeforeMonitorDpiChanged(zv::vcl::TComponent* sender, int OldDPI, int NewDPI);
    void FormAfterMonitorDpiChanged(zv::vcl::TComponent* sender, int OldDPI, int NewDPI);
    // Hooks of derived windows: after the change (by default the window fits itself to
    // the screen again), and before it (nothing).
    virtual void DoFormAfterMonitorDpiChanged(zv::vcl::TComponent* sender, int OldDPI, int NewDPI);
    virtual void DoFormBeforeMonitorDpiChanged(zv::vcl::TComponent*, int, int) {}
    // The resolutions of the change under way (0 when none).
    int aktold() const { return aktold_; }
    int aktnew() const { return aktnew_; }

    bool Form_warscaled = false;   // the design's Scaled flag
    bool Form_neuscaled = false;   // set once the window counts as scaled
    bool Form_norescale = false;
    bool Form_origscaled = false;  // Scaled when the create handler asked Skal10
    bool Form_scale_wie_nosizeable = false;
    bool Form_windowlockeddpichange = false;
    double Form_SkalFaktorFont = 1.0;
    int Form_SkalFaktorRescale = 0;

protected:
    // Notes the design's Scaled flag and translates the window's texts.
    void Loaded() override;

private:
    int aktold_ = 0;
    int aktnew_ = 0;
};

// Replaces the texts of c and, depth first, of every component it owns by their
// entries in the text table.
void UebersetzeKomponente(zv::vcl::TComponent* c);
