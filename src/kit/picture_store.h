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
#include <string>
#include <vector>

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

private:
    std::map<const zv::vcl::TImage*, zv::vcl::TImageList*> imListe_;
};
