// Panels, bevels and images.
#pragma once

#include "platform/vcl/std_controls.h"

#include <cstdint>
#include <vector>
#include <QImage>

class QPainter;

namespace zv::vcl {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container with optional 3-D bevels and a centred caption.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    // Colours of the bevels' lit and shaded edges.
    TColor LightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;
    // A one-pixel frame in this colour instead of bevels; clNone for none.
    TColor FrameColor = clNone;

    int AlignInset() const override;
    virtual void Paint(QPainter& p);
    bool ClicksOnRelease() const override { return true; }

protected:
    void TextChanged() override;
    bool FillsBackground() const override { return true; }

private:
    void Invalidate();
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = TAlignment::taCenter;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// An etched line or frame.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* owner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);
    void Paint(QPainter& p);

protected:
    bool FillsBackground() const override { return false; }

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

// A picture. With AutoSize it takes the picture's size.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent = true;
    // One of the desktop's standard icons, drawn on a picture of w x h pixels.
    void SetStandardPicture(TStandardIcon icon, int w, int h);
    TStandardIcon StandardPicture() const { return icon_; }
    int PictureWidth() const { return picWidth_; }
    int PictureHeight() const { return picHeight_; }
    // A picture of w x h pixels given as 0x00RRGGBB values, row by row, drawn at the
    // top-left corner.
    void SetPixels(int w, int h, const std::vector<std::uint32_t>& rgb);
    // A picture of the program (a bitmap, or a compiled-in picture by name); Stretch
    // fits it to the control, Center centres it.
    void SetPicture(const QImage& img);
    bool LoadPicture(const std::string& name);
    const QImage& Picture() const { return picture_; }
    bool Stretch = false;
    bool Center = false;
    void ApplyPicture();
    bool ClicksOnRelease() const override { return true; }

protected:
    bool FillsBackground() const override { return false; }
    // A stretched picture follows the control's size.
    void SizeChanged() override;

private:
    bool autoSize_ = false;
    TStandardIcon icon_ = TStandardIcon::siNone;
    int picWidth_ = 0, picHeight_ = 0;
    QImage picture_;
};

} // namespace zv::vcl
