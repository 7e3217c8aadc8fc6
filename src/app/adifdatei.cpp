#include "app/adifdatei.h"

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textcodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_set>

namespace {

char asciiGross(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A length part of digits only whose value fits before the end of the data; npos else.
// The length is never used to allocate: it only tells how far the value reaches.
std::size_t klareLaenge(std::string_view s, std::size_t rest) {
    if (s.empty() || s.size() > 12) return std::string_view::npos;
    std::size_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::string_view::npos;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n <= rest ? n : std::string_view::npos;
}

std::string_view trimmt(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// A value as the record keeps it: Windows-1252, control bytes as blanks, upper-cased.
std::string saubererWert(std::string_view roh, bool utf8) {
    std::string w = utf8 ? zv::cp1252::fromUtf8(roh, '?') : std::string(roh);
    for (char& c : w) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return zv::cp1252::upper(w);
}

class Leser {
public:
    Leser(std::string_view b, bool utf8) : b_(b), utf8_(utf8) {}

    TAdifInhalt lies() {
        const std::size_t n = b_.size();
        std::size_t pos = 0;
        bool zeilenAnfang = true;
        while (pos < n) {
            const char c = b_[pos];
            if (c == '<') {
                pos = tag(pos);
                zeilenAnfang = false;
            } else if (c == '\n' || c == '\r') {
                zeilenAnfang = true;
                ++pos;
            } else if (zeilenAnfang && c == '#') {
                // A comment line.
                while (pos < n && b_[pos] != '\n' && b_[pos] != '\r') ++pos;
            } else {
                zeilenAnfang = false;
                ++pos;
            }
        }
        r_.letzterOhneEOR = !satzNamen_.empty();
        return std::move(r_);
    }

private:
    // The tag at pos ("<"); answers where the scan goes on.
    std::size_t tag(std::size_t pos) {
        const std::size_t n = b_.size();
        std::size_t e = pos + 1;
        while (e < n && b_[e] != '>' && b_[e] != '<') ++e;
        // A "<" without its ">" before the next "<" is text, not a tag.
        if (e >= n || b_[e] == '<') return e;
        const std::string_view inhalt = b_.substr(pos + 1, e - pos - 1);
        const std::size_t doppel = inhalt.find(':');
        std::string name(trimmt(inhalt.substr(0, doppel)));
        for (char& ch : name) ch = asciiGross(ch);
        std::string_view laenge;
        if (doppel != std::string_view::npos) {
            laenge = inhalt.substr(doppel + 1);
            laenge = trimmt(laenge.substr(0, laenge.find(':')));
        }
        std::size_t weiter = e + 1;

        if (name == "EOH") {
            // Only the first one ends the header; what came before it is no record.
            if (!kopfEnde_) {
                kopfEnde_ = true;
                r_.saetze.clear();
                r_.feldnamen.clear();
                bekannt_.clear();
                satz_.clear();
                satzNamen_.clear();
            }
            return weiter;
        }
        if (name == "EOR") {
            satz_ += "<EOR>";
            r_.saetze.push_back(std::move(satz_));
            satz_.clear();
            for (std::string& f : satzNamen_)
                if (bekannt_.insert(f).second) r_.feldnamen.push_back(std::move(f));
            satzNamen_.clear();
            return weiter;
        }

        std::string_view roh;
        if (const std::size_t l = klareLaenge(laenge, n - weiter); l != std::string_view::npos) {
            roh = b_.substr(weiter, l);
            weiter += l;
        } else {
            std::size_t k = b_.find('<', weiter);
            if (k == std::string_view::npos) k = n;
            roh = trimmt(b_.substr(weiter, k - weiter));
            weiter = k;
        }
        if (!IstAdifFeldname(name)) return weiter;
        const std::string wert = saubererWert(roh, utf8_);
        satz_ += '<';
        satz_ += name;
        satz_ += ':';
        satz_ += std::to_string(wert.size());
        satz_ += '>';
        satz_ += wert;
        satzNamen_.push_back(std::move(name));
        return weiter;
    }

    std::string_view b_;
    bool utf8_;
    bool kopfEnde_ = false;
    TAdifInhalt r_;
    std::string satz_;
    std::vector<std::string> satzNamen_;
    std::unordered_set<std::string> bekannt_;
};

} // namespace

bool IstAdifFeldname(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

TAdifInhalt LeseAdifText(std::string_view bytes) {
    bool utf8 = false;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        utf8 = true;
    } else {
        utf8 = zv::textcodec::isUtf8WithMultibyte(bytes);
    }
    return Leser(bytes, utf8).lies();
}

TAdifLesen LeseAdifDatei(const std::string& pfad, TAdifInhalt& inhalt, std::string& fehler) {
    inhalt = {};
    fehler.clear();
    const std::filesystem::path p = zv::paths::toFs(pfad);
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (!std::filesystem::exists(status)) return TAdifLesen::FehltDatei;
    if (std::filesystem::is_directory(status)) {
        fehler = pfad + ": " + zv::cp1252::fromUtf8(std::strerror(EISDIR));
        return TAdifLesen::Unlesbar;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"), &std::fclose);
    if (!f) {
        fehler = pfad + ": " + zv::cp1252::fromUtf8(std::strerror(errno));
        return TAdifLesen::Unlesbar;
    }
    std::string bytes;
    const auto groesse = std::filesystem::file_size(p, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(groesse));
    char puffer[1 << 16];
    for (;;) {
        const std::size_t gelesen = std::fread(puffer, 1, sizeof puffer, f.get());
        bytes.append(puffer, gelesen);
        if (gelesen < sizeof puffer) break;
    }
    if (std::ferror(f.get())) {
        fehler = pfad + ": " + zv::cp1252::fromUtf8(std::strerror(errno));
        return TAdifLesen::Unlesbar;
    }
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
