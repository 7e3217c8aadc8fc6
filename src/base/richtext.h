// Rich text as the printer wrapper prints it: an RTF text read into its plain characters
// with the font of each. Paragraph and line breaks become "\r" (one character, as a
// rich-text control counts them); tabs become a blank. Bold, italic, underline, strike,
// font, size and colour are kept; pictures, headers and other destinations are left out.
#pragma once

#include "platform/printer_device.h"

#include <string>
#include <vector>

struct TRichText {
    std::string text;                    // Windows-1252 characters
    std::vector<int> format;             // per character: index into fonts
    std::vector<zv::print::Font> fonts;  // the fonts used
};

class ToRichText {
public:
    // Whether s is RTF at all (it begins with "{\rtf").
    static bool IstRTF(const std::string& s);
    // Reads RTF; basis is the font of text before any font command. False, with out
    // empty, when the text does not parse (its braces do not balance).
    static bool Lies(const std::string& rtf, const zv::print::Font& basis, TRichText& out);
};
