/*
 * Passes printer choice, settings, drawing and measuring on to the device behind dev(), and builds
 * text layout on top of it. Line breaking starts in passendeLaenge, which measures how much of a
 * text fits; ersteZeilePrim cuts that back to a permitted break, and textoutbreite and the
 * plain-text path of PrintRichEditIntoRect repeat it line by line. Formatted text goes through
 * druckeRichText, which first measures each character in its own font. The font is state of the
 * device, so it must be set before anything is measured.
 */
#include "base/printerwrapper.h"

#include "base/richtext.h"
#include "base/strings.h"
#include "platform/desktop_seams.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a line may end after its i-th character (from 1): after a blank, comma or
// semicolon, a full stop before a blank, a hyphen inside the text, or at the end.
bool umbruchNach(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    // i must be at least 1. s[i - 1] is the i-th character and s[i] the one after it, so "a. b"
    // may break after the stop but "3.5" may not.
    const char c = s[static_cast<std::size_t>(i - 1)];
    if (c == ' ' || c == ',' || c == ';' || i == n) return true;
    if (c == '.' && i < n && s[static_cast<std::size_t>(i)] == ' ') return true;
    return c == '-' && i < n;
}

} // namespace

namespace {

zv::print::Device& dev() { return zv::print::printer(); }

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
// unlike mulDiv.
std::int16_t roundHalfEven(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// v * mal / durch, rounded to the nearest whole number (halves away from zero).
int mulDiv(int v, int mal, int durch) {
    // The product is formed in double, so v * mal cannot overflow int; a divisor of 0 answers 0.
    return durch == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(v) * mal / durch));
}

} // namespace

int TPrinterSS::textheight(const std::string& s) const { return dev().textHeight(s); }
int TPrinterSS::textwidth(const std::string& s) const { return dev().textWidth(s); }

std::string TPrinterSS::getName() const {
    auto names = dev().printerNames();
    int i = dev().printerIndex();
    // An index outside the list, as with an empty one, gives an empty name.
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string();
}

void TPrinterSS::setName(const std::string& s) {
    if (s.empty()) return;
    const auto names = dev().printerNames();
    // Names stored elsewhere may be cut to 28 characters: a longer name is found by its
    // beginning.
    for (size_t i = 0; i < names.size(); ++i) {
        // Exact names are tried first, because the search by beginning alone could pick "Laser 2"
        // for "Laser" if it came earlier in the list. Names of 29 characters and more are left to
        // the second loop. When neither loop finds one, the selected printer stays.
        if (names[i] == s && names[i].size() < 29) {
            dev().setPrinterIndex(static_cast<int>(i));
            return;
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].compare(0, s.size(), s) == 0) {
            dev().setPrinterIndex(static_cast<int>(i));
            return;
        }
    }
}

void TPrinterSS::setNr(int i) {
    // An index outside the list is ignored and the current printer kept.
    if (i >= 0 && i < getAnzPrinter()) dev().setPrinterIndex(i);
}
int TPrinterSS::getNr() const { return dev().printerIndex(); }
void TPrinterSS::setHochQuer(bool hoch) { dev().setPortrait(hoch); }
bool TPrinterSS::getHochQuer() const { return dev().portrait(); }
int TPrinterSS::getKopien() const { return dev().copies(); }
void TPrinterSS::setKopien(int i) { dev().setCopies(i); }
int TPrinterSS::getLogpixelsX() const { return dev().dpiX(); }
int TPrinterSS::getLogpixelsY() const { return dev().dpiY(); }

bool TPrinterSS::BegindocPrim(const std::string& titel) {
    // An empty title leaves the one set earlier, for example through setTitel, in place.
    if (!titel.empty()) dev().setTitle(titel);
    return dev().beginDoc();
}
void TPrinterSS::setTitel(const std::string& s) { dev().setTitle(s); }
bool TPrinterSS::Enddoc() { return dev().endDoc(); }

int TPrinterSS::getPhysicalOffsetX() const { return dev().physicalOffsetX(); }
int TPrinterSS::getPhysicalOffsetY() const { return dev().physicalOffsetY(); }
int TPrinterSS::getPageWidth() const { return dev().pageWidth(); }
int TPrinterSS::getPageHeight() const { return dev().pageHeight(); }
int TPrinterSS::getPhysicalWidth() const { return dev().physicalWidth(); }
int TPrinterSS::getPhysicalHeight() const { return dev().physicalHeight(); }
int TPrinterSS::getHorzRes() const { return dev().pageWidth(); }
int TPrinterSS::getVertRes() const { return dev().pageHeight(); }

