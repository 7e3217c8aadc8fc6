// The look painter (ToLayout): gives every dialog the program's colours, fonts and button
// pictures from the layout settings, and follows a visual style when one is active. It
// stores nothing: every call reads the layout settings afresh, so a changed setting shows
// in the next window that is laid out. The one object holds the image lists of the
// button pictures, made on first need.
#pragma once

#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/panel.h"
#include "kit/style_provider.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/menus.h"

#include <string>

class TzvBrow;

class ToLayout {
public:
    ToLayout() = default;
    ToLayout(const ToLayout&) = delete;
    ToLayout& operator=(const ToLayout&) = delete;
    // The process-wide object.
    static ToLayout& Instance();

    // Picture lists by size (15, 31 x 4, 18, 24, 32 pixels) and their grey and blue
    // variants; empty until the button pictures need them.
    zv::vcl::TImageList* btnimagelist15 = nullptr;
    zv::vcl::TImageList* btnimagelistStrich = nullptr;
    zv::vcl::TImageList* btnimagelist18 = nullptr;
    zv::vcl::TImageList* btnimagelist24 = nullptr;
    zv::vcl::TImageList* btnimagelist32 = nullptr;
    zv::vcl::TImageList* btnimagelist15grau = nullptr;
    zv::vcl::TImageList* btnimagelist18grau = nullptr;
    zv::vcl::TImageList* btnimagelist24grau = nullptr;
    zv::vcl::TImageList* btnimagelist32grau = nullptr;
    zv::vcl::TImageList* btnimagelist15blau = nullptr;
    zv::vcl::TImageList* btnimagelist18blau = nullptr;
    zv::vcl::TImageList* btnimagelist24blau = nullptr;
    zv::vcl::TImageList* btnimagelist32blau = nullptr;

    // The layout font (the design font "Arial" at 9 points until the settings say else).
    static std::string FontName();
    static int FontSize();
    // Whether the Vo5 layout is chosen in the layout settings.
    static bool layoutVo5();
    static bool layoutVL5() { return false; }

    // ---- Style colours
    // True while a visual style other than the plain one is active.
    static bool UseThemes();
    // The colour to paint the named part of a named element with: the style's colour
    // under a style, else Color itself.
    static zv::vcl::TColor ColorSwitch_gc(zv::vcl::TColor Color, const std::string& Element, const std::string& Elementteil);
    static zv::vcl::TColor ColorSwitch_gc(zv::vcl::TColor Color, TStyleColor styleColor);
    static zv::vcl::TColor ColorSwitch_gc(zv::vcl::TColor Color, TStyleFont styleFont);
    static std::string Farbschema() { return {}; }
    // Kept for callers; they do nothing.
    static void AktualisiereSplitterAnfasser(zv::vcl::TControl*) {}
    static void ZeigeSplitterAnfasser(zv::vcl::TControl*) {}
    static void EntferneSplitterAnfasser(zv::vcl::TControl*) {}
    static void ErstellePAccChars(zv::vcl::TWinControl*) {}
    static void ZeigePAccChars(zv::vcl::TWinControl*, bool) {}
    static void EntfernePAccChars(zv::vcl::TWinControl*) {}
    static void Win10Schalter_(zv::vcl::TPanel*, TzvForm*) {}
    static void Win10Schalterleiste(zv::vcl::TPanel*, int, bool) {}

