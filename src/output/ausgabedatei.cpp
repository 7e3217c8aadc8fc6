/*
 * Gathers text in a buffer and passes it in blocks to a replacement file object, which takes the
 * target's place at the end. Erstelle has to succeed first; Zeile and Text then fill the buffer,
 * leere empties it into the file, and Schliesse commits or Verwirf drops the result. The first
 * failure recorded stays in fehler_ and holds back further writes and the commit until the next
 * Erstelle clears it.
 */
#include "output/ausgabedatei.h"

#include "base/texttable.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {
// 1,048,576 bytes. Zeile and Text test the size after appending, so a block may be longer than
// this and one call's text is not split between two writes.
constexpr std::size_t kBlock = 1 << 20;
}

TAusgabeDatei::TAusgabeDatei() = default;

TAusgabeDatei::~TAusgabeDatei() = default;

void TAusgabeDatei::merkeFehler(int standard) {
    if (!fehler_.empty()) return;
    // Reads errno, so callers set it to 0 before the checked call; otherwise an old value could
    // pass for the reason. standard serves when the call failed without setting it.
    fehlerNummer_ = errno != 0 ? errno : standard;
    fehler_ = zv::cp1252::fromUtf8(std::strerror(fehlerNummer_));
}

std::string SperrenGrund(const zv::files::LockRefusal& r) {
    const auto grund = [](int e) { return zv::cp1252::fromUtf8(std::strerror(e)); };
    return TextUebersetzen("Datensatzsperre:") + " " + grund(r.record) + ", flock: " + grund(r.flock);
}

bool TAusgabeDatei::Erstelle(const std::string& pfad) {
    fehler_.clear();
    fehlerNummer_ = 0;
    sperren_ = {};
    einesAnderen_ = false;
    puffer_.clear();
    const std::filesystem::path ziel = zv::paths::toFs(pfad);
    // Another user's file in a folder where only owners may replace files: its rename
    // would be refused at the end, so nothing is written.
    if (const std::optional<zv::files::Refusal> r = zv::files::cannotReplace(ziel)) {
        einesAnderen_ = true;
        errno = r->error;
        merkeFehler(EPERM);
        return false;
    }
    errno = 0;
    f_ = std::make_unique<zv::files::ReplacementFile>(ziel);
    if (!f_->create()) {
        sperren_ = f_->lockRefusal();
        merkeFehler(EISDIR); // the one refusal that sets no errno: a folder stands there
        f_.reset();
        return false;
    }
    return true;
}

void TAusgabeDatei::leere() {
    if (f_ == nullptr || puffer_.empty()) return;
    if (fehler_.empty()) {
        errno = 0;
        if (!f_->write(puffer_.data(), puffer_.size())) merkeFehler(EIO);
    }
    // Emptied after a failure too, so later text does not pile up in memory.
    puffer_.clear();
}

void TAusgabeDatei::Zeile(std::string_view s) {
    puffer_.append(s);
    puffer_.append("\r\n");
    if (puffer_.size() >= kBlock) leere();
}

void TAusgabeDatei::Text(std::string_view s) {
    puffer_.append(s);
    if (puffer_.size() >= kBlock) leere();
}

bool TAusgabeDatei::Schliesse() {
    // Without an open file the answer is the kept state: false after a failed Erstelle.
    if (f_ == nullptr) return fehler_.empty();
    leere();
    if (fehler_.empty()) {
        errno = 0;
        if (!f_->commit()) {
            // Kept across refusalOf, which could change errno before merkeFehler reads it.
            const int e = errno;
            einesAnderen_ = zv::files::refusalOf(f_->target(), e).othersFile;
            errno = e;
            merkeFehler(EIO);
        }
    }
    f_.reset(); // a replacement not put in place is removed here
    return fehler_.empty();
}

void TAusgabeDatei::Verwirf() {
    puffer_.clear();
    f_.reset();
}
