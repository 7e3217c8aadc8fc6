// The scaling service: window designs are laid out in pixels at 96 dots per inch, and
// every design value a window uses at run time passes through Wert2ScreenX. Qt already
// scales logical pixels to the device, so the program runs in per-monitor mode with a
// resolution source that answers 96; tests install other resolutions and modes. A window
// is scaled once after its layout (ScaleForm), kept within the screen's height
// (RescaleForm) and follows a move to another monitor (base window).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TzvForm;
namespace zv::vcl {
class TComponent;
class TControl;
} // namespace zv::vcl

enum class enumSkalMode {
    eSkalModeNone,  // the desktop stretches the windows
    eSkalModeWin7,  // one resolution for the whole desktop
    eSkalModeWin10, // a resolution per monitor
};

// The scaling state of one window that the conversions read.
struct TSkalZustand {
    bool Scaled = false;
    bool Form_origscaled = false;
    bool Form_warscaled = false;
    bool Form_neuscaled = false;
    int PixelsPerInch = 96;
};

class ToWinskal {
public:
    // Whether windows follow the desktop's font scaling (kept for the settings).
    static inline std::uint8_t GlobFontScaleVonWindows = 1;
    static inline enumSkalMode SkalMode = enumSkalMode::eSkalModeWin10;

    // The screen resolution in dots per inch; nullptr restores the default (96). A
    // source answering 0 or less counts as 96.
    static void SetDpiSource(std::function<int()> source);
    static int getBildschirmAufloesung();
    // Where the diagnostic lines go (the debug protocol unless a test listens).
    static void SetProtokoll(std::function<void(const std::string&)> sink);

    // a * b / c to the nearest whole number, halves to the even neighbour.
    static int Near(std::int64_t a, std::int64_t b, std::int64_t c);
    static int NearD(double v);

    // The conversion itself, for a window state, a resolution and a mode.
    static int Wert2ScreenX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift);
    static int Screen2WertX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift);

    // A 96-dpi design value in pixels of window f (and back), with the process's
    // resolution and mode.
    static int Wert2ScreenX(int i, const TzvForm* f, bool schrift);
    static int Screen2WertX(int i, const TzvForm* f, bool schrift);

    // Conversions for code without a window at hand.
    static int Wert2Screenalt(bool FormIstSkaliert, int i);
    static int Screen2Wertalt(bool FormIstSkaliert, int i);
    static int Wert2Screenalt2(bool FormIstSkaliert, int i);
    static int Screen2Wertalt2(bool FormIstSkaliert, int i);
    static int Wert2Screenalt10(int i) { return i; }
    static int Screen2Wertalt10(int i) { return i; }
    static int Screen2Wertalt0(bool, int i) { return i; }
    static bool vergroessert() { return getBildschirmAufloesung() > 96; }

    // The value a window's create handler gives its Scaled flag; notes the current flag
    // in Form_origscaled.
    static bool Skal10(TzvForm* f);

    // Called once per window at the end of its layout; answers whether the window counts
    // as scaled. testobject (may be nullptr) is a control whose growth beyond the layout
    // factor shrinks the whole window back.
    static bool ScaleForm(TzvForm* f, bool mitscaleauto, zv::vcl::TControl* testobject = nullptr);
    // Fits a fixed window to the screen's height (and, in the Vo5 layout at 96 dpi,
    // enlarges a small one by 15 %); ReRescaleForm undoes that factor.
    static void RescaleForm(TzvForm* f);
    static void ReRescaleForm(TzvForm* f);
    static void AfterMonitorDpiChanged(TzvForm* f, int OldDpi, int NewDpi);
    // Per monitor: rich-edit fonts back to design size (the desktop scales them).
    static void ScaleRichEditInForm(TzvForm* f);
    static void RescaleBrowInForm(TzvForm*) {}
    static void RescaleRTFTextInForm(TzvForm*, int, int) {}
    static void RescaleTRadioButtonInForm(TzvForm*, int, int) {}
    static void RescaleTCheckboxInForm(TzvForm*, int, int) {}
    static void RescaleMonthCalenderInForm(TzvForm*, int, int) {}

    // The browse list's part of ScaleForm, filled by the browse list: its database grid
    // keeps fonts and row height when the window scales (faktor), and its column widths
    // follow the resolution (dpi).
    static inline std::function<void(zv::vcl::TComponent* c, int faktor)> BrowGridScaleHook;
    static inline std::function<void(zv::vcl::TComponent* c, int dpi)> BrowColWidthsHook;
};
