// TzvForm, the base of every window: when a window has been built from its design, all
// texts of its components (captions, hints, texts, list items) are replaced by their
// English twins from the text table before the window's own create handler runs; texts
// set later stay as set. It also carries the window's scaling state, and converts 96-dpi
// design values to pixels for the window.
#pragma once

#include "platform/vcl/forms.h"

class TzvForm : public zv::vcl::TForm {
public:
    explicit TzvForm(zv::vcl::TComponent* owner) : TForm(owner) {}

    // A design value for 96 dpi in pixels of the window that GetSkalForm answers (the
    // window itself when it answers nullptr), and back.
    int Wert2ScreenX(int i, bool schrift);
    int Screen2WertX(int i, bool schrift);
    // The window whose scaling state governs the conversions.
    virtual TzvForm* GetSkalForm() { return this; }

    bool Form_warscaled = false;   // the design's Scaled flag
    bool Form_neuscaled = false;   // set once the window counts as scaled
    bool Form_norescale = false;
    bool Form_origscaled = false;  // Scaled when the create handler asked Skal10
    bool Form_scale_wie_nosizeable = false;
    double Form_SkalFaktorFont = 1.0;
    int Form_SkalFaktorRescale = 0;

protected:
    // Notes the design's Scaled flag and translates the window's texts.
    void Loaded() override;
};

// Replaces the texts of c and, depth first, of every component it owns by their
// entries in the text table.
void UebersetzeKomponente(zv::vcl::TComponent* c);
