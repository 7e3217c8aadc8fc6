// Reading printed pages back in a test: the text of a PDF file through the PDF tools of
// poppler-utils.
#pragma once

#include <array>
#include <cstdio>
#include <string>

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

} // namespace zvtest