    // ---- Dialog look
    // Panels paint their own background, menus get no automatic access letters (and no
    // owner draw under a style): for T and everything T owns.
    static void styleweg(zv::vcl::TComponent* T);
    // The look of a dialog of the standard layout (head, body, subtitle bars, button
    // row by their names), then FormVo4; answers the result of the scaling.
    static bool FormLayout(TzvForm* F, bool mitscaleall);
    // The standard look of a dialog: the layout font on the window, with autosize the
    // proportional enlargement for a font size other than 9, the button pictures, then
    // (with mitscaleall) the window's scaling; answers whether it counts as scaled.
    static bool FormVo4(TzvForm* f, bool autosize, bool mitscaleall, bool mitscaleauto, zv::vcl::TPanel* testobject);
    // Gives the buttons of f the pictures of their picture kinds: on a form every
    // TzvBitBtn it owns and the inner buttons of its fetch, date and other edits (and,
    // under a style, its menu items through MenueBildHook); on a panel its direct
    // controls.
    static void AnpassungButtonsVo5(zv::vcl::TComponent* f, TzvForm* ff);
    // Gives one button the store's picture of its picture kind (bkCustom: its kind);
    // nothing without a store. blau and zvform have no effect.
    static void AnpassungEinButtonVo5(TzvBitBtn* t, bool blau, TzvForm* zvform);
    // The picture step: the button's own PNG, and under a style a cell of the image
    // list of the picture's size.
    static void PasseButtonBildAn(TzvBitBtn* t, zv::vcl::TImage* P);
    // The store picture of a kind ("" for kinds without one).
    static std::string BildnameDerArt(TzvBitBtnKind kind);
    // Draws a menu item's icon under a style; set by the owner-drawn menus.
    static inline std::function<void(zv::vcl::TMenuItem*, TzvForm*)> MenueBildHook;
    // Turns P (nullptr: a new panel on F) into the title strip of the Vo5 look: a light
    // colour ramp with the title in "Segoe UI". vollseite: the taller page title with a
    // picture chosen by the title (mitVo5Logo: 80 instead of 60 pixels high); bigpages:
    // the title of a page window (window caption kept); titelwechselbar: the title label
    // is named "lCaption1l" + P's name.
    static void ErstelleTitelGradientenVo5(TzvForm* F, zv::vcl::TPanel* P, bool bigpages, bool vollseite,
                                           bool mitVo5Logo, bool titelwechselbar);
    // The flat subtitle bar of the Vo5 look.
    static void ErstelleUntertitelVo5(TzvForm* f, zv::vcl::TPanel* p, bool nachuntenversetzen);
    // A separator line along the top (waagerecht) or left edge of the button row P; with
    // schalterverschieben its controls move off it. schwach is not read.
    static void SchattenLeiste(TzvForm* F, zv::vcl::TPanel* P, bool waagerecht, bool schalterverschieben, bool schwach);
    // The picture of the page title for a title text ("" when no rule matches).
    static std::string TitelBildname(const std::string& titel);

    // ---- Main-window bottom area
    // The bottom panel with its button panel, gradient line and spacer, the patterns,
    // the button captions' contrast and the page title on panelCalllIstoben. Any
    // component may be nil; paneluntenheight is in screen pixels.
    static void FormLayoutVo5(zv::vcl::TBevel* bevelunten, zv::vcl::TBevel* bevelunten2, TzvPaintPanel* panelunten,
                              TzvPaintPanel* panelbuttonsvo4, int paneluntenheight, TzvPaintPanel* pForm,
                              zv::vcl::TPanel* panelCalllIstoben, TzvForm* f, bool mitVo5Logo, bool mitMuster);
    // Fits the heights of the bottom panel and its button panel to the screen.
    static void AnpassungPanelUnten(TzvForm* f, int paneluntenheight, zv::vcl::TPanel* panelunten,
                                    zv::vcl::TPanel* panelbuttonsVo4);
    // With vo, the title of page goes into every component of f named "lCaption1l...".
    static void PagesSetCaption(zv::vcl::TForm* f, zv::vcl::TWinControl* page, bool vo);

    // ---- Page windows (look_pages.cpp)
    // A window whose tab sheets are chosen from a menu of panels (tags 1000..1099, each
    // with a label of the same tag; each sheet carries its entry's tag): colours and
    // aligns its panels by tag and name, builds title strips, subtitles and the left
    // picture, fits the menu to the window's height and ends with FormVo4.
    static bool FormLayoutPages(TzvForm* F, bool standardpages, bool mitscaleall, bool titelwechselbar);
    // Fills P with an image of P's size: the stored shading picture with Bild, else a
    // shading of P's colour (nothing while a style is active).
    static void ImageLinksVo5(zv::vcl::TForm* F, zv::vcl::TPanel* P, bool Bild);
    // The shading of ImageLinksVo5 for a w x h area of colour c.
    static QImage LinksVerlauf(zv::vcl::TColor c, int w, int h);
    // Activates the sheet whose tag is that of the clicked entry panel (or its label).
    static void pagesMenueClick(zv::vcl::TForm* F, zv::vcl::TPageControl* pages, zv::vcl::TComponent* sender);
    // Down: the sheet with the next tag, after the last the one tagged 1000 (else 1001);
    // up: the one with the previous tag, staying on the first.
    static void pagesIncActivePage(zv::vcl::TForm* F, zv::vcl::TPageControl* pages, std::uint16_t key);
    // The entry under the mouse lightened from the highlight colour, the others in their
    // parent's colour.
    static void pagesMenueMouseMove(zv::vcl::TForm* F, zv::vcl::TComponent* Sender);
    // Marks the entry of the active sheet (in the new look framed by the corner images
    // and menu shapes). For a maintainer's own callsign the first call (menuechanged
    // still false) leaves the entry in its parent's colour as well; menuechanged is set.
    static void PagesSetMenueColor(zv::vcl::TForm* F, zv::vcl::TTabSheet* Sender, bool& menuechanged);

