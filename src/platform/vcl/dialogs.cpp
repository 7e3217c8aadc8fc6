/*
 * Translates between the program's request structures and Qt's modal dialogs. Each choice follows
 * one path: stored values are converted for Qt, the dialog runs, and the result is written to the
 * caller's variable only after the user accepts, so a cancelled dialog leaves it untouched. Paths
 * pass through paths::toFs on the way in and paths::fromFs on the way out.
 */
#include "platform/vcl/dialogs.h"

#include "platform/paths.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/qt_bridge.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

namespace zv::vcl {
namespace {

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty string gives one empty part.
// FilterToQt depends on this, since it tells descriptions from patterns by their position.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return parts;
}

// Strips spaces only; tabs stay. A string of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A stored folder as a file-system folder Qt can start in; empty when there is none.
QString startFolder(const std::string& stored) {
    if (stored.empty()) return {};
    std::filesystem::path p = paths::toFs(stored);
    std::error_code ec;
    // The error code keeps an unreadable or missing folder from throwing; it counts as no folder.
    if (!std::filesystem::is_directory(p, ec)) return {};
    return QString::fromStdString(p.string());
}

std::string chosenPath(const QString& file) {
    return paths::fromFs(std::filesystem::path(file.toStdString()));
}

} // namespace

std::string FilterToQt(const std::string& filter) {
    // Without this return a blank filter would still yield one empty part and come out as "* (*)".
    if (trim(filter).empty()) return {};
    std::vector<std::string> parts = split(filter, '|');
    std::string out;
    // Descriptions sit at even positions, their patterns right after. "Text|*.txt; *.log|All"
    // becomes "Text (*.txt *.log);;All (*)", as the last description has no partner.
    for (size_t i = 0; i < parts.size(); i += 2) {
        std::string desc = trim(parts[i]);
        std::string patterns;
        if (i + 1 < parts.size())
            for (const std::string& p : split(parts[i + 1], ';')) {
                std::string t = trim(p);
                if (t.empty()) continue;
                if (!patterns.empty()) patterns += ' ';
                patterns += t;
            }
        // Must come before the description's fallback, which copies the patterns: "|*.log" becomes
        // "*.log (*.log)".
        if (patterns.empty()) patterns = "*";
        if (desc.empty()) desc = patterns;
        if (!out.empty()) out += ";;";
        out += desc + " (" + patterns + ")";
    }
    return out;
}

bool ConfirmYesNoAt(const std::string& text, int x, int y, const std::string& caption, const std::string& yes,
                    const std::string& no) {
    QMessageBox box(QMessageBox::Question, qt::q(caption), qt::q(text), QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(qt::q(yes));
    box.button(QMessageBox::No)->setText(qt::q(no));
    // Enter answers Yes unless the user moves the focus, while Escape and closing the box answer
    // No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.move(x, y);
    TModalVor::Anwenden(&box);
    return box.exec() == QMessageBox::Yes;
}

bool QtFileDialogs::fileDialog(const seams::FileDialogRequest& request, std::string& chosen) {
    QFileDialog dlg(nullptr, qt::q(request.title), startFolder(request.initialDir), qt::q(FilterToQt(request.filter)));
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets a save name a file that does not exist yet; opening insists on one that does.
    dlg.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.defaultExt.empty()) dlg.setDefaultSuffix(qt::q(request.defaultExt));
    if (!request.fileName.empty()) {
        // Only the name: a folder in the proposed name does not override the start folder.
        std::string name = request.fileName;
        // Both separators count, so "C:\logs\a.txt" and "logs/a.txt" both leave "a.txt".
        size_t slash = name.find_last_of("\\/");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        dlg.selectFile(qt::q(name));
    }
    if (dlg.exec() != QDialog::Accepted) return false;
    QStringList files = dlg.selectedFiles();
    if (files.isEmpty()) return false;
    chosen = chosenPath(files.first());
    return true;
}

bool QtFileDialogs::folderDialog(const seams::FolderDialogRequest& request, std::string& chosen) {
    QString start = startFolder(request.directory);
    // The root is only a second choice for the start, used when the directory is empty or not an
    // existing folder.
    if (start.isEmpty()) start = startFolder(request.root);
    QFileDialog dlg(nullptr, qt::q(request.caption), start);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, !request.showFiles);
    // Qt has no option just for creating folders; ReadOnly takes that away, hence the negation.
    dlg.setOption(QFileDialog::ReadOnly, !request.allowCreateDirs);
    if (dlg.exec() != QDialog::Accepted) return false;
    QStringList dirs = dlg.selectedFiles();
    if (dirs.isEmpty()) return false;
    chosen = chosenPath(dirs.first());
    return true;
}

bool QtFontDialog::chooseFont(print::Font& font) {
    QFont start(qt::q(font.name), font.size);
    start.setBold(font.style.bold);
    start.setItalic(font.style.italic);
    start.setUnderline(font.style.underline);
    start.setStrikeOut(font.style.strikeOut);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start);
    if (!ok) return false;
    font.name = qt::s(f.family());
    // Qt answers -1 for a font sized in pixels; the previous size is kept then.
    if (f.pointSize() > 0) font.size = f.pointSize();
    // The desktop's font dialog offers no colour: it stays as it was.
    font.style = {f.bold(), f.italic(), f.underline(), f.strikeOut()};
    return true;
}

} // namespace zv::vcl
