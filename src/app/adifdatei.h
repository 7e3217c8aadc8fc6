// Reading ADIF files of other logbooks for the import into a contest log. The file is
// cut into records at each <EOR>; everything up to the first <EOH> is the header. Every
// record is kept as a clean ADIF text of its fields ("<NAME:n>value" ... "<EOR>") with
// names and values upper-cased Windows-1252, so the import run can read any field by
// its exact name. Field values honour a plain length that ends inside the file (a "<"
// in a value stays); without one the value runs to the next "<". No widget, no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The records of a file: one clean text per record, in file order, kept back to back in
// one buffer (a file of hundreds of thousands of records makes no allocation per record).
class TAdifSaetze {
public:
    std::size_t size() const { return ende_.size(); }
    bool empty() const { return ende_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t a = i == 0 ? 0 : ende_[i - 1];
        return std::string_view(text_).substr(a, ende_[i] - a);
    }
    void add(std::string_view satz) {
        text_ += satz;
        ende_.push_back(text_.size());
    }
    // The record being read is written straight behind the last one: offen() is the
    // buffer to append to, schliesse() ends the record there, verwirf() drops what was
    // appended since the last record ended.
    std::string& offen() { return text_; }
    void schliesse() { ende_.push_back(text_.size()); }
    void verwirf() { text_.resize(ende_.empty() ? 0 : ende_.back()); }
    void clear() {
        text_.clear();
        ende_.clear();
    }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }

private:
    std::string text_;
    std::vector<std::size_t> ende_;
};

struct TAdifInhalt {
    TAdifSaetze saetze;
    // Every field name of the records once, in the order of first appearance.
    std::vector<std::string> feldnamen;
    // The file ended with fields after its last <EOR>: that record is not taken.
    bool letzterOhneEOR = false;
};

enum class TAdifLesen : unsigned char {
    Ok,
    FehltDatei,   // no such file
    Unlesbar,     // a folder or a file that cannot be read (fehler holds path and reason)
};

// Reads the file at pfad (a stored path) into inhalt.
TAdifLesen LeseAdifDatei(const std::string& pfad, TAdifInhalt& inhalt, std::string& fehler);
// The same over the bytes of a file: UTF-8 (a mark, or valid UTF-8 with multi-byte
// characters) is turned into Windows-1252, anything else is taken as Windows-1252.
TAdifInhalt LeseAdifText(std::string_view bytes);

// The value of the first field of a clean record text whose name is exactly name
// (untrimmed); empty when the record has no such field.
std::string_view AdifWert(std::string_view satz, std::string_view name);
// Whether name is a field name the reader keeps: 1 to 64 letters, digits and "_".
bool IstAdifFeldname(std::string_view name);
