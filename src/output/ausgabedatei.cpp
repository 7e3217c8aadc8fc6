#include "output/ausgabedatei.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
constexpr std::size_t kBlock = 1 << 20;
}

TAusgabeDatei::~TAusgabeDatei() {
    if (f_ != nullptr) std::fclose(f_);
}

void TAusgabeDatei::merkeFehler() {
    if (fehler_.empty()) fehler_ = zv::cp1252::fromUtf8(std::strerror(errno != 0 ? errno : EIO));
}

bool TAusgabeDatei::Erstelle(const std::string& pfad) {
    fehler_.clear();
    puffer_.clear();
    pfad_ = pfad;
    errno = 0;
    f_ = std::fopen(zv::paths::toFs(pfad).c_str(), "wb");
    if (f_ == nullptr) {
        merkeFehler();
        return false;
    }
    return true;
}

void TAusgabeDatei::leere() {
    if (f_ == nullptr || puffer_.empty()) return;
    if (fehler_.empty()) {
        errno = 0;
        if (std::fwrite(puffer_.data(), 1, puffer_.size(), f_) != puffer_.size() || std::fflush(f_) != 0)
            merkeFehler();
    }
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
    if (f_ == nullptr) return fehler_.empty();
    leere();
    errno = 0;
    if (std::fclose(f_) != 0) merkeFehler();
    f_ = nullptr;
    return fehler_.empty();
}

void TAusgabeDatei::Verwerfe() {
    puffer_.clear();
    if (f_ != nullptr) std::fclose(f_);
    f_ = nullptr;
    if (!pfad_.empty()) {
        std::error_code ec;
        std::filesystem::remove(zv::paths::toFs(pfad_), ec);
    }
}