void TPrinterSS::setFontParam(const std::string& FontName, int FontSize, zv::print::FontStyle FontStyle,
                              zv::print::Color FontColor) {
    // Starts from the device's current font, so an empty name or a size of 0 or less keeps the
    // present value. Style and colour have no such "keep" value and are replaced on each call.
    Font f = dev().font();
    if (!FontName.empty()) f.name = FontName;
    if (FontSize > 0) f.size = FontSize;
    f.style = FontStyle;
    f.color = FontColor;
    dev().setFont(f);
}

void TPrinterSS::setPenParam(zv::print::Color PColor, zv::print::PenStyle PStyle, int PWidth) {
    dev().setPen(PColor, PStyle, PWidth);
}
void TPrinterSS::setBrushParam(zv::print::Color BColor, zv::print::BrushStyle BStyle) { dev().setBrush(BColor, BStyle); }

void TPrinterSS::textout(int x, int y, const std::string& s) { dev().textOut(x, y, s); }
void TPrinterSS::textrect(const Rect& tr, int x, int y, const std::string& s) { dev().textRect(tr, x, y, s); }

// Answers how many characters of s fit into breite, 0 when not even the first does. schaetzung
// only chooses where the search starts: a good guess saves measurements, a bad one costs some, and
// 0 or less asks for a guess made here.
int TPrinterSS::passendeLaenge(const std::string& s, int breite, int schaetzung) const {
    const int n = static_cast<int>(s.size());
    if (n == 0) return 0;
    auto width = [&](int len) { return dev().textWidth(s.substr(0, static_cast<size_t>(len))); };
    // Prefix widths grow with the length, so the longest prefix that fits is found by
    // widening a bracket around the estimated length step by step and then halving it.
    // Only prefixes about one line long are measured.
    if (schaetzung <= 0) schaetzung = breite / std::max(1, dev().textWidth("n"));
    int k = std::clamp(schaetzung, 1, n);
    // From here on the answer lies between lo and hi: lo characters are known to fit (0 trivially
    // do), and more than hi are ruled out.
    int lo = 0, hi = n;
    int schritt = 2;
    if (width(k) <= breite) {
        lo = k;
        // The step doubles. With a guess of 50, 57 fitting and n = 200, the lengths 52 and 56 fit
        // and 64 does not, which leaves 56 to 63 for the halving. If k reaches n first, hi stays n
        // and the whole text remains possible.
        for (k = lo + schritt; k < n; k = lo + schritt) {
            if (width(k) > breite) {
                hi = k - 1;
                break;
            }
            lo = k;
            schritt *= 2;
        }
    } else {
        hi = k - 1;
        // The same search downwards. With a guess of 50 and 40 fitting, 47 and 42 are too wide and
        // 33 fits, leaving 33 to 41. If k drops to 0 or below, lo stays 0.
        for (k = hi - schritt; k > 0; k = hi - schritt) {
            if (width(k) <= breite) {
                lo = k;
                break;
            }
            hi = k - 1;
            schritt *= 2;
        }
    }
    while (lo < hi) {
        // Rounds up on purpose: with lo 4 and hi 5 the middle is 5. Rounded down it would be 4,
        // and lo = mid would repeat forever.
        int mid = (lo + hi + 1) / 2;
        if (width(mid) <= breite)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

std::string TPrinterSS::ersteZeile(const std::string& s, int breite) const {
    // 0 means there is no earlier line to estimate from.
    int passend = 0;
    return ersteZeilePrim(s, breite, passend);
}

// passend goes in as the estimate and comes out as the number of characters that fit, before the
// cut back to a break. Callers hand the same variable in again for the next line.
std::string TPrinterSS::ersteZeilePrim(const std::string& s, int breite, int& passend) const {
    const int n = static_cast<int>(s.size());
    passend = passendeLaenge(s, breite, passend);
    // Walks back from the longest fit to the nearest break. "Hallo Welt" with 8 characters fitting
    // goes back to 6 and gives "Hallo ", the blank staying with the line. A text that fits whole
    // is returned at once, since its end counts as a break.
    for (int i = passend; i >= 1; --i)
        if (umbruchNach(s, i)) return s.substr(0, static_cast<size_t>(i));
    // A word wider than the line is cut where it stops fitting. At least one character is taken
    // even when none fits, so callers that remove the line from their text always get further.
    return s.substr(0, static_cast<size_t>(std::max(passend, 1)));
}

// Returns the height used. Without flexibel that is one row, even for an empty text; with it, the
// sum of the wrapped rows, 0 for an empty text. Rows of 40 with a flexzeilenabstand of 5 make 135
// for three lines.
int TPrinterSS::textoutbreite(int x, int y, const std::string& s, int breite, bool flexibel, int flexzeilenabstand) {
    const int zeile = textheight("X") + flexzeilenabstand;
    if (!flexibel) {
        textrect({x, y, x + breite, y + zeile}, x, y, s);
        return zeile;
    }
    std::string rest = s;
    int hoehe = 0;
    int zeilen = 0;
    int passend = 0; // the previous line's length estimates the next
    while (!rest.empty()) {
        std::string line = ersteZeilePrim(rest, breite, passend);
        textout(x, y + zeilen * zeile, line);
        rest.erase(0, line.size());
        hoehe += zeile;
        ++zeilen;
    }
    return hoehe;
}

void TPrinterSS::newpage() { dev().newPage(); }
void TPrinterSS::Draw(int x, int y, const Picture& picture) { dev().draw(x, y, picture); }
void TPrinterSS::StretchDraw(const Rect& r, const Picture& picture) { dev().stretchDraw(r, picture); }
void TPrinterSS::MoveTo(int x, int y) { dev().moveTo(x, y); }
void TPrinterSS::LineTo(int x, int y) { dev().lineTo(x, y); }
void TPrinterSS::rectangle(int x1, int y1, int x2, int y2) { dev().rectangle(x1, y1, x2, y2); }
void TPrinterSS::Fillrect(const Rect& r) { dev().fillRect(r); }

bool TPrinterSS::DoPrintSetupDialog() { return zv::seams::printerDialogs().printSetupDialog(dev()); }
bool TPrinterSS::DoPrintDialog() { return zv::seams::printerDialogs().printDialog(dev()); }

void TPrinterSS::SetPrinterSettings(int PrintQuality, int YResolution, int Papersize, int Schacht,
                                    bool Benutzerformat, double Breite, double Hoehe) {
    using namespace zv::print;
    const std::string name = ToStrings::AnsiUpperCase(getName());
    // The reset comes before the mode is read, so the values below are laid over what the device
    // reports after it. If no mode can be read, the method ends with the reset done and nothing
    // else set.
    dev().resetDeviceMode();
    DeviceMode m;
    if (!dev().deviceMode(m)) return;
    m.printQuality = static_cast<std::int16_t>(PrintQuality);
    // An explicit YResolution wins; otherwise a PrintQuality above 100 serves for both directions,
    // so 600 gives 600 by 600. With smaller values yResolution keeps what the device reported.
    if (YResolution != 0)
        m.yResolution = static_cast<std::int16_t>(YResolution);
    else if (PrintQuality > 100)
        m.yResolution = static_cast<std::int16_t>(PrintQuality);
    m.paperSize = static_cast<std::int16_t>(Papersize);
    m.fields |= DM_PRINTQUALITY | DM_YRESOLUTION | DM_PAPERSIZE;
    // The name was put in capitals above, so any spelling of it matches. For these printers the
    // custom size and the paper source are left as the device reported them.
    if (name.find("DYMO") == std::string::npos) {
        if (Benutzerformat && Breite > 0) {
            // The fields hold tenths of the unit passed in: a Breite of 62.5 becomes 625. The
            // paper size set above is then replaced by 0, so that the measurements count instead
            // of a named format.
            m.paperWidth = roundHalfEven(Breite * 10);
            m.paperLength = roundHalfEven(Hoehe * 10);
            m.paperSize = 0;
            m.fields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        }
        m.defaultSource = static_cast<std::int16_t>(Schacht);
        m.fields |= DM_DEFAULTSOURCE;
    }
    dev().setDeviceMode(m);
}

void TPrinterSS::SetPrinterSettingsPrim(const zv::print::DeviceMode& DevMode) {
    zv::print::DeviceMode current;
    // An identical mode is not set again, which spares the device a reset. When the current mode
    // cannot be read, the new one is set regardless.
    if (dev().deviceMode(current) && current == DevMode) return;
    dev().resetDeviceMode();
    dev().setDeviceMode(DevMode);
}

bool TPrinterSS::GetPrinterSettings(zv::print::DeviceMode& DeviceMode) const { return dev().deviceMode(DeviceMode); }

// Converts PageRect to device pixels measured from the printable area. RectScaling 0 means it
// already is in pixels. Otherwise its absolute value is the number of units per inch times 100,
// and the sign tells whether right and bottom are coordinates (positive) or margins (negative).
TPrinterSS::Rect TPrinterSS::RichEditRechteck(const Rect& PageRect, int RectScaling) const {
    if (RectScaling == 0) return PageRect;
    const int dpiX = dev().dpiX(), dpiY = dev().dpiY();
    const int offX = dev().physicalOffsetX(), offY = dev().physicalOffsetY();
    const int teiler = RectScaling > 0 ? RectScaling : -RectScaling;
    // At 2540 units and 300 dpi a value of 10 becomes 10 * 30000 / 2540, rounded to 118. With a
    // physical offset of 50 the left edge is then 68.
    auto px = [&](int v, int dpi) { return mulDiv(v, dpi * 100, teiler); };
    Rect r;
    r.left = px(PageRect.left, dpiX) - offX;
    r.top = px(PageRect.top, dpiY) - offY;
    if (RectScaling > 0) {
        r.right = px(PageRect.right, dpiX) - offX;
        r.bottom = px(PageRect.bottom, dpiY) - offY;
    } else {
        // Right and bottom are margins from the sheet's edges; the origin is the corner
        // of the printable area.
        r.right = dev().physicalWidth() - px(PageRect.right, dpiX) - offX;
        r.bottom = dev().physicalHeight() - px(PageRect.bottom, dpiY) - offY;
    }
    return r;
}


// Prints the characters from StartPos up to EndPos and returns the position of the first one not
// printed, or the end of the range. All widths are measured first, then the lines are laid out
// paragraph by paragraph. Each entry of rt.format must be a valid index into rt.fonts.
int TPrinterSS::druckeRichText(const TRichText& rt, const Rect& r, int StartPos, int EndPos) {
    const int laenge = static_cast<int>(rt.text.size());
    const int von = std::clamp(StartPos, 0, laenge);
    const int bis = EndPos < 0 || EndPos > laenge ? laenge : std::max(EndPos, von);
    // Kept because the fonts of the text are set on the device below; the last step puts this one
    // back.
    const zv::print::Font alt = dev().font();
    const int breite = std::max(r.width(), 0);
    // The width of each character in its own font, and the height of each font's line.
    std::vector<int> zeichenBreite(static_cast<std::size_t>(laenge), 0);
    std::vector<int> zeilenHoehe(rt.fonts.size(), 0);
    for (std::size_t f = 0; f < rt.fonts.size(); ++f) {
        dev().setFont(rt.fonts[f]);
        zeilenHoehe[f] = dev().textHeight("X");
    }
    for (int a = von; a < bis;) {
        int e = a;
        while (e < bis && rt.format[static_cast<std::size_t>(e)] == rt.format[static_cast<std::size_t>(a)]) ++e;
        dev().setFont(rt.fonts[static_cast<std::size_t>(rt.format[static_cast<std::size_t>(a)])]);
        int vorher = 0;
        for (int k = a; k < e; ++k) {
            // Measures the growing run and takes differences, so the widths add up to that of the
            // run as a whole: 10, 19 and 31 give 10, 9 and 12.
            const int w = dev().textWidth(rt.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(k - a + 1)));
            zeichenBreite[static_cast<std::size_t>(k)] = w - vorher;
            vorher = w;
        }
        a = e;
    }
    int y = r.top;
    int pos = von;
    int antwort = bis;
    const int standardHoehe = zeilenHoehe.empty() ? textheight("X") : zeilenHoehe.front();
    while (pos < bis) {
        int ende = pos;
        while (ende < bis && rt.text[static_cast<std::size_t>(ende)] != '\r') ++ende;
        // The body runs at least once, so an empty paragraph still takes up the height of a line.
        do {
            // The longest prefix that fits, cut back to where a line may end.
            const std::string absatz = rt.text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(ende - pos));
            int passend = 0, summe = 0;
            while (pos + passend < ende && summe + zeichenBreite[static_cast<std::size_t>(pos + passend)] <= breite)
                summe += zeichenBreite[static_cast<std::size_t>(pos + passend++)];
            // The rest of the paragraph is taken whole when it fits; otherwise 0 starts the search
            // for a break.
            int n = pos + passend == ende ? passend : 0;
            for (int i = passend; n == 0 && i >= 1; --i)
                if (umbruchNach(absatz, i)) n = i;
            // Without a break the line is cut at the width, but takes at least one character so
            // that the loop ends. The upper limit keeps n at 0 for an empty paragraph.
            if (n == 0) n = std::min(std::max(passend, 1), ende - pos);
            int hoehe = absatz.empty() ? standardHoehe : 0;
            for (int k = pos; k < pos + n; ++k)
                hoehe = std::max(hoehe, zeilenHoehe[static_cast<std::size_t>(rt.format[static_cast<std::size_t>(k)])]);
            // Checked before anything of the line is drawn, so a line is printed whole or left for
            // the next call.
            if (y + hoehe > r.bottom) {
                antwort = pos;
                break;
            }
            // The line's pieces of one font each, on a common bottom line.
            int x = r.left;
            for (int a = pos; a < pos + n;) {
                int e = a;
                const int f = rt.format[static_cast<std::size_t>(a)];
                while (e < pos + n && rt.format[static_cast<std::size_t>(e)] == f) ++e;
                dev().setFont(rt.fonts[static_cast<std::size_t>(f)]);
                // A piece with a line height of 30 in a line of 50 starts 20 lower, which lines up
                // the bottoms.
                textrect(r, x, y + hoehe - zeilenHoehe[static_cast<std::size_t>(f)],
                         rt.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(e - a)));
                for (int k = a; k < e; ++k) x += zeichenBreite[static_cast<std::size_t>(k)];
                a = e;
            }
            y += hoehe;
            pos += n;
        } while (pos < ende);
        // The break above leaves only the inner loop. pos was still below bis there, so an antwort
        // other than bis reliably means the rectangle is full.
        if (antwort != bis) break;
        if (pos < bis) ++pos; // the break itself
    }
    dev().setFont(alt);
    return antwort;
}

