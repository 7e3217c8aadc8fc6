// The desktop's own dialogs: file and folder choice (the file-dialog seam over
// QFileDialog), the font choice (the font-dialog seam over QFontDialog) and the plain
// yes/no confirmation box at a screen position.
#pragma once

#include "platform/seams.h"

#include <string>

namespace zv::vcl {

// A filter as the program writes it, "Text files|*.txt|All|*.*" (several patterns of one
// entry separated by ";"), in Qt's form "Text files (*.txt);;All (*.*)". An entry without
// a pattern gets "*".
std::string FilterToQt(const std::string& filter);

// The confirmation box with Yes and No, its top-left corner at x, y; true on Yes.
// `caption`, `yes` and `no` are the texts of title and buttons.
bool ConfirmYesNoAt(const std::string& text, int x, int y, const std::string& caption, const std::string& yes,
                    const std::string& no);

class QtFileDialogs : public seams::FileDialogs {
public:
    bool fileDialog(const seams::FileDialogRequest& request, std::string& chosen) override;
    bool folderDialog(const seams::FolderDialogRequest& request, std::string& chosen) override;
};

class QtFontDialog : public seams::FontDialog {
public:
    bool chooseFont(print::Font& font) override;
};

} // namespace zv::vcl
