// Reading printed pages back in a test: the text of a PDF file and its words' places
// through the PDF tools of poppler-utils.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zvtest {

// What a command line (a PDF tool of poppler-utils) writes.
inline std::string Befehl(const std::string& befehl) {
    std::string aus;
    FILE* p = popen(befehl.c_str(), "r");
    if (p == nullptr) return aus;
    std::array<char, 4096> puffer{};
    while (std::fgets(puffer.data(), static_cast<int>(puffer.size()), p) != nullptr) aus += puffer.data();
    pclose(p);
    return aus;
}

// The text of a PDF file's pages (pdftotext -layout) with each run of blanks as one blank.
inline std::string PdfText(const std::string& pfad) {
    std::string text;
    for (char c : Befehl("pdftotext -layout '" + pfad + "' - 2>&1"))
        if (c != ' ' || text.empty() || text.back() != ' ') text += c;
    return text;
}

// A word of a PDF page with its box in points from the page's top left corner
// (pdftotext -bbox), and the size of its page.
struct PdfWort {
    int seite = 0; // from 1
    double seitenBreite = 0, seitenHoehe = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text; // as pdftotext writes it (&amp; &lt; &gt; stay)
};

// The words of a PDF file's pages, page by page, line by line from the top (words less
// than 3 points apart in height share a line), each line from the left.
inline std::vector<PdfWort> PdfWoerter(const std::string& pfad) {
    std::vector<PdfWort> woerter;
    std::istringstream aus(Befehl("pdftotext -bbox '" + pfad + "' - 2>/dev/null"));
    auto wert = [](const std::string& zeile, const char* name) {
        const std::string suche = std::string(name) + "=\"";
        const auto p = zeile.find(suche);
        return p == std::string::npos ? 0.0 : std::strtod(zeile.c_str() + p + suche.size(), nullptr);
    };
    int seite = 0;
    double breite = 0, hoehe = 0;
    for (std::string zeile; std::getline(aus, zeile);) {
        if (zeile.find("<page ") != std::string::npos) {
            ++seite;
            breite = wert(zeile, "width");
            hoehe = wert(zeile, "height");
        } else if (zeile.find("<word ") != std::string::npos) {
            const auto a = zeile.find('>'), e = zeile.rfind("</word>");
            if (a == std::string::npos || e == std::string::npos || e < a) continue;
            woerter.push_back({seite, breite, hoehe, wert(zeile, "xMin"), wert(zeile, "yMin"), wert(zeile, "xMax"),
                               wert(zeile, "yMax"), zeile.substr(a + 1, e - a - 1)});
        }
    }
    std::stable_sort(woerter.begin(), woerter.end(), [](const PdfWort& a, const PdfWort& b) {
        return a.seite != b.seite ? a.seite < b.seite : a.y0 < b.y0;
    });
    for (std::size_t a = 0; a < woerter.size();) {
        std::size_t e = a + 1;
        while (e < woerter.size() && woerter[e].seite == woerter[a].seite && woerter[e].y0 - woerter[a].y0 < 3) ++e;
        std::stable_sort(woerter.begin() + static_cast<std::ptrdiff_t>(a), woerter.begin() + static_cast<std::ptrdiff_t>(e),
                         [](const PdfWort& x, const PdfWort& y) { return x.x0 < y.x0; });
        a = e;
    }
    return woerter;
}

} // namespace zvtest
