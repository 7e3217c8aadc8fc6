/*
 * Keeps a table's columns as a list with 1-based positions and derives the name and parameter
 * texts of an insert from it. add and SetTyp note where the auto-key stands, and AlleFelder and
 * AlleParams skip the same positions in the same order, so names and parameters match one to one.
 * Both texts are built on demand and kept until a column is added or retyped.
 */
#include "store/columns.h"

#include "platform/sqlite_db.h"

namespace {

std::string lowerAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// Pointers handed out by get stay valid while columns are added up to this capacity; the 101st
// entry moves arr.
TSqliteFelder::TSqliteFelder() { arr.reserve(100); }

void TSqliteFelder::add(const std::string& Name, const std::string& FeldTyp, const std::string& Schluessel) {
    TSqLiteFeld f;
    f.Name = Name;
    f.Feldtyp = FeldTyp;
    f.Schluessel = Schluessel;
    // A BLOB column other than a picture carries the whole record.
    if (FeldTyp == "BLOB" && Name != "Image" && Name != "Thumb") {
        f.Wert = ":Rec";
        BlobVorhanden = true;
    }
    arr.push_back(std::move(f));
    ++MaxIndex;
    if (FeldTyp == "AUTOKEY") FeldIndexAutoKey = MaxIndex;
    if (Name == "hrowID") FeldIndexrowID = MaxIndex;
    for (auto& s : felder_) s.clear();
    for (auto& s : params_) s.clear();
}

PSqLiteFeld TSqliteFelder::get(int index) {
    if (index < 1 || index > MaxIndex) return nullptr;
    return &arr[static_cast<std::size_t>(index - 1)];
}

const TSqLiteFeld* TSqliteFelder::get(int index) const {
    if (index < 1 || index > MaxIndex) return nullptr;
    return &arr[static_cast<std::size_t>(index - 1)];
}

void TSqliteFelder::SetWert(int index, const std::string& Wert) {
    if (auto* f = get(index)) f->Wert = Wert;
}

void TSqliteFelder::SetWert(const std::string& Name, const std::string& Wert) {
    if (int i = indexOf(Name)) arr[static_cast<std::size_t>(i - 1)].Wert = Wert;
}

std::string TSqliteFelder::getWert(const std::string& Name) const {
    int i = indexOf(Name);
    return i ? arr[static_cast<std::size_t>(i - 1)].Wert : std::string();
}

std::string TSqliteFelder::getWert(int index) const {
    const auto* f = get(index);
    return f ? f->Wert : std::string();
}

int TSqliteFelder::indexOf(const std::string& Name) const {
    if (folgt_.size() != static_cast<std::size_t>(MaxIndex) + 1) {
        folgt_.assign(static_cast<std::size_t>(MaxIndex) + 1, 0);
        letzte_ = 0;
    }
    // Slot 0 stands for the start, slot n for the entry found at position n. After a first pass
    // over columns A, B, C the slots 0, 1, 2 hold 1, 2, 3, and asking for A again sets slot 3 to
    // 1, so later passes hit at once. A name that is not found changes nothing here.
    int& naechste = folgt_[static_cast<std::size_t>(letzte_)];
    if (naechste >= 1 && naechste <= MaxIndex && arr[static_cast<std::size_t>(naechste - 1)].Name == Name) {
        letzte_ = naechste;
        return letzte_;
    }
    for (int i = 0; i < MaxIndex; ++i)
        if (arr[static_cast<std::size_t>(i)].Name == Name) {
            naechste = i + 1;
            letzte_ = i + 1;
            return letzte_;
        }
    return 0;
}

void TSqliteFelder::SetTyp(int index, const std::string& Typ) {
    auto* f = get(index);
    if (!f) return;
    f->Feldtyp = Typ;
    if (Typ == "AUTOKEY") FeldIndexAutoKey = index;
    // The kept texts leave out the auto-key position, which may just have changed.
    for (auto& s : felder_) s.clear();
    for (auto& s : params_) s.clear();
}

// The name is searched as plain text, so a column Call also counts as named by an AktNamen holding
// CallLoc. A non-empty AktNamen never reactivates an entry; an empty one must come first to start
// afresh.
void TSqliteFelder::SetInaktiv(const std::string& AktNamen) {
    for (auto& f : arr) {
        if (AktNamen.empty())
            f.inaktiv = false;
        else if (AktNamen.find(f.Name) == std::string::npos)
            f.inaktiv = true;
    }
}

std::string TSqliteFelder::AlleFelder() {
    // At -1 no position equals FeldIndexrowID, so hrowID is listed unless it is also the auto-key.
    // That form has its own slot, and switching between the two needs no clearing.
    std::string& s = felder_[FeldIndexrowID == -1 ? 1 : 0];
    if (s.empty()) {
        for (int i = 1; i <= MaxIndex; ++i) {
            if (i == FeldIndexAutoKey || i == FeldIndexrowID) continue;
            if (!s.empty()) s += ',';
            s += zv::sqlite::quoteIdentifier(arr[static_cast<std::size_t>(i - 1)].Name);
        }
    }
    return s;
}

std::string TSqliteFelder::AlleParams() {
    std::string& s = params_[FeldIndexrowID == -1 ? 1 : 0];
    if (s.empty()) {
        for (int i = 1; i <= MaxIndex; ++i) {
            if (i == FeldIndexAutoKey || i == FeldIndexrowID) continue;
            if (!s.empty()) s += ',';
            s += ':' + arr[static_cast<std::size_t>(i - 1)].Name;
        }
    }
    return s;
}

std::string SqlTypAusTyp(const std::string& typ) {
    const std::string t = lowerAscii(typ);
    std::string r = "BLOB";
    if (t == "bytebool" || t == "int" || t == "byte" || t == "longint" || t == "smallint") r = "INTEGER";
    if (t == "double" || t == "real" || t == "single") r = "REAL";
    if (t == "ansistring") r = "VARCHAR";
    if (t == "ansichar") r = "VARCHAR(1)";
    if (t == "shortstring" || t == "string") r = "VARCHAR COLLATE NOCASE";
    if (auto p = t.find("string["); p != std::string::npos) {
        auto a = t.find('[', p);
        auto e = t.find(']', a);
        // For string[20] the brackets are at 6 and 9, which gives the two characters 20; without a
        // closing bracket n stays empty and the width is dropped.
        std::string n = e == std::string::npos ? std::string() : t.substr(a + 1, e - a - 1);
        bool digits = !n.empty();
        for (char c : n) digits = digits && c >= '0' && c <= '9';
        // Only a width in digits goes into the type text.
        r = digits ? "VARCHAR(" + n + ") COLLATE NOCASE" : "VARCHAR COLLATE NOCASE";
    }
    return r;
}

// Only the first two colons split: Call:string[10]:KEY gives Call, string[10] and KEY, and further
// colons stay in the constraint. Without any colon the three outputs are left untouched.
bool SpalteAusSpezifikation(const std::string& definition, std::string& name, std::string& typ, std::string& schluessel) {
    auto c1 = definition.find(':');
    if (c1 == std::string::npos) return false;
    name = definition.substr(0, c1);
    auto c2 = definition.find(':', c1 + 1);
    if (c2 == std::string::npos) {
        typ = definition.substr(c1 + 1);
        schluessel.clear();
    } else {
        typ = definition.substr(c1 + 1, c2 - c1 - 1);
        schluessel = definition.substr(c2 + 1);
    }
    return true;
}