    // ---- Small list marks (look_list_marks.cpp)
    // Marks drawn into a cell at the rectangle's top-left corner, linksabstand design
    // pixels from its left edge: a note sheet, a remark box "B", a QSL card and a mail
    // disc. Nothing is drawn without a canvas.
    static void ZeichneNotiz(zv::vcl::TCanvas* Canvas, const zv::vcl::TRect& Rect, TzvForm* f);
    static void ZeichneBemerkung(zv::vcl::TCanvas* Canvas, const zv::vcl::TRect& Rect, int linksabstand, TzvForm* f);
    static void ZeichneQSL(zv::vcl::TCanvas* Canvas, const zv::vcl::TRect& Rect, int linksabstand, TzvForm* f);
    static void ZeichneEMail(zv::vcl::TCanvas* Canvas, const zv::vcl::TRect& Rect, int linksabstand, TzvForm* f);

    // ---- Busy buttons
    // Draws the buttons of p (a window, or a panel and the panels directly on it) as
    // deactivated while a command runs; they stay clickable. b: the browse list whose
    // in-list editing ends first (through EndeEditierenHook).
    static void AusForm(zv::vcl::TWinControl* p, TzvBrow* b);
    // Draws them active again and puts the focus on akt when it can take it.
    static void InForm(zv::vcl::TWinControl* p, zv::vcl::TWinControl* akt);
    // Ends a browse list's in-list editing; set by the browse list.
    static inline std::function<void(TzvBrow*)> EndeEditierenHook;

    // The head row's height of a grid painted in the new look at list scale FScale: the
    // painter keeps the row at it, and a list taking a scale sets it before it counts the
    // rows of its page.
    static int KopfzeilenHoeheVo5(double FScale);
    // Grid cell painting (grid_painting.cpp). Ziel, when given, is the canvas painted on
    // in place of the grid's own.
    static void ZeichneGridHeaderRowVo5(zv::vcl::TStringGrid* grid, bool down, zv::vcl::TRect rect, int acol,
                                        zv::vcl::TBitmap* FBitmap, zv::vcl::TBitmap* VBitmap, double FScale,
                                        zv::vcl::TCanvas* Ziel = nullptr);
    static void ZeichneGridRowVo5(zv::vcl::TStringGrid* grid, zv::vcl::TRect rect, int arow, int acol,
                                  zv::vcl::TBitmap* FBitmap, zv::vcl::TBitmap* VBitmap, bool current, bool mouseover,
                                  bool mitrechtsbuendig, bool LE, bool LEGridmuster, zv::vcl::TColor LEColor,
                                  zv::vcl::TColor LEGridColor, zv::vcl::TColor altColorNormal,
                                  zv::vcl::TColor altColorCurrent, zv::vcl::TColor altFColorNormal,
                                  zv::vcl::TColor altFColorCurrent, const std::string& altCaption, bool Fbitmapfree,
                                  zv::vcl::TColor ForceBrushColor, zv::vcl::TCanvas* Ziel = nullptr);
    static void ZeichneGridRowVo5(zv::vcl::TDBGrid* sender, zv::vcl::TRect rect, zv::vcl::TBitmap* FBitmap,
                                  zv::vcl::TBitmap* VBitmap, bool current, bool mouseover,
                                  zv::vcl::TGridDrawState& State, bool mitrechtsbuendig, bool LE, bool LEGridmuster,
                                  zv::vcl::TColor LEColor, zv::vcl::TColor LEGridColor,
                                  zv::vcl::TColor altColorNormal, zv::vcl::TColor altColorCurrent,
                                  zv::vcl::TColor altFColorNormal, zv::vcl::TColor altFColorCurrent,
                                  const std::string& altCaption, bool Fbitmapfree, zv::vcl::TColor ForceBrushColor,
                                  zv::vcl::TCanvas* Ziel = nullptr);

