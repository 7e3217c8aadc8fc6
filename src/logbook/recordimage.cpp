// Stored images of the project-table records. A record with a block is stored as its
// fixed part and the used part of the block. The used length comes from a length field
// that other programs write too, so it is clamped to the block for every computation:
// nothing is read or written past the block, and the stored length is never less than
// the fixed part nor more than the whole record.
#include "logbook/evaluationrecords.h"
#include "logbook/projectrecord.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t klemme(std::int32_t wert, std::size_t max) {
    if (wert <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(wert), max);
}

template <class R>
std::vector<std::uint8_t> bild(const R& r, std::size_t laenge) {
    std::vector<std::uint8_t> v(laenge);
    std::memcpy(v.data(), &r, laenge);
    return v;
}

// Copies at most sizeof(R) bytes and zero-fills the rest of the record.
template <class R>
void lese(const std::uint8_t* daten, std::size_t laenge, R& r) {
    const std::size_t n = daten ? std::min(laenge, sizeof(R)) : 0;
    auto* ziel = reinterpret_cast<std::uint8_t*>(&r);
    if (n) std::memcpy(ziel, daten, n);
    std::memset(ziel + n, 0, sizeof(R) - n);
}

// Zero-fills the block behind its used part: those bytes are not part of the value.
void leereRest(std::uint8_t* block, std::size_t benutzt, std::size_t groesse) {
    std::memset(block + benutzt, 0, groesse - benutzt);
}

} // namespace

std::size_t ProjectBlockLaenge(const TRecProject& r) { return klemme(r.LBlockGroesse, kProjectBlockGroesse); }
std::size_t LabelBlockLaenge(const TRecLabel& r) { return klemme(r.LBlockGroesse, kLabelBlockGroesse); }
std::size_t NotizBlockLaenge(const TRecLabelNotiz& r) { return klemme(r.Laenge, kLabelBlockGroesse); }

std::size_t GespeicherteLaenge(const TRecProject& r) { return kProjectFesterTeil + ProjectBlockLaenge(r); }
std::size_t GespeicherteLaenge(const TAuswertung&) { return sizeof(TAuswertung); }
std::size_t GespeicherteLaenge(const TRecLabel& r) { return kLabelFesterTeil + LabelBlockLaenge(r); }
std::size_t GespeicherteLaenge(const TRecLabelNotiz& r) { return kNotizFesterTeil + NotizBlockLaenge(r); }

std::vector<std::uint8_t> SpeicherBild(const TRecProject& r) { return bild(r, GespeicherteLaenge(r)); }
std::vector<std::uint8_t> SpeicherBild(const TAuswertung& r) { return bild(r, GespeicherteLaenge(r)); }
std::vector<std::uint8_t> SpeicherBild(const TRecLabel& r) { return bild(r, GespeicherteLaenge(r)); }
std::vector<std::uint8_t> SpeicherBild(const TRecLabelNotiz& r) { return bild(r, GespeicherteLaenge(r)); }

void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecProject& r) {
    lese(daten, laenge, r);
    leereRest(r.LBB, ProjectBlockLaenge(r), kProjectBlockGroesse);
}

void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TAuswertung& r) { lese(daten, laenge, r); }

void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecLabel& r) {
    lese(daten, laenge, r);
    leereRest(r.LBB, LabelBlockLaenge(r), kLabelBlockGroesse);
}

void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecLabelNotiz& r) {
    lese(daten, laenge, r);
    leereRest(r.LBB, NotizBlockLaenge(r), kLabelBlockGroesse);
}
