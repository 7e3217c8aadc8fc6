/*
 * Holds a member file as raw lines and finds a line by the value of one column. Fields are cut out
 * on demand by Feld; finde goes through a hash index that index builds at the first lookup of a
 * column. The indexes store line positions, so loading discards them and appending extends them.
 */
#include "contest/mitgliederliste.h"

#include "base/fileobject.h"
#include "base/strings.h"
#include "platform/paths.h"
#include "platform/textcodec.h"

bool TMitgliederliste::lade(const std::string& datei) {
    zeilen_.clear();
    indexe_.clear();
    if (!TFileSS(datei, eFileListe, false, true).Exists()) return false;
    // The lines go straight into the list: a list file holds tens of thousands of them.
    zv::textcodec::Encoding gefunden;
    if (zv::textcodec::readLines(zv::paths::toFs(datei), zeilen_, gefunden)) return true;
    zeilen_.clear();
    return false;
}

std::string TMitgliederliste::Feld(std::string_view zeile, int spalte, bool& da) {
    da = false;
    // A line without any ";" holds no values.
    if (zeile.find(';') == std::string_view::npos) return {};
    return ToStrings::trim(ToStrings::FindeWertCSVFast(spalte, zeile, da));
}

std::string TMitgliederliste::feld(std::size_t i, int spalte) const {
    bool da = false;
    return i < zeilen_.size() ? Feld(zeilen_[i], spalte, da) : std::string();
}

void TMitgliederliste::indiziere(Index& idx, int spalte, std::size_t i) const {
    bool da = false;
    std::string wert = Feld(zeilen_[i], spalte, da);
    if (da && !wert.empty()) idx.emplace(std::move(wert), static_cast<int>(i)); // keeps the first line
}

const TMitgliederliste::Index& TMitgliederliste::index(int spalte) const {
    // Even a const lookup may build an index here, so threads sharing a list need a lock around
    // finde. The returned reference holds until lade clears the indexes.
    auto [it, neu] = indexe_.try_emplace(spalte);
    if (neu) {
        it->second.reserve(zeilen_.size());
        for (std::size_t i = 0; i < zeilen_.size(); ++i) indiziere(it->second, spalte, i);
    }
    return it->second;
}

int TMitgliederliste::finde(int spalte, std::string_view wert) const {
    if (wert.empty() || spalte < 1) return -1;
    const Index& idx = index(spalte);
    const auto it = idx.find(std::string(wert));
    return it == idx.end() ? -1 : it->second;
}

void TMitgliederliste::fuegeAn(std::string zeile) {
    zeilen_.push_back(std::move(zeile));
    // The line must already be in the list, because indiziere reads it by position. Columns not
    // looked up yet need nothing: their index will be built from the whole list.
    for (auto& [spalte, idx] : indexe_) indiziere(idx, spalte, zeilen_.size() - 1);
}