// A caller printing over several pages passes the answer as the next StartPos. If not even one
// line fits, the answer is the start itself, so such a loop needs a rectangle at least one line
// high.
int TPrinterSS::PrintRichEditIntoRect(const std::string& RichEditText, const Rect& PageRect, int RectScaling,
                                      int StartPos, int EndPos) {
    // Rich text is printed with its own fonts; one that does not parse leaves the
    // control empty, so nothing is printed.
    if (ToRichText::IstRTF(RichEditText)) {
        TRichText rt;
        if (!ToRichText::Lies(RichEditText, dev().font(), rt)) return 0;
        return druckeRichText(rt, RichEditRechteck(PageRect, RectScaling), StartPos, EndPos);
    }
    const int laenge = static_cast<int>(RichEditText.size());
    const int von = std::clamp(StartPos, 0, laenge);
    // A negative EndPos or one past the text means up to the end; one before the start gives an
    // empty range, which prints nothing and returns the start.
    const int bis = EndPos < 0 || EndPos > laenge ? laenge : std::max(EndPos, von);
    const Rect r = RichEditRechteck(PageRect, RectScaling);
    const int zeile = textheight("X");
    const int breite = std::max(r.width(), 0);
    int y = r.top;
    int pos = von;
    // Carried over from line to line and across paragraphs as the estimate for ersteZeilePrim.
    int passend = 0;
    while (pos < bis) {
        // The paragraph up to the next break, then its lines.
        int ende = pos;
        while (ende < bis && RichEditText[static_cast<size_t>(ende)] != '\r' &&
               RichEditText[static_cast<size_t>(ende)] != '\n')
            ++ende;
        std::string rest = RichEditText.substr(static_cast<size_t>(pos), static_cast<size_t>(ende - pos));
        do {
            // pos counts the characters already printed, so it names the first one left over.
            if (y + zeile > r.bottom) return pos;
            const std::string line = rest.empty() ? std::string() : ersteZeilePrim(rest, breite, passend);
            if (!line.empty()) textrect(r, r.left, y, line);
            y += zeile;
            pos += static_cast<int>(line.size());
            rest.erase(0, line.size());
        } while (!rest.empty());
        if (pos < bis) {
            // The break itself (CR LF counts as one).
            if (RichEditText[static_cast<size_t>(pos)] == '\r' && pos + 1 < bis &&
                RichEditText[static_cast<size_t>(pos + 1)] == '\n')
                ++pos;
            // With "ab", CR LF, CR LF, "cd" pos goes from 2 to 4 and then to 6: three rows, the
            // middle one empty.
            ++pos;
        }
    }
    return bis;
}

std::vector<std::string> TPrinterSS::getFonts() const { return dev().fonts(); }
bool TPrinterSS::Printing() const { return dev().printing(); }
int TPrinterSS::getPageNumber() const { return dev().pageNumber(); }
zv::print::Device& TPrinterSS::getCanvas() const { return dev(); }
int TPrinterSS::getAnzPrinter() const { return static_cast<int>(dev().printerNames().size()); }
