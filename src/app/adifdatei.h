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
#include <utility>
#include <vector>

// The records of a file: one clean text per record, in file order, kept back to back in
// one buffer (a file of hundreds of thousands of records makes no allocation per record).
// The buffer is raw memory, not a std::string: the reader writes each field straight into
// the room it asked for, and room reserved but never written costs no memory.
class TAdifSaetze {
public:
    TAdifSaetze() = default;
    TAdifSaetze(TAdifSaetze&& o) noexcept { *this = std::move(o); }
    TAdifSaetze& operator=(TAdifSaetze&& o) noexcept;
    TAdifSaetze(const TAdifSaetze&) = delete;
    TAdifSaetze& operator=(const TAdifSaetze&) = delete;
    ~TAdifSaetze();

    std::size_t size() const { return ende_.size(); }
    bool empty() const { return ende_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t a = i == 0 ? 0 : ende_[i - 1];
        return std::string_view(text_ + a, ende_[i] - a);
    }
    // The record being read is written straight behind the last one: schreibstelle(n)
    // answers where, with room for n bytes; geschrieben(bis) takes what was written up to
    // bis, schliesse() ends the record there, verwirf() drops what was written since the
    // last record ended.
    char* schreibstelle(std::size_t n) {
        if (platz_ - laenge_ < n) wachse(n);
        return text_ + laenge_;
    }
    void geschrieben(const char* bis) {
        laenge_ = static_cast<std::size_t>(bis - text_);
        if (laenge_ > bereitBis_) bereite();
    }
    void schliesse() { ende_.push_back(laenge_); }
    void verwirf() { laenge_ = ende_.empty() ? 0 : ende_.back(); }
    void clear() {
        laenge_ = 0;
        ende_.clear();
    }
    void reserve(std::size_t bytes);

private:
    void wachse(std::size_t n);
    void bereite();

    char* text_ = nullptr;
    std::size_t laenge_ = 0, platz_ = 0;
    std::size_t vorbereitet_ = 0; // the pages up to here are ready for writing
    std::size_t bereitBis_ = 0;   // written past here, the next pages are made ready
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

// Reads the file at pfad (a stored path) into inhalt, kAdifStueck bytes at a time.
TAdifLesen LeseAdifDatei(const std::string& pfad, TAdifInhalt& inhalt, std::string& fehler);
inline constexpr std::size_t kAdifStueck = std::size_t{256} << 10;
// The same over the bytes of a file: UTF-8 (a mark, or valid UTF-8 with multi-byte
// characters) is turned into Windows-1252, anything else is taken as Windows-1252.
TAdifInhalt LeseAdifText(std::string_view bytes);

// The value of the first field of a clean record text whose name is exactly name
// (untrimmed); empty when the record has no such field.
std::string_view AdifWert(std::string_view satz, std::string_view name);
// Whether name is a field name the reader keeps: 1 to 64 letters, digits and "_".
bool IstAdifFeldname(std::string_view name);
