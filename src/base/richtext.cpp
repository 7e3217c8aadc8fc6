/*
 * Reads an RTF text in one pass into Windows-1252 characters with a font index for each.
 * ToRichText::Lies builds a Leser, whose lies() walks the braces, control words and plain
 * characters and hands them to wort() and zeichen(). The top of stapel holds the current font and
 * destination; a brace pushes a copy or pops it, so formatting ends with its group. The basis font
 * must be set before lies() runs, because the first state copies it.
 */
#include "base/richtext.h"

#include "platform/cp1252.h"

#include <cctype>
#include <map>
#include <string_view>

namespace {

enum class Ziel { Text, Schriften, Farben, Ueberspringen };

struct Zustand {
    zv::print::Font font;
    Ziel ziel = Ziel::Text;
    int uc = 1;
    bool neueGruppe = true; // no control word read yet in this group
};

// The destinations whose text is never shown.
bool ueberspringen(std::string_view w) {
    static const char* const namen[] = {"stylesheet", "info",     "pict",       "header",    "footer",  "headerl",
                                        "headerr",    "footerl",  "footerr",    "listtable", "listoverridetable",
                                        "generator",  "themedata", "colorschememapping", "latentstyles", "rsidtbl",
                                        "xmlnstbl",   "datastore", "object",    "fldinst",   "filetbl", "revtbl",
                                        "footnote",   "annotation", "nonshppict"};
    for (const char* n : namen)
        if (w == n) return true;
    return false;
}

struct Leser {
    const std::string& s;
    std::size_t i = 0;
    TRichText& out;
    std::vector<Zustand> stapel;
    std::map<int, std::string> schriften;
    // The position in the table is the \cf number; a table that starts with a bare ";" gets black
    // at 0.
    std::vector<zv::print::Color> farben;
    int schriftNr = -1;          // the font table entry being read
    std::string schriftName;
    int rot = 0, gruen = 0, blau = 0;
    int ueberspringeZeichen = 0; // replacement characters after \u still to skip

    void zeichen(char c) {
        Zustand& z = stapel.back();
        // Decoded characters are counted, so a replacement written as \'e4 counts as one.
        if (ueberspringeZeichen > 0) {
            --ueberspringeZeichen;
            return;
        }
        if (z.ziel == Ziel::Schriften) {
            if (c == ';') {
                // Text before the first \f number belongs to no entry and is dropped.
                if (schriftNr >= 0) schriften[schriftNr] = schriftName;
                schriftName.clear();
            } else {
                schriftName += c;
            }
            return;
        }
        if (z.ziel == Ziel::Farben) {
            if (c == ';') {
                // Red sits in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
                farben.push_back(static_cast<zv::print::Color>(rot | (gruen << 8) | (blau << 16)));
                rot = gruen = blau = 0;
            }
            return;
        }
        if (z.ziel != Ziel::Text) return;
        // A font is added just once, so text that returns to earlier formatting reuses its index.
        int nr = -1;
        for (std::size_t k = 0; k < out.fonts.size(); ++k)
            if (out.fonts[k] == z.font) nr = static_cast<int>(k);
        if (nr < 0) {
            out.fonts.push_back(z.font);
            nr = static_cast<int>(out.fonts.size()) - 1;
        }
        out.text += c;
        out.format.push_back(nr);
    }

