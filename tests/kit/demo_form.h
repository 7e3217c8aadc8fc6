// A window with one control of every class of the window layer and the kit, laid out as
// a fixed dialog designed at 96 dpi; the layer's tests render it and the kit demo shows it.
#pragma once

#include "kit/base_window.h"

namespace kittest {

class DemoForm : public TzvForm {
public:
    explicit DemoForm(zv::vcl::TComponent* owner);
    // The controls that show a text of their own (for the checks that no text is cut).
    std::vector<zv::vcl::TControl*> texts;
    zv::vcl::TControl* framed = nullptr; // a panel with a one-pixel border colour
};

// Builds and lays out the demo window in the current look (classic or Vo5).
std::unique_ptr<DemoForm> makeDemoForm();

// A dialog of the standard layout given its look by FormLayout: head, body with
// subtitle bars, buttons of each size and state, typed edits, a colour ramp, a
// translucent block and the button row.
class LookDemoForm : public TzvForm {
public:
    explicit LookDemoForm(zv::vcl::TComponent* owner);
    std::vector<zv::vcl::TControl*> buttons;
};
std::unique_ptr<LookDemoForm> makeLookDemoForm();

} // namespace kittest

#include "kit/button.h"
#include "kit/date_edit.h"
#include "platform/vcl/ext_controls.h"

namespace kittest {

// A dialog of the new look with a title strip, picture buttons, a fetch edit and a date
// edit; the picture store must exist before it is made.
class TitleDemoForm : public TzvForm {
public:
    explicit TitleDemoForm(zv::vcl::TComponent* owner);
    TzvDatum* datum = nullptr;
    zv::vcl::TPanel* kopf = nullptr;
    std::vector<TzvBitBtn*> buttons;
};
std::unique_ptr<TitleDemoForm> makeTitleDemoForm();

} // namespace kittest
