// The scaling service: window designs are laid out in pixels at 96 dots per inch, and
// every design value a window uses at run time passes through Wert2ScreenX. Qt already
// scales logical pixels to the device, so the resolution the arithmetic sees comes from
// an injectable source that answers 96 unless a caller (or a test) installs another.
#pragma once

#include <cstdint>
#include <functional>

class TzvForm;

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
    static inline enumSkalMode SkalMode = enumSkalMode::eSkalModeNone;

    // The screen resolution in dots per inch; nullptr restores the default (96).
    static void SetDpiSource(std::function<int()> source);
    static int getBildschirmAufloesung();

    // a * b / c to the nearest whole number, halves to the even neighbour.
    static int Near(std::int64_t a, std::int64_t b, std::int64_t c);

    // The conversion itself, for a window state, a resolution and a mode.
    static int Wert2ScreenX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift);
    static int Screen2WertX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift);

    // A 96-dpi design value in pixels of window f (and back), with the process's
    // resolution and mode.
    static int Wert2ScreenX(int i, const TzvForm* f, bool schrift);
    static int Screen2WertX(int i, const TzvForm* f, bool schrift);

    // The value a window's create handler gives its Scaled flag; notes the current flag
    // in Form_origscaled.
    static bool Skal10(TzvForm* f);

    // Called once per window at the end of its layout; answers whether the window counts
    // as scaled. Qt scales every window to the device, so no control is moved here.
    static bool ScaleForm(TzvForm* f, bool mitscaleauto);
};
