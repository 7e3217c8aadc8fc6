// The panel family of every window: TzvPanel with an optional one-pixel border colour
// and bevel colours of its own, TzvMousePanel reporting the mouse entering and leaving
// (only while enabled), and TzvPaintPanel with a background pattern chosen by the look.
#pragma once

#include "platform/vcl/ext_controls.h"

#include <cstdint>

class TzvPanel : public zv::vcl::TPanel {
public:
    explicit TzvPanel(zv::vcl::TComponent* owner);

    zv::vcl::TColor BorderColor() const { return borderColor_; }
    // A colour other than the current one removes both bevels and gives the panel a
    // single border: one pixel of that colour, or the desktop's own frame for 0.
    void SetBorderColor(zv::vcl::TColor c);
    zv::vcl::TColor LightColor() const { return TPanel::LightColor; }
    void SetLightColor(zv::vcl::TColor c);
    zv::vcl::TColor ShadowColor() const { return TPanel::ShadowColor; }
    void SetShadowColor(zv::vcl::TColor c);
    // Whether the panel has its single border (set with the first border colour).
    bool SingleBorder() const { return singleBorder_; }
    void ChangeScale_(int M, int D) { ChangeScale(M, D); }

    void Paint(QPainter& p) override;

private:
    zv::vcl::TColor borderColor_ = 0;
    bool singleBorder_ = false;
};

class TzvMousePanel : public TzvPanel {
public:
    explicit TzvMousePanel(zv::vcl::TComponent* owner) : TzvPanel(owner) {}
};

enum class enumPaintPanelMuster {
    ePaintPNone,
    ePaintPHauptwin,
    ePaintPSeiten,
    ePaintPSeitenHell,
    ePaintPDialog,
    ePaintPHauptwinGrau,
    ePaintPSeitenGrau,
};

using TzvPaintProc = std::function<void()>;

// Paints as TzvPanel; the pattern is a stored choice the look painter acts on, and
// OnPaint is kept for it (the panel raises no paint event itself).
class TzvPaintPanel : public TzvMousePanel {
public:
    explicit TzvPaintPanel(zv::vcl::TComponent* owner) : TzvMousePanel(owner) {}
    enumPaintPanelMuster Muster() const { return muster_; }
    void SetMuster(enumPaintPanelMuster m);
    TzvPaintProc OnPaint;
    bool forcewechsel = false;

private:
    enumPaintPanelMuster muster_ = enumPaintPanelMuster::ePaintPNone;
};
