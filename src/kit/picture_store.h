// The picture store: one process-wide set of the program's own pictures, each an image
// component found by its name (case-insensitive) whose Tag the look painter may use.
// Every picture is drawn by our code at the size its name carries (the last two digits
// 12, 14, 15, 18, 24 or 32; the flat bars 31 x 4; the page-title pictures 48 x 48) on a
// transparent background. The main window makes the store before any look is applied;
// until then the look skips the pictures.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/ext_controls.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MenueBildQuelle;

class TFormBildressourcen : public zv::vcl::TComponent {
public:
    // Draws every picture; the new store becomes the process-wide one.
    explicit TFormBildressourcen(zv::vcl::TComponent* owner);
    ~TFormBildressourcen() override;

    // The current store, or nullptr before the main window made it.
    static TFormBildressourcen* Instance();

    // The picture of that name (case-insensitive), or nullptr.
    zv::vcl::TImage* Bild(const std::string& name) const;
    // Adds (or replaces) a picture under a name; answers the image component.
    zv::vcl::TImage* NeuesBild(const std::string& name, const QImage& img);

    // The image list a picture was converted into (its Tag is its index there), or
    // nullptr while it is in none: the mark is kept apart from the index, which may be 0.
    zv::vcl::TImageList* ImListe(const zv::vcl::TImage* bild) const;
    void SetzeImListe(const zv::vcl::TImage* bild, zv::vcl::TImageList* liste);

    // The names of every drawn picture.
    static const std::vector<std::string>& Namen();
    // The size a picture name carries (width, height).
    static void GroesseAusName(const std::string& name, int& w, int& h);
    // Draws the picture of a name at its size (null for a name the drawing does not know).
    static QImage Zeichne(const std::string& name);

    // The menu pictures: ImageListMenuek holds entries 0 to 37 of 18 x 15 pixels, one for
    // each menu picture number, with the subjects of the store's "imgbtn15x15x<n>". While
    // the store exists, the look's owner-drawn menus draw from it.
    static constexpr int kMenuekAnzahl = 38;
    zv::vcl::TImageList* ImageListMenuek = nullptr;
    static QImage ZeichneMenuek(int nummer);

private:
    std::map<const zv::vcl::TImage*, zv::vcl::TImageList*> imListe_;
    std::unique_ptr<MenueBildQuelle> menueBilder_;
};
