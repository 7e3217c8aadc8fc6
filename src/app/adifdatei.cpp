#include "app/adifdatei.h"

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textcodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace {

// The value of a length part of digits only; npos else. The length is never used to
// allocate: it only tells how far the value reaches.
std::size_t zifferLaenge(std::string_view s) {
    if (s.empty() || s.size() > 12) return std::string_view::npos;
    std::size_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::string_view::npos;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

std::string_view trimmt(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// A byte as the record keeps it: in a value control bytes as blanks, upper-cased
// Windows-1252 (t); in a name only "a" to "z" upper-cased (name).
struct Grosstabelle {
    char t[256];
    char name[256];
    Grosstabelle() {
        for (int i = 0; i < 256; ++i) {
            const auto u = static_cast<unsigned char>(i);
            t[i] = u < 0x20 || u == 0x7F ? ' ' : static_cast<char>(zv::cp1252::upper(u));
            name[i] = static_cast<char>(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u);
        }
    }
};
const Grosstabelle& gross() {
    static const Grosstabelle g;
    return g;
}

// Eight bytes at a time, as one little-endian word: the reader's own scans work on words
// where the machine keeps them so, and byte by byte elsewhere.
constexpr bool kWorte = std::endian::native == std::endian::little;
constexpr std::uint64_t kEins = 0x0101010101010101ull, kHoch = kEins * 0x80;

std::uint64_t wort(const char* q) {
    std::uint64_t w;
    std::memcpy(&w, q, 8);
    return w;
}
// The bytes of w below n, as a mask of whole bytes.
std::uint64_t ersteBytes(std::size_t n) { return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1; }
// Bit 7 set in the lowest zero byte of w (bytes above it may be set too).
std::uint64_t nullbytes(std::uint64_t w) { return (w - kEins) & ~w & kHoch; }
// The bytes from 'a' to 'z' upper-cased, all others as they are.
std::uint64_t asciiGross(std::uint64_t w) {
    const std::uint64_t sieben = w & ~kHoch;
    const std::uint64_t klein = (sieben + (0x80 - 'a') * kEins) & ~(sieben + (0x80 - 'z' - 1) * kEins) & ~w & kHoch;
    return w - (klein >> 2);
}
// Bit 7 set in each byte that is not printable ASCII (below 0x20, 0x7F and above).
std::uint64_t nichtDruckbar(std::uint64_t w) {
    const std::uint64_t sieben = w & ~kHoch;
    return ((sieben + kEins) | w | ~(sieben + 0x60 * kEins)) & kHoch;
}

// Copies n bytes from q to z as the record keeps them; answers the end written. Words of
// printable ASCII, by far the most, are upper-cased at once. Up to seven bytes behind the
// end may be written, and read where q's bytes go on to lesbarBis.
char* uebertrage(char* z, const char* q, std::size_t n, const char* lesbarBis, const char* t) {
    const char* const e = q + n;
    if constexpr (kWorte) {
        while (q != e) {
            const auto rest = static_cast<std::size_t>(e - q);
            if (rest < 8 && lesbarBis - q < 8) break;
            const std::uint64_t w = wort(q);
            const std::size_t k = std::min<std::size_t>(rest, 8);
            if (nichtDruckbar(w) & ersteBytes(k)) {
                for (std::size_t i = 0; i < k; ++i) z[i] = t[static_cast<unsigned char>(q[i])];
            } else {
                const std::uint64_t g = asciiGross(w);
                std::memcpy(z, &g, 8);
            }
            q += k;
            z += k;
        }
    }
    for (; q != e; ++q, ++z) *z = t[static_cast<unsigned char>(*q)];
    return z;
}

// The bytes the tag scan stops at: ':' parts name, length and type; '>' ends the tag, a
// '<' before it makes the "<" text.
struct Tagzeichen {
    bool t[256] = {};
    bool erlaubt[256] = {}; // letters, digits and "_": the bytes of a field name
    bool ziffer[256] = {};  // the bytes of a length
    Tagzeichen() {
        t[static_cast<unsigned char>(':')] = t[static_cast<unsigned char>('>')] = t[static_cast<unsigned char>('<')] = true;
        for (int c = 0; c < 256; ++c) {
            erlaubt[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            ziffer[c] = c >= '0' && c <= '9';
        }
    }
};
const Tagzeichen& tagzeichen() {
    static const Tagzeichen z;
    return z;
}

// The first place from e on before n whose byte is ':', '<' or '>'; n if there is none.
std::size_t naechstesTagzeichen(const char* b, std::size_t e, std::size_t n, const bool* tabelle) {
    if constexpr (kWorte) {
        for (; n - e >= 8; e += 8) {
            const std::uint64_t w = wort(b + e);
            // '<' (0x3C) and '>' (0x3E) differ in bit 1 only.
            const std::uint64_t treffer = nullbytes(w ^ (':' * kEins)) | nullbytes((w | 0x02 * kEins) ^ ('>' * kEins));
            if (treffer) return e + static_cast<std::size_t>(std::countr_zero(treffer)) / 8;
        }
    }
    while (e < n && !tabelle[static_cast<unsigned char>(b[e])]) ++e;
    return e;
}

// Whether a name of three bytes is muster (upper-case letters) in any case.
bool istWort(std::string_view name, const char (&muster)[4]) {
    return name.size() == 3 && (name[0] & 0xDF) == muster[0] && (name[1] & 0xDF) == muster[1] && (name[2] & 0xDF) == muster[2];
}

// Whether bytes hold no byte above 0x7F, eight at a time.
bool nurAscii(std::string_view s) {
    std::size_t i = 0;
    std::uint64_t oder = 0;
    for (; i + 8 <= s.size(); i += 8) oder |= wort(s.data() + i);
    for (; i < s.size(); ++i) oder |= static_cast<unsigned char>(s[i]);
    return (oder & kHoch) == 0;
}

// isUtf8WithMultibyte over a text whose bytes come piece by piece: a character cut at a
// piece's end is looked at whole with the bytes that follow. Pieces with bytes above 0x7F
// must be UTF-8 with multi-byte characters.
class TUtf8Suche {
public:
    void weiter(std::string_view s) {
        if (ungueltig_) return;
        if (restN_ > 0) {
            while (restN_ < zeichenLaenge(rest_[0]) && !s.empty() && folgebyte(s.front())) {
                rest_[restN_++] = s.front();
                s.remove_prefix(1);
            }
            if (restN_ < zeichenLaenge(rest_[0]) && s.empty()) return;
            pruefe(std::string_view(rest_, restN_));
            restN_ = 0;
        }
        // A lead byte among the last four whose character runs past the end waits.
        std::size_t schnitt = s.size();
        for (std::size_t i = s.size(); i > 0 && i + 4 > s.size(); --i) {
            if (folgebyte(s[i - 1])) continue;
            if (i - 1 + zeichenLaenge(s[i - 1]) > s.size()) schnitt = i - 1;
            break;
        }
        pruefe(s.substr(0, schnitt));
        restN_ = s.size() - schnitt;
        if (restN_ > 0) std::memcpy(rest_, s.data() + schnitt, restN_);
    }
    // After the last piece.
    bool utf8() {
        if (restN_ > 0) pruefe(std::string_view(rest_, restN_));
        restN_ = 0;
        return !ungueltig_ && hoch_;
    }

private:
    static bool folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
    // The bytes of a character beginning with c, as far as a lead byte tells; 1 else.
    static std::size_t zeichenLaenge(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0xC2 && u <= 0xDF ? 2 : u >= 0xE0 && u <= 0xEF ? 3 : u >= 0xF0 && u <= 0xF4 ? 4 : 1;
    }
    void pruefe(std::string_view stueck) {
        if (nurAscii(stueck)) return;
        if (zv::textcodec::isUtf8WithMultibyte(stueck)) hoch_ = true;
        else ungueltig_ = true;
    }

    char rest_[4];
    std::size_t restN_ = 0;
    bool hoch_ = false, ungueltig_ = false;
};

std::uintptr_t seite() {
    static const auto s = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return s;
}
// From this size on the records' buffer asks for huge pages.
constexpr std::size_t kGrosseSeitenAb = std::size_t{4} << 20;

// The text as the reader sees it: a window on its bytes. A text in memory is one window;
// a file is read piece by piece into one buffer used again and again, so that the memory
// held stays the records' whatever the file's size, and no page of the file is mapped.
class TFenster {
public:
    explicit TFenster(std::string_view text) : b_(text.data()), n_(text.size()), ende_(true) {}
    // such, where given, looks at every byte read.
    TFenster(int fd, TUtf8Suche* such) : fd_(fd), such_(such) {}
    ~TFenster() { std::free(puffer_); }
    TFenster(const TFenster&) = delete;
    TFenster& operator=(const TFenster&) = delete;

    const char* daten() const { return b_; }
    std::size_t groesse() const { return n_; }
    // No byte of the text lies behind the window.
    bool amEnde() const { return ende_; }
    // The errno of a failed read; the window ends there.
    int fehler() const { return fehler_; }

    // Drops the bytes before pos and reads on behind the rest, which begins the window
    // then, until the window holds at least mindestens bytes or the file ends; at least
    // one byte more than before, where the file has one.
    void nachladen(std::size_t pos, std::size_t mindestens = 0) {
        if (ende_) return;
        const std::size_t behalten = n_ - pos;
        if (pos > 0) std::memmove(puffer_, puffer_ + pos, behalten);
        n_ = behalten;
        mindestens = std::max(mindestens, behalten + 1);
        while (n_ < mindestens) {
            // Each read takes a whole piece; the buffer grows by at least half of what it
            // has, never by a length the text claims.
            if (platz_ - n_ < kAdifStueck) wachse(std::max(n_ + kAdifStueck, platz_ + platz_ / 2));
            const ssize_t r = ::read(fd_, puffer_ + n_, kAdifStueck);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                if (r < 0) fehler_ = errno;
                ende_ = true;
                break;
            }
            if (such_) such_->weiter(std::string_view(puffer_ + n_, static_cast<std::size_t>(r)));
            n_ += static_cast<std::size_t>(r);
        }
        b_ = puffer_;
    }

private:
    // A window held over a long tag grows without clearing what it gets, and a large one
    // is moved by the system's page tables rather than copied; its fresh pages are made
    // ready for the reads at once instead of one fault each.
    void wachse(std::size_t platz) {
        void* neu = std::realloc(puffer_, platz);
        if (!neu) throw std::bad_alloc();
        puffer_ = static_cast<char*>(neu);
#ifdef MADV_POPULATE_WRITE
        if (platz >= kGrosseSeitenAb) {
            const auto anfang = reinterpret_cast<std::uintptr_t>(puffer_);
            const std::uintptr_t von = (anfang + platz_ + seite() - 1) / seite() * seite();
            const std::uintptr_t bis = (anfang + platz) / seite() * seite();
            if (bis > von) ::madvise(reinterpret_cast<void*>(von), bis - von, MADV_POPULATE_WRITE);
        }
#endif
        platz_ = platz;
    }

    const char* b_ = nullptr;
    std::size_t n_ = 0;
    bool ende_ = false;
    int fd_ = -1;
    TUtf8Suche* such_ = nullptr;
    int fehler_ = 0;
    char* puffer_ = nullptr;
    std::size_t platz_ = 0;
};

class Leser {
public:
    // groesse: the text's size as far as known, for the records' room.
    Leser(TFenster& f, bool utf8, std::size_t groesse) : f_(f), utf8_(utf8) {
        // A value handed in piece by piece is no longer than the text: room for the
        // digits of its size is left before it.
        for (std::size_t g = groesse; g >= 10; g /= 10) ++luecke_;
        // Room for the records of a file with a length in every field, and for the ":",
        // length digits and ">" of every value handed in piece by piece, which are not in
        // the text: such a value begins in a window of its own, and every window but the
        // last reads at least one whole piece. So a long value never makes the buffer grow
        // (and be copied) under it. Other fields without a length make the records longer,
        // and the buffer grows.
        r_.saetze.reserve(groesse + kRand + (luecke_ + 2) * (groesse / kAdifStueck + 2));
    }

    TAdifInhalt lies() {
        std::size_t pos = 0;
        bool zeilenAnfang = true, kommentar = false;
        for (;;) {
            const char* const b = f_.daten();
            const std::size_t n = f_.groesse();
            std::size_t mehr = 0;
            if (offen_ != Offen::Nichts) {
                // A tag or a value begun in the window before goes on.
                pos = fortsetzen(pos, mehr);
                if (offen_ != Offen::Nichts) {
                    f_.nachladen(pos, mehr);
                    pos = 0;
                }
                zeilenAnfang = false;
                continue;
            }
            if (pos >= n) {
                if (f_.amEnde()) break;
                f_.nachladen(pos);
                pos = 0;
                continue;
            }
            if (kommentar) {
                // A comment line, to its end.
                while (pos < n && b[pos] != '\n' && b[pos] != '\r') ++pos;
                kommentar = pos >= n;
                continue;
            }
            const char c = b[pos];
            if (c == '<') {
                pos = tag(pos, mehr);
                if (offen_ != Offen::Nichts) {
                    // The tag or its value reaches past the window: read on.
                    f_.nachladen(pos, mehr);
                    pos = 0;
                }
                zeilenAnfang = false;
            } else if (c == '\n' || c == '\r') {
                zeilenAnfang = true;
                ++pos;
            } else if (zeilenAnfang && c == '#') {
                kommentar = true;
            } else {
                zeilenAnfang = false;
                ++pos;
            }
        }
        r_.letzterOhneEOR = satzAnzahl_ > 0;
        r_.saetze.verwirf();
        return std::move(r_);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    // The tag at pos ("<"); answers where the scan goes on. Where the tag or its value
    // reaches past the window before the text's end, offen_ tells what goes on in the
    // next window, which must begin at the place answered and hold at least mehr bytes.
    std::size_t tag(std::size_t pos, std::size_t& mehr) {
        const char* const b = f_.daten();
        const std::size_t n = f_.groesse();
        // The tag's end, and the first two ":" before it.
        std::size_t e = pos + 1, doppel = npos, doppel2 = npos;
        for (;;) {
            e = naechstesTagzeichen(b, e, n, zeichen_.t);
            if (e >= n) {
                if (f_.amEnde()) return e;
                // The tag runs on behind the window: what of it matters is kept, its
                // bytes are let go.
                kopf_ = {};
                offen_ = Offen::Kopf;
                return fortsetzen(pos + 1, mehr);
            }
            if (b[e] != ':') break;
            if (doppel == npos) doppel = e;
            else if (doppel2 == npos) doppel2 = e;
            ++e;
        }
        // A "<" without its ">" before the next "<" is text, not a tag.
        if (b[e] == '<') return e;
        const std::string_view name = trimmt(std::string_view(b + pos + 1, (doppel == npos ? e : doppel) - pos - 1));
        std::string_view laenge;
        if (doppel != npos)
            laenge = trimmt(std::string_view(b + doppel + 1, (doppel2 == npos ? e : doppel2) - doppel - 1));
        return feld(name, b + n, laenge, e + 1, mehr);
    }

    // What a tag ending at weiter - 1 ("<" name ":" laenge ... ">") does; name's bytes
    // can be read up to nameBis.
    std::size_t feld(std::string_view name, const char* nameBis, std::string_view laenge, std::size_t weiter,
                     std::size_t& mehr) {
        if (istWort(name, "EOH")) {
            // Only the first one ends the header; what came before it is no record.
            if (!kopfEnde_) {
                kopfEnde_ = true;
                r_.saetze.clear();
                r_.feldnamen.clear();
                bekannt_.clear();
                neu_.clear();
                satzAnzahl_ = vorigeAnzahl_ = 0;
            }
            return weiter;
        }
        if (istWort(name, "EOR")) {
            char* z = r_.saetze.schreibstelle(5);
            std::memcpy(z, "<EOR>", 5);
            r_.saetze.geschrieben(z + 5);
            r_.saetze.schliesse();
            for (const std::size_t i : neu_)
                if (bekannt_.insert(namen_[i].gross).second) r_.feldnamen.push_back(namen_[i].gross);
            neu_.clear();
            vorigeAnzahl_ = satzAnzahl_;
            satzAnzahl_ = 0;
            return weiter;
        }
        return wert(name, nameBis, zifferLaenge(laenge), weiter, mehr);
    }

    // The value of the field name from weiter on: l bytes, or without a length (npos) up
    // to the next "<".
    std::size_t wert(std::string_view name, const char* nameBis, std::size_t l, std::size_t weiter, std::size_t& mehr) {
        const char* const b = f_.daten();
        const std::size_t n = f_.groesse();
        const bool ende = f_.amEnde();
        std::string_view roh;
        if (l != npos && l > n - weiter) {
            // A length that ends inside the text only: the next window holds the value.
            if (!ende) {
                if (name.data() != offenName_.data())
                    offenName_.assign(name.size() > kNameMax ? std::string_view{} : name);
                offenLaenge_ = l;
                offen_ = Offen::LaengeWert;
                mehr = l;
                return weiter;
            }
            l = npos;
        }
        if (l != npos) {
            roh = std::string_view(b + weiter, l);
            weiter += l;
        } else {
            const void* k = std::memchr(b + weiter, '<', n - weiter);
            if (!k && !ende) {
                // The value runs on behind the window: it goes into the record as it comes.
                beginneStrom(name, nameBis);
                offen_ = Offen::Wert;
                return fortsetzen(weiter, mehr);
            }
            const std::size_t bis = k ? static_cast<std::size_t>(static_cast<const char*>(k) - b) : n;
            roh = trimmt(std::string_view(b + weiter, bis - weiter));
            weiter = bis;
        }
        // A longer name is no field name: its value is passed over.
        if (name.empty() || name.size() > kNameMax) return weiter;
        // UTF-8 lengths count the file's bytes; the record holds the Windows-1252 value.
        std::string umgewandelt;
        const char* lesbarBis = b + n;
        if (utf8_) {
            umgewandelt = zv::cp1252::fromUtf8(roh, '?');
            roh = umgewandelt;
            lesbarBis = roh.data() + roh.size();
        }
        char* z = feldKopf(name, nameBis, roh.size());
        if (!z) return weiter;
        if (roh.size() < 10) {
            *z++ = static_cast<char>('0' + roh.size());
        } else {
            z = std::to_chars(z, z + 20, roh.size()).ptr;
        }
        *z++ = '>';
        r_.saetze.geschrieben(uebertrage(z, roh.data(), roh.size(), lesbarBis, gross_.t));
        return weiter;
    }

    // "<", the upper-cased name and ":" written straight into the records, with room for
    // platz bytes more; answers where the length goes, or nullptr where name is no field
    // name.
    char* feldKopf(std::string_view name, const char* nameBis, std::size_t platz) {
        if (name.empty() || name.size() > kNameMax) return nullptr;
        char* z = r_.saetze.schreibstelle(name.size() + platz + kRand);
        *z++ = '<';
        const std::string_view gross(z, name.size());
        z = uebertrage(z, name.data(), name.size(), nameBis, gross_.name);
        // Records mostly name the same fields in the same order: a name written as where
        // the record before had it is a field name known already; only the others are
        // checked, kept in strings that keep their room from record to record, and looked
        // up when the record ends.
        if (satzAnzahl_ >= vorigeAnzahl_ || namen_[satzAnzahl_].roh != name) {
            for (const char c : gross)
                if (!zeichen_.erlaubt[static_cast<unsigned char>(c)]) return nullptr;
            if (satzAnzahl_ == namen_.size()) namen_.emplace_back();
            namen_[satzAnzahl_].roh.assign(name);
            namen_[satzAnzahl_].gross.assign(gross);
            neu_.push_back(satzAnzahl_);
        }
        ++satzAnzahl_;
        *z++ = ':';
        return z;
    }

    // Goes on from pos with what offen_ tells; answers as tag().
    std::size_t fortsetzen(std::size_t pos, std::size_t& mehr) {
        const char* const b = f_.daten();
        const std::size_t n = f_.groesse();
        switch (offen_) {
        case Offen::Kopf: {
            std::size_t e = pos;
            for (;;) {
                const std::size_t a = e;
                e = naechstesTagzeichen(b, e, n, zeichen_.t);
                kopf_.weiter(std::string_view(b + a, e - a), zeichen_);
                if (e >= n) {
                    if (f_.amEnde()) offen_ = Offen::Nichts;
                    return n;
                }
                if (b[e] != ':') break;
                ++kopf_.teil;
                ++e;
            }
            offen_ = Offen::Nichts;
            if (b[e] == '<') return e;
            const std::string_view name = kopf_.name.wert(), laenge = kopf_.laenge.wert();
            return feld(name, name.data() + name.size(), laenge, e + 1, mehr);
        }
        case Offen::LaengeWert:
            offen_ = Offen::Nichts;
            return wert(offenName_, offenName_.data() + offenName_.size(), offenLaenge_, pos, mehr);
        case Offen::Wert: {
            const void* k = std::memchr(b + pos, '<', n - pos);
            const std::size_t bis = k ? static_cast<std::size_t>(static_cast<const char*>(k) - b) : n;
            strom(std::string_view(b + pos, bis - pos), b + n);
            if (!k && !f_.amEnde()) return n;
            endeStrom();
            offen_ = Offen::Nichts;
            return bis;
        }
        case Offen::Nichts:
            break;
        }
        return pos;
    }

    // A value without a length handed into the record piece by piece: its field's head
    // with room for the digits of its length, written when it ends.
    void beginneStrom(std::string_view name, const char* nameBis) {
        strom_ = {};
        char* z = feldKopf(name, nameBis, luecke_ + 1);
        if (!z) return;
        r_.saetze.geschrieben(z + luecke_ + 1);
        strom_.behalten = true;
    }
    // The value's next bytes; they can be read up to lesbarBis. The value is trimmed as
    // the whole: blanks before it are left out, blanks are written only when more
    // follows, and a UTF-8 character cut by the window's end waits for its other bytes.
    void strom(std::string_view s, const char* lesbarBis) {
        if (!strom_.behalten) return;
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
        if (!strom_.begonnen) {
            while (!s.empty() && blank(s.front())) s.remove_prefix(1);
            if (s.empty()) return;
            strom_.begonnen = true;
        }
        std::size_t letztes = s.size();
        while (letztes > 0 && blank(s[letztes - 1])) --letztes;
        const std::size_t hinten = s.size() - letztes;
        std::string_view koerper = s.substr(0, letztes);
        if (koerper.empty()) {
            schreibeRest();
            strom_.blanks += hinten;
            return;
        }
        if (strom_.blanks > 0) {
            char* z = r_.saetze.schreibstelle(strom_.blanks + kRand);
            std::memset(z, ' ', strom_.blanks);
            r_.saetze.geschrieben(z + strom_.blanks);
            strom_.laenge += strom_.blanks;
            strom_.blanks = 0;
        }
        if (strom_.restN > 0) {
            const std::size_t soll = utf8Laenge(strom_.rest[0]);
            while (strom_.restN < soll && !koerper.empty() && folgebyte(koerper.front())) {
                strom_.rest[strom_.restN++] = koerper.front();
                koerper.remove_prefix(1);
            }
            if (strom_.restN < soll && koerper.empty() && hinten == 0) return;
            schreibeRest();
        }
        std::size_t schnitt = koerper.size();
        if (utf8_ && hinten == 0) {
            // A lead byte among the last four whose character runs past the end waits.
            for (std::size_t i = koerper.size(); i > 0 && i + 4 > koerper.size(); --i) {
                if (folgebyte(koerper[i - 1])) continue;
                if (i - 1 + utf8Laenge(koerper[i - 1]) > koerper.size()) schnitt = i - 1;
                break;
            }
        }
        schreibeWert(koerper.substr(0, schnitt), lesbarBis);
        strom_.restN = koerper.size() - schnitt;
        if (strom_.restN > 0) std::memcpy(strom_.rest, koerper.data() + schnitt, strom_.restN);
        strom_.blanks = hinten;
    }
    void schreibeRest() {
        if (strom_.restN == 0) return;
        const std::string rest(strom_.rest, strom_.restN);
        strom_.restN = 0;
        schreibeWert(rest, rest.data() + rest.size());
    }
    void schreibeWert(std::string_view s, const char* lesbarBis) {
        std::string umgewandelt;
        if (utf8_) {
            umgewandelt = zv::cp1252::fromUtf8(s, '?');
            s = umgewandelt;
            lesbarBis = s.data() + s.size();
        }
        char* z = r_.saetze.schreibstelle(s.size() + kRand);
        r_.saetze.geschrieben(uebertrage(z, s.data(), s.size(), lesbarBis, gross_.t));
        strom_.laenge += s.size();
    }
    // The value's length into the room before it, and ">"; the value moves where the
    // length has fewer or more digits than the room.
    void endeStrom() {
        if (!strom_.behalten) return;
        schreibeRest();
        char ziffern[20];
        const std::size_t l = strom_.laenge;
        const auto d = static_cast<std::size_t>(std::to_chars(ziffern, ziffern + 20, l).ptr - ziffern);
        char* const ende = r_.saetze.schreibstelle(d + kRand);
        char* const wert = ende - l;
        char* const kopf = wert - luecke_ - 1;
        if (d != luecke_) std::memmove(kopf + d + 1, wert, l);
        std::memcpy(kopf, ziffern, d);
        kopf[d] = '>';
        r_.saetze.geschrieben(kopf + d + 1 + l);
    }

    static bool folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
    // The bytes of a character beginning with c as the conversion from UTF-8 takes them.
    static std::size_t utf8Laenge(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 ? 1 : (u >> 5) == 6 ? 2 : (u >> 4) == 14 ? 3 : (u >> 3) == 30 ? 4 : 1;
    }

    static constexpr std::size_t kNameMax = 64; // the longest field name kept
    // Room asked beyond a field's name and value: "<", ":", up to 20 digits, ">", and
    // the seven bytes the word copies may write behind the name and the value.
    static constexpr std::size_t kRand = 3 + 20 + 7 + 7;

    TFenster& f_;
    bool utf8_;
    std::size_t luecke_ = 1;
    // What runs on from one window into the next: a tag before its ">", a value of a
    // length the window does not hold, or a value without a length.
    enum class Offen : unsigned char { Nichts, Kopf, LaengeWert, Wert } offen_ = Offen::Nichts;
    // A tag's name and length as far as read, trimmed as a whole: a part that can no
    // longer be a field name or a length is held as none.
    struct Teil {
        std::string kern;
        bool luecke = false, ungueltig = false;
        void weiter(std::string_view s, std::size_t max, const bool* erlaubt) {
            for (const char c : s) {
                if (ungueltig) return;
                const auto u = static_cast<unsigned char>(c);
                if (u <= ' ') {
                    luecke = !kern.empty();
                } else if (luecke || kern.size() == max || !erlaubt[u]) {
                    ungueltig = true;
                } else {
                    kern.push_back(c);
                }
            }
        }
        std::string_view wert() const { return ungueltig ? std::string_view{} : std::string_view(kern); }
    };
    struct Kopf {
        Teil name, laenge;
        int teil = 0; // 0 the name, 1 the length, then the type
        void weiter(std::string_view s, const Tagzeichen& z) {
            if (teil == 0) name.weiter(s, kNameMax, z.erlaubt);
            else if (teil == 1) laenge.weiter(s, 12, z.ziffer);
        }
    } kopf_;
    std::string offenName_;
    std::size_t offenLaenge_ = 0;
    struct Strom {
        bool behalten = false, begonnen = false;
        std::size_t blanks = 0, laenge = 0, restN = 0;
        char rest[4] = {};
    } strom_;
    const Tagzeichen& zeichen_ = tagzeichen();
    const Grosstabelle& gross_ = gross();
    bool kopfEnde_ = false;
    TAdifInhalt r_;
    // The names of the fields read, as written and upper-cased: those of the record being
    // read up to satzAnzahl_, those of the record before behind it up to vorigeAnzahl_.
    // neu_ holds the places whose name differs from the record before's.
    struct Name {
        std::string roh, gross;
    };
    std::vector<Name> namen_;
    std::vector<std::size_t> neu_;
    std::size_t satzAnzahl_ = 0, vorigeAnzahl_ = 0;
    std::unordered_set<std::string> bekannt_;
};

constexpr std::string_view kUtf8Marke = "\xEF\xBB\xBF";

} // namespace

bool IstAdifFeldname(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!tagzeichen().erlaubt[static_cast<unsigned char>(c)]) return false;
    return true;
}

TAdifSaetze& TAdifSaetze::operator=(TAdifSaetze&& o) noexcept {
    if (this != &o) {
        std::free(text_);
        text_ = std::exchange(o.text_, nullptr);
        laenge_ = std::exchange(o.laenge_, 0);
        platz_ = std::exchange(o.platz_, 0);
        bereitBis_ = std::exchange(o.bereitBis_, 0);
        vorbereitet_ = std::exchange(o.vorbereitet_, 0);
        ende_ = std::move(o.ende_);
        o.ende_.clear();
    }
    return *this;
}

TAdifSaetze::~TAdifSaetze() { std::free(text_); }

void TAdifSaetze::reserve(std::size_t bytes) {
    if (bytes > platz_) wachse(bytes - laenge_);
}

void TAdifSaetze::wachse(std::size_t n) {
    const std::size_t platz = std::max(laenge_ + n, platz_ + platz_ / 2);
    void* neu = std::realloc(text_, platz);
    if (!neu) throw std::bad_alloc();
    text_ = static_cast<char*>(neu);
    platz_ = platz;
    // A fresh page costs a fault and its mapping when first written; a large buffer asks
    // for huge pages, each of which stands for hundreds of small ones. Only advice: where
    // the system has none, small pages serve.
#ifdef MADV_HUGEPAGE
    if (platz_ >= kGrosseSeitenAb) {
        const auto anfang = reinterpret_cast<std::uintptr_t>(text_);
        const std::uintptr_t von = (anfang + seite() - 1) / seite() * seite(), bis = (anfang + platz_) / seite() * seite();
        ::madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
    }
#endif
    // Pages behind what was written are made ready again from here on.
    vorbereitet_ = laenge_;
    bereitBis_ = laenge_;
}

// Writing into fresh memory costs a page fault per page; the pages ahead of the writing
// are mapped writable a few megabytes at a time instead. Where the system cannot, the
// pages are left to be mapped when written.
void TAdifSaetze::bereite() {
    constexpr std::size_t kSchritt = std::size_t{4} << 20;
    bereitBis_ = static_cast<std::size_t>(-1);
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t seite = ::seite();
    const auto anfang = reinterpret_cast<std::uintptr_t>(text_);
    const std::uintptr_t von = (anfang + std::max(vorbereitet_, laenge_) + seite - 1) / seite * seite;
    const std::uintptr_t bis = std::min(anfang + platz_, von + kSchritt) / seite * seite;
    if (bis <= von || ::madvise(reinterpret_cast<void*>(von), bis - von, MADV_POPULATE_WRITE) != 0) return;
    vorbereitet_ = bis - anfang;
    bereitBis_ = vorbereitet_ - std::min(vorbereitet_, kSchritt / 2);
#endif
}

TAdifInhalt LeseAdifText(std::string_view bytes) {
    bool utf8 = bytes.substr(0, 3) == kUtf8Marke;
    if (utf8) {
        bytes.remove_prefix(3);
    } else {
        TUtf8Suche such;
        such.weiter(bytes);
        utf8 = such.utf8();
    }
    TFenster f(bytes);
    return Leser(f, utf8, bytes.size()).lies();
}

TAdifLesen LeseAdifDatei(const std::string& pfad, TAdifInhalt& inhalt, std::string& fehler) {
    inhalt = {};
    fehler.clear();
    const std::filesystem::path p = zv::paths::toFs(pfad);
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) return TAdifLesen::FehltDatei;
    const auto unlesbar = [&](int nr) {
        fehler = pfad + ": " + zv::cp1252::fromUtf8(std::strerror(nr));
        return TAdifLesen::Unlesbar;
    };
    if (std::filesystem::is_directory(status)) return unlesbar(EISDIR);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unlesbar(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int nr = errno;
        ::close(fd);
        return unlesbar(nr);
    }
    if (S_ISREG(st.st_mode)) {
        // A file is read as Windows-1252 while the look for UTF-8 follows the reading, and
        // read again as UTF-8 only when the look says so at the end.
        const auto groesse = static_cast<std::size_t>(st.st_size);
        TUtf8Suche such;
        TFenster f(fd, &such);
        f.nachladen(0, kUtf8Marke.size());
        const bool marke = std::string_view(f.daten(), f.groesse()).substr(0, 3) == kUtf8Marke;
        if (marke) f.nachladen(kUtf8Marke.size());
        inhalt = Leser(f, marke, groesse).lies();
        int nr = f.fehler();
        if (nr == 0 && !marke && such.utf8()) {
            inhalt = {};
            if (::lseek(fd, 0, SEEK_SET) == 0) {
                TFenster nochmal(fd, nullptr);
                inhalt = Leser(nochmal, true, groesse).lies();
                nr = nochmal.fehler();
            } else {
                nr = errno;
            }
        }
        ::close(fd);
        if (nr != 0) {
            inhalt = {};
            return unlesbar(nr);
        }
        return TAdifLesen::Ok;
    }
    // Pipes and special files are read whole, once.
    std::string bytes;
    char puffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int nr = errno;
            ::close(fd);
            return unlesbar(nr);
        }
        if (n == 0) break;
        bytes.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    inhalt = LeseAdifText(bytes);
    return TAdifLesen::Ok;
}

std::string_view AdifWert(std::string_view satz, std::string_view name) {
    std::size_t pos = 0;
    while (pos < satz.size()) {
        if (satz[pos] != '<') return {};
        const std::size_t doppel = satz.find(':', pos);
        const std::size_t zu = satz.find('>', pos);
        if (zu == std::string_view::npos) return {};
        if (doppel == std::string_view::npos || doppel > zu) return {}; // <EOR>
        std::size_t l = 0;
        for (std::size_t i = doppel + 1; i < zu; ++i) l = l * 10 + static_cast<std::size_t>(satz[i] - '0');
        const std::string_view wert = satz.substr(zu + 1, l);
        if (satz.substr(pos + 1, doppel - pos - 1) == name) return wert;
        pos = zu + 1 + l;
    }
    return {};
}
