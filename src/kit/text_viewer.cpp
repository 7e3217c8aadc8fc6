/*
 * Reads a text file into column 0 of the grid and rearranges what the cells hold. Loading runs
 * through setIsOpen, which clears the column before it reads. NeuAufbau then rewrites column 0 in
 * place with aligned separators, while SetColMode copies its characters into further columns. Both
 * work from the current cells and not from the file, so a second call builds on the result of the
 * first.
 */
#include "kit/text_viewer.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/vcl/canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

using namespace zv::vcl;

namespace {

// Padding while columns are being aligned; it becomes spaces before the text returns to the grid.
constexpr char kFuell = '\xFF';

// The file's lines (CR LF, LF or CR ends a line); a UTF-8 mark makes the text UTF-8.
bool liesZeilen(const std::string& datei, std::vector<std::string>& zeilen) {
    std::ifstream in(zv::paths::toFs(datei), std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text = zv::cp1252::fromUtf8(std::string_view(text).substr(3));
    std::string zeile;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            zeilen.push_back(zeile);
            zeile.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // one.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            zeile += c == '\0' ? ' ' : c;
        }
    }
    // Text after the last line end still counts as a line, but a closing line end adds none:
    // "a\r\n" gives one line.
    if (!zeile.empty()) zeilen.push_back(zeile);
    return true;
}

} // namespace

TZvTextFileViewer::TZvTextFileViewer(TComponent* owner) : TStringGrid(owner) {
    SetRowCount(100);
    SetColCount(1);
    SetFixedRows(0);
    SetFixedCols(0);
    SetColWidths(0, 10000);
    SetDefaultRowHeight(18);
    SetGridLineWidth(0);
    // The lines are wider and more than the control shows: both bars as needed.
    SetScrollBars(TScrollStyle::ssBoth);
}

void TZvTextFileViewer::leereSpalte0() {
    for (int r = 0; r < RowCount(); ++r) SetCells(0, r, "");
}

void TZvTextFileViewer::setFilename(const std::string& name) {
    // The same name again does not reload; setIsOpen(true) does.
    if (name == FFileName || name.empty()) return;
    FFileName = name;
    setIsOpen(true);
}

void TZvTextFileViewer::setIsOpen(bool on) {
    leereSpalte0();
    FIsOpen = false;
    if (!on) return;
    std::vector<std::string> zeilen;
    if (!liesZeilen(FFileName, zeilen)) {
        ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht gelesen werden:") + " " + zv::paths::shown(FFileName));
        return;
    }
    // The row count is not adjusted to the file: with the constructor's 100 rows, a file of 250
    // lines shows its first 100.
    const int n = std::min(static_cast<int>(zeilen.size()), RowCount());
    for (int r = 0; r < n; ++r) SetCells(0, r, zeilen[static_cast<std::size_t>(r)]);
    FIsOpen = true;
}

void TZvTextFileViewer::NeuAufbau() {
    if (zvTrennzMode == 1) {
        std::vector<std::string> z(static_cast<std::size_t>(RowCount()));
        const std::string doppelt(2, zvTrennz);
        for (int r = 0; r < RowCount(); ++r) {
            std::string s = Cells(0, r);
            if (zvTrennzZusammen)
                for (auto p = s.find(doppelt); p != std::string::npos; p = s.find(doppelt)) s.erase(p, 1);
            if (zvTextZeichen != 0) s.erase(std::remove(s.begin(), s.end(), zvTextZeichen), s.end());
            z[static_cast<std::size_t>(r)] = s;
        }
        // Each pass lines up the next separator of every line behind the bar the last pass
        // placed there, so a separator "|" cannot be taken again.
        std::vector<std::size_t> ab(z.size(), 0);
        // With ';' as separator, "a;bb;c" and "xxx;y;z" have their first separators at 1 and 3, so
        // m is 3 and the first line gets two fillers. The next pass finds 6 and 5 and pads the
        // second line by one, giving "a  |bb|c" and "xxx|y |z".
        for (;;) {
            std::size_t m = 0;
            bool gefunden = false;
            for (std::size_t i = 0; i < z.size(); ++i)
                if (auto b = z[i].find(zvTrennz, ab[i]); b != std::string::npos) {
                    m = std::max(m, b);
                    gefunden = true;
                }
            if (!gefunden) break;
            for (std::size_t i = 0; i < z.size(); ++i) {
                const auto b = z[i].find(zvTrennz, ab[i]);
                if (b == std::string::npos) {
                    // A line without further separators is finished; searching from its end finds
                    // nothing in later passes.
                    ab[i] = z[i].size();
                    continue;
                }
                z[i][b] = '|';
                z[i].insert(b, m - b, kFuell);
                ab[i] = m + 1;
            }
        }
        for (std::size_t i = 0; i < z.size(); ++i) {
            std::replace(z[i].begin(), z[i].end(), kFuell, ' ');
            SetCells(0, static_cast<int>(i), z[i]);
        }
    }
    Invalidate();
    Repaint();
}

void TZvTextFileViewer::SetColMode() {
    std::size_t laengste = 0;
    for (int r = 0; r < RowCount(); ++r) laengste = std::max(laengste, Cells(0, r).size());
    // Column 0 keeps the whole line, so character i lands in column i + 1 and one extra column is
    // needed.
    SetColCount(static_cast<int>(laengste) + 1);
    for (int r = 0; r < RowCount(); ++r) {
        const std::string s = Cells(0, r);
        for (std::size_t i = 0; i < laengste; ++i)
            SetCells(static_cast<int>(i) + 1, r, i < s.size() ? std::string(1, s[i]) : std::string());
    }
    TRecordingCanvas messung;
    messung.Font = Font();
    const int breite = static_cast<int>(std::trunc(messung.TextWidth("W") + 1.0));
    for (int c = 1; c < ColCount(); ++c) SetColWidths(c, breite);
    const int strich = messung.TextWidth("|");
    for (int k = 1; k <= 52; ++k) {
        const int c = zvTrenner[static_cast<std::size_t>(k)];
        // An entry c puts its bar in front of the c-th character, counted from 1; entries beyond
        // the longest line are ignored.
        if (c <= 0 || c >= ColCount()) continue;
        SetColWidths(c, ColWidths(c) + strich);
        for (int r = 0; r < RowCount(); ++r) SetCells(c, r, "|" + Cells(c, r));
    }
}