    // ---- Owner-drawn popup menus (menu_painting.cpp) -----------------------------------------
    // Where the menu pictures come from: the picture store's images by name
    // ("imgbtn15x15x<n>", "imgbtnClose15") and the image list ImageListMenuek. Without a
    // source (before the picture store exists) items are drawn without pictures.
    class TMenueBildQuelle {
    public:
        virtual ~TMenueBildQuelle() = default;
        // Draws the store image with its top-left corner at (x, y); false when the store
        // has no image of that name.
        virtual bool ZeichneBild(zv::vcl::TCanvas& c, int x, int y, const std::string& name) = 0;
        virtual int MenuekAnzahl() const = 0;
        // Entry i of ImageListMenuek at (x, y), grey when not enabled.
        virtual void ZeichneMenuek(zv::vcl::TCanvas& c, int x, int y, int i, bool enabled) = 0;
        // ImageListMenuek itself, for menus that draw their items' pictures (none by default).
        virtual zv::vcl::TImageList* Menuek() { return nullptr; }
        // The main menu's image list ImageListMenueh (16 x 18 pictures); none by default.
        virtual int MenuehAnzahl() const { return 0; }
        virtual void ZeichneMenueh(zv::vcl::TCanvas&, int, int, int, bool) {}
    };
    static inline TMenueBildQuelle* MenueBilder = nullptr;

    // The picture number of a menu caption (-1: none).
    static int MenueBildNummer(const std::string& caption);
    // The windows' popups: sizes and drawing with pictures; f converts the design values.
    static void GlobPopupMeasureItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, int& Width, int& Height,
                                     TzvForm* f);
    static void GlobPopupDrawItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, zv::vcl::TRect ARect,
                                  bool Selected, TzvForm* f);
    // The browse list's popup: plainer, without pictures; DatumZeichen marks the date
    // sort entries with a triangle.
    static void GlobPopupMeasureItemallg(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, int& Width,
                                         int& Height, TzvForm* F);
    static void GlobPopupDrawItemallg(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, zv::vcl::TRect ARect,
                                      bool Selected, TzvForm* F, bool DatumZeichen);
    // The main menu of the suite's main window. MeasureItem: 20 + the caption's width, at
    // least 120, then 30 more, the popup's height (a separator 5); MeasureItemw: the
    // caption without "&" plus 10, for the items of the bar itself. The draw operations
    // paint on the browse colour (DrawItem), the menu colour (DrawItem2) or the window
    // background lightened 90 % (DrawItemw, the bar's items, without picture), with the
    // picture of a known command in front.
    static void GlobHauptmenueMeasureItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, int& Width,
                                          int& Height, TzvForm* f);
    static void GlobHauptmenueMeasureItemw(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, int& Width,
                                           int& Height, TzvForm* f);
    static void GlobHauptmenueDrawItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, zv::vcl::TRect ARect,
                                       bool Selected, TzvForm* f);
    static void GlobHauptmenueDrawItem2(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, zv::vcl::TRect ARect,
                                        bool Selected, TzvForm* f);
    static void GlobHauptmenueDrawItemw(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, zv::vcl::TRect ARect,
                                        bool Selected, TzvForm* f);
    // The main menu's picture of a caption: a store image name in the new look, else an
    // entry of ImageListMenueh (-1 and "" when none).
    static int HauptmenueBildNummer(const std::string& caption);
    static std::string HauptmenueBildname(const std::string& caption);

    // Routes the measure and draw events of every item of m to the operations above
    // (allg: the browse list's form) and switches owner drawing on.
    static void PopupEigeneZeichnung(zv::vcl::TMenu* m, TzvForm* f, bool allg, bool DatumZeichen = false);
    // The picture step of a menu item outside painting (the hook MenueBildHook calls it):
    // under a style the item gets its picture's index and its menu ImageListMenuek.
    static void MenueBildOhneZeichnen(zv::vcl::TMenuItem* item, TzvForm* ff);

private:
    // A line in colour farbe between two design-pixel points taken from the rectangle's
    // top-left corner.
    static void ZeichneLinie(zv::vcl::TCanvas* Canvas, const zv::vcl::TRect& Rect, zv::vcl::TColor farbe, int x1, int y1,
                             int x2, int y2, TzvForm* f);
    static void ZeichneKasten(zv::vcl::TCanvas* c, const zv::vcl::TRect& r, int x, int w, int h, TzvForm* f);
    static void ZeichneMenueBild(zv::vcl::TMenuItem* item, const zv::vcl::TRect& rect, TzvForm* ff,
                                 zv::vcl::TCanvas* canvas);
};