    // The destination is settled first, since the same word differs by place: \f opens an entry in
    // the font table but picks a font in text.
    void wort(const std::string& w, bool mitZahl, int n) {
        Zustand& z = stapel.back();
        const bool erstes = z.neueGruppe;
        // The names in ueberspringen() count only as the first word of a group; \fonttbl and
        // \colortbl work at any place in it.
        z.neueGruppe = false;
        if (w == "fonttbl") z.ziel = Ziel::Schriften;
        else if (w == "colortbl") z.ziel = Ziel::Farben;
        else if (erstes && ueberspringen(w)) z.ziel = Ziel::Ueberspringen;
        if (z.ziel == Ziel::Ueberspringen) return;
        if (z.ziel == Ziel::Schriften) {
            if (w == "f") {
                schriftNr = n;
                schriftName.clear();
            }
            return;
        }
        if (z.ziel == Ziel::Farben) {
            if (w == "red") rot = n & 0xFF;
            else if (w == "green") gruen = n & 0xFF;
            else if (w == "blue") blau = n & 0xFF;
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool an = !mitZahl || n != 0;
        zv::print::Font& f = z.font;
        // \fs counts half points, rounded up here: 24 gives 12 and 25 gives 13.
        if (w == "b") f.style.bold = an;
        else if (w == "i") f.style.italic = an;
        else if (w == "ul") f.style.underline = an;
        else if (w == "ulnone") f.style.underline = false;
        else if (w == "strike") f.style.strikeOut = an;
        else if (w == "fs" && mitZahl && n > 0) f.size = (n + 1) / 2;
        else if (w == "f" && mitZahl) {
            if (auto it = schriften.find(n); it != schriften.end() && !it->second.empty()) f.name = it->second;
        } else if (w == "cf" && mitZahl) {
            // \cf0 and numbers past the table fall back to the colour of basis.
            f.color = n > 0 && n < static_cast<int>(farben.size()) ? farben[static_cast<std::size_t>(n)] : basis.color;
        } else if (w == "plain") {
            // \plain resets everything but the font name.
            const std::string name = f.name;
            f = basis;
            f.name = name;
        } else if (w == "par" || w == "line") zeichen('\r');
        else if (w == "tab") zeichen(' ');
        else if (w == "uc" && mitZahl) z.uc = n;
        else if (w == "u" && mitZahl) {
            const char32_t u = static_cast<char32_t>(n < 0 ? n + 65536 : n);
            const int c = zv::cp1252::fromUnicode(u);
            zeichen(c >= 0 ? static_cast<char>(c) : '?');
            // Set after zeichen(), which would otherwise swallow the character itself as a
            // replacement.
            ueberspringeZeichen = z.uc;
        } else if (w == "emdash") zeichen('\x97');
        else if (w == "endash") zeichen('\x96');
        else if (w == "bullet") zeichen('\x95');
        else if (w == "lquote") zeichen('\x91');
        else if (w == "rquote") zeichen('\x92');
        else if (w == "ldblquote") zeichen('\x93');
        else if (w == "rdblquote") zeichen('\x94');
    }

    zv::print::Font basis;

    bool lies() {
        // This bottom state is never popped, because a brace that closes nothing returns false;
        // stapel.back() therefore exists throughout.
        stapel.push_back({basis, Ziel::Text, 1, true});
        int tiefe = 0;
        bool begonnen = false;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '{') {
                Zustand neu = stapel.back();
                neu.neueGruppe = true;
                stapel.push_back(neu);
                ++tiefe;
                begonnen = true;
                ++i;
            } else if (c == '}') {
                if (tiefe == 0) return false;
                stapel.pop_back();
                --tiefe;
                ++i;
                if (tiefe == 0) {
                    // Only white space or NULs may follow the document's group.
                    for (; i < s.size(); ++i)
                        if (!std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '\0') return false;
                    return true;
                }
            } else if (c == '\\') {
                ++i;
                if (i >= s.size()) return false;
                const char d = s[i];
                if (std::isalpha(static_cast<unsigned char>(d))) {
                    std::string w;
                    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) w += s[i++];
                    bool mitZahl = false, minus = false;
                    int n = 0;
                    if (i < s.size() && s[i] == '-') {
                        minus = true;
                        ++i;
                    }
                    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                        mitZahl = true;
                        // Further digits are consumed but ignored, which keeps n within an int.
                        if (n < 100000000) n = n * 10 + (s[i] - '0');
                        ++i;
                    }
                    if (minus) n = -n;
                    // One blank ends the word and belongs to it; a second one is text.
                    if (i < s.size() && s[i] == ' ') ++i;
                    wort(w, mitZahl, n);
                } else if (d == '\'') {
                    // Two hex digits must follow; a cut-off pair fails the whole text.
                    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
                        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
                        return false;
                    zeichen(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
                    i += 3;
                } else {
                    ++i;
                    // \* marks a group that may be ignored; a following \fonttbl or \colortbl
                    // still claims it.
                    if (d == '*') stapel.back().ziel = Ziel::Ueberspringen;
                    else if (d == '\\' || d == '{' || d == '}') zeichen(d);
                    else if (d == '~') zeichen('\xA0');
                    else if (d == '_') zeichen('-');
                    else if (d == '\r' || d == '\n') zeichen('\r');
                    stapel.back().neueGruppe = false;
                }
            } else {
                ++i;
                // Raw line breaks only wrap the RTF source and are no text.
                if (c == '\r' || c == '\n' || c == '\0') continue;
                if (tiefe > 0) zeichen(c);
            }
        }
        // A complete document returns inside the loop, so running out of input gives false.
        return begonnen && tiefe == 0;
    }
};

} // namespace

bool ToRichText::IstRTF(const std::string& s) { return s.rfind("{\\rtf", 0) == 0; }

bool ToRichText::Lies(const std::string& rtf, const zv::print::Font& basis, TRichText& out) {
    out = TRichText{};
    if (!IstRTF(rtf)) return false;
    Leser l{rtf, 0, out, {}, {}, {}};
    l.basis = basis;
    if (l.lies()) return true;
    out = TRichText{};
    return false;
}
