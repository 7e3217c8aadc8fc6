/*
 * Defines the keys, columns and column values of the QSO tables, and opens, finds and closes their
 * driver handles. ToDatQSO keeps the handles: logbooks and QSO lists sit in slots 1 to 100, whose
 * number the project remembers, and the other kinds have one handle each. Opening turns the
 * project's layout into a key list and a column list and gives both to initTreiber with a key
 * builder and a mapper. List and builder must agree key by key in order and length. A builder gets
 * only the raw record, so it finds the project itself; a mapper takes it from the driver's
 * ZusatzObject_.
 */
#include "logbook/qsotables.h"

#include "base/dates.h"
#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "logbook/fieldcodec.h"
#include "logbook/legacyqsorecord.h"
#include "logbook/project.h"
#include "logbook/qso.h"
#include "platform/sqlite_db.h"
#include "reference/bands.h"
#include "reference/callsign.h"
#include "reference/modes.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// A QSO object over one record, for the codec's reads inside key builders and mappers.
class SatzQSO : public IQSOObjekt {
public:
    // Keeps a reference and no copy, so the record must outlive this object. The setters do
    // nothing, which keeps the codec from changing a record that is only being read.
    explicit SatzQSO(const TLogbuchVl& r) : r_(r) {}
    const TLogbuchVl& getRecVo3() const override { return r_; }
    void setRec(const TLogbuchVl&) override {}
    const TLogBuchK2000& getRecK2000() const override { return leer(); }
    void setRec(const TLogBuchK2000&) override {}
    std::int32_t getAutore() const override { return r_.autore; }
    std::string getQSOK2000(int, const std::string&, bool& IstDatum, std::int32_t&) override {
        IstDatum = false;
        return {};
    }

private:
    // One zeroed record serves all objects, because these tables hold no record of the older
    // layout.
    static const TLogBuchK2000& leer() {
        static const TLogBuchK2000 k{};
        return k;
    }
    const TLogbuchVl& r_;
};

// The length comes from stored data and may be damaged: -5 becomes 0 and 9000 becomes 8000, so
// copies and reads stay inside LB.
std::int32_t geklemmteLaenge(std::int32_t n) { return std::clamp<std::int32_t>(n, 0, kLBGroesse); }

// The record as the key builders read it: number, clamped length, marks and the used
// part of the block in a zero-filled record.
std::unique_ptr<TLogbuchVl> arbeitsSatz(const TLogbuchVl& r) {
    auto w = std::make_unique<TLogbuchVl>();
    std::memset(static_cast<void*>(w.get()), 0, sizeof(TLogbuchVl));
    w->autore = r.autore;
    w->LBLaenge = geklemmteLaenge(r.LBLaenge);
    w->reserve1 = r.reserve1;
    w->reserve2 = r.reserve2;
    w->abgleich = r.abgleich;
    // Bytes behind the used length stay zero, so remains of an earlier, longer record cannot get
    // into a key.
    std::memcpy(w->LB, r.LB, static_cast<std::size_t>(w->LBLaenge));
    return w;
}

// Built by count, so that '\0' still gives a string of one byte. Keys have fixed widths, and an
// empty string would shift every part after it.
std::string c1(char c) { return std::string(1, c); }

// A stored number column; 0 for a text that is none.
std::int64_t zahl(const std::string& s) {
    std::int64_t n = 0;
    return zv::store::zahlAusText(s, n) ? n : 0;
}

// Reads the parts of a key or column from one record. It holds references, so the project view and
// the record must live as long as it does.
struct Teile {
    const TProjektSicht& p;
    enumLbWas was;
    const TLogbuchVl& rec;
    // Initialised from rec, which therefore has to stay declared before it.
    SatzQSO qso{rec};
    std::string feld(std::uint8_t c) { return LogbuchGetFeld(&p, &qso, c, was, &rec); }
    // Field 1 becomes a day number and then a sortable text. The key lengths below count on four
    // bytes for it, and on four more for the time.
    std::string datum() {
        return ToDates::DateToSortString(ToDates::DateStringToDate(feld(1), "yyyy-mm-dd"), true);
    }
    std::string zeit() { return ToDates::TimeToSortString(ToDates::TimeStringToTime(feld(44), "hh:mm:ss"), true); }
    // Only the first character of field 15 enters the key; an empty field gives '\0' and keeps the
    // width.
    std::string band() {
        const std::string b = feld(15);
        return c1(b.empty() ? '\0' : b[0]);
    }
    // The flag chooses how modes are grouped: the keys that begin with field 3 pass true, the one
    // that begins with field 7 passes false.
    std::string mode(bool dxcc) { return c1(ToModi::DXAwMode2Char(Modi().GetModeCodeAward(feld(16), dxcc))); }
};

std::string kappe(std::string s) {
    // Key lengths are stored in one byte, so no key text may be longer than 255.
    if (s.size() > 255) s.resize(255);
    return s;
}

// The project whose layout an ISAM key builder reads.
TdbProject* schluesselProjekt() {
    // The ISAM engine hands a key builder no project. IsamProject is used when it is set and is a
    // TdbProject, otherwise the current project.
    if (auto* p = dynamic_cast<TdbProject*>(IsamProject)) return p;
    return Projecte().getAktProject();
}

// Key list, fixed columns and mapper all take their names from here; a different option in one
// place would make a key name a column that does not exist.
std::string sqlName(TdbProject& p, int code) {
    return p.GlobCNr2Feldname(code, true, FeldOpt(eProjectFeldSQL), false, true);
}

// Whether a column name may name a column: a plain identifier.
bool spaltenName(const std::string& n) { return !n.empty() && zv::sqlite::isIdentifier(n); }

// "12:34:56" becomes "123456", which sorts as text in the order of time.
std::string ohneDoppelpunkt(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ':'), s.end());
    return s;
}

// "dd.mm.yyyy" -> "yyyymmdd"; empty for a shorter text.
std::string jjjjmmtt(const std::string& deutsch) {
    if (deutsch.size() < 10) return {};
    // "21.01.2018" gives "2018" + "01" + "21", so comparing the texts compares the days.
    return deutsch.substr(6, 4) + deutsch.substr(3, 2) + deutsch.substr(0, 2);
}

// Column c (1..52) of a foreign layout's record for a key: see SchluesselTextLog.
std::string fremdSchluessel(const TLLogbuch& ll, const TLogbuchVl& r, int c) {
    // One blank fits the one-byte key that InitKeysLog makes for a column number outside the
    // layout.
    if (c < 1 || c > 52) return " ";
    // The same limits as for the key length in InitKeysLog; with others the text would not fill
    // its key.
    const int w = std::clamp<int>(ll.DBBlock[c - 1].anz, 1, 36);
    const std::int32_t benutzt = geklemmteLaenge(r.LBLaenge);
    const auto block = [&](std::size_t von, std::size_t bis) {
        return std::string(reinterpret_cast<const char*>(r.LB) + von, bis - von);
    };
    switch (ll.DateiTyp) {
    case 1:
    case 3: {
        // Columns lie one after another behind the length byte LB[0]. With widths 10 and 5 the
        // third column starts at 1 + 10 + 5 = 16.
        std::size_t start = 1;
        for (int i = 1; i < c; ++i) start += ll.DBBlock[i - 1].anz;
        std::size_t ende = std::min<std::size_t>(start + static_cast<std::size_t>(w), kLBGroesse);
        if (ll.DateiTyp == 3) {
            // In layout 3 the row ends where LB[0] says: with 40 it ends before index 41. A column
            // beyond that is blank, and one that crosses the end is cut there and padded.
            const std::size_t zeile = 1 + r.LB[0];
            if (start >= zeile) return std::string(static_cast<std::size_t>(w), ' ');
            ende = std::min(ende, zeile);
        }
        // The widths may add up to more than the block holds; such a column is read as blanks
        // instead of from behind LB.
        if (start >= ende) return std::string(static_cast<std::size_t>(w), ' ');
        return ToStrings::PadCutUpcase(block(start, ende), w, true);
    }
    case 2:
    case 7: {
        // Layout 2 has a length byte in front of its row, while layout 7 starts at LB[0] and ends
        // with LBLaenge.
        const std::string z = ll.DateiTyp == 2 ? block(1, 1 + r.LB[0]) : block(0, static_cast<std::size_t>(benutzt));
        // A row without the separator has no columns to tell apart, so the whole row is the text
        // for any column.
        if (z.find(ll.Trennz) == std::string::npos) return ToStrings::PadCutUpcase(z, w, true);
        std::size_t von = 0;
        for (int i = 1;; ++i) {
            const std::size_t bis = z.find(ll.Trennz, von);
            // With ";" as separator, "A;B;C" gives "B" for column 2, and blanks for column 5
            // because the row ends first.
            if (i == c) return ToStrings::PadCutUpcase(z.substr(von, bis == std::string::npos ? bis : bis - von), w, true);
            if (bis == std::string::npos) return std::string(static_cast<std::size_t>(w), ' ');
            von = bis + 1;
        }
    }
    default: return {};
    }
}

// A key over a column the table does not have gets no index (its searches find nothing).
void nurVorhandeneSpalten(ToKeys& keys, const std::vector<std::string>& spalten) {
    // "autore" counts as present whatever the list says. The other names are the parts before the
    // first colon of "name:type:KEY".
    std::vector<std::string> namen{"autore"};
    for (const auto& d : spalten) namen.push_back(d.substr(0, d.find(':')));
    for (auto& k : keys.arr) {
        if (k.sql.empty()) continue;
        const std::vector<std::string> spaltenDesKeys = KeySpaltenNamen(k.sql);
        // A text that yields no column names counts as missing; without the first test all_of
        // would be true for the empty list.
        const bool alleDa = !spaltenDesKeys.empty() &&
                            std::all_of(spaltenDesKeys.begin(), spaltenDesKeys.end(), [&](const std::string& n) {
                                return std::find(namen.begin(), namen.end(), n) != namen.end();
                            });
        // Only the SQL text is emptied. The entry stays, because removing it would shift the
        // numbers of all keys after it.
        if (!alleDa) k.sql.clear();
    }
}

// A table made before its project keyed a further field lacks that field's column: the
// column is added (empty until the QSOs are written again) and the indexes, which are
// named by key position, are made anew.
void neueSpaltenAnlegen(TSqLiteDriver* drv, const std::vector<std::string>& spalten) {
    if (!drv || !drv->FDConnection) return;
    try {
        std::vector<std::string> da;
        {
            zv::sqlite::Statement st(drv->FDConnection->handle(), "SELECT name FROM pragma_table_info(?1);");
            st.bindText(1, drv->TabelleName);
            while (st.step()) da.push_back(st.columnText(0));
        }
        const std::string autoKey = drv->getAutoKey();
        bool neu = false;
        for (const auto& d : spalten) {
            std::string name, typ, schluessel;
            // Specifications that cannot be taken apart are passed over, and so is the automatic
            // key column.
            if (!SpalteAusSpezifikation(d, name, typ, schluessel) || name == autoKey) continue;
            if (std::any_of(da.begin(), da.end(), [&](const std::string& n) { return ToStrings::strEqual(n, name); }))
                continue;
            // SQLite binds values only, not names, so table and column names are quoted into the
            // statement.
            drv->FDConnection->exec("ALTER TABLE " + zv::sqlite::quoteIdentifier(drv->TabelleName) + " ADD COLUMN " +
                                    zv::sqlite::quoteIdentifier(name) + " " + SqlTypAusTyp(typ) + ";");
            neu = true;
        }
        // Without a new column the key positions have not moved, and the indexes stay as they are.
        if (!neu) return;
        std::vector<std::string> alt;
        {
            // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL text and
            // cannot be dropped, so they are left out. The names are collected first because
            // SQLite refuses a DROP while a statement on the connection is still reading.
            zv::sqlite::Statement st(drv->FDConnection->handle(),
                                     "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL;");
            st.bindText(1, drv->TabelleName);
            while (st.step()) alt.push_back(st.columnText(0));
        }
        for (const auto& n : alt) drv->FDConnection->exec("DROP INDEX IF EXISTS " + zv::sqlite::quoteIdentifier(n) + ";");
        drv->ErstelleIndexe();
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(drv->TabelleName + " " + e.what());
    }
}

void meldeSpalte(const std::string& tabelle, const std::string& name) {
    ToMessages::zvFehler(tabelle + ": " + TextUebersetzen("Ungültiger Spaltenname:") + " " + name);
}

} // namespace

// Goes to initTreiber as the record length, so it must be the size of the very struct that the
// kind's builder and mapper cast the buffer to. Kind eQSOImportK98 has no record here and gives 0.
int QSOSatzGroesse(enumQSO was) {
    switch (was) {
    case eQSOLK2000:
    case eQSOQK2000: return static_cast<int>(sizeof(TLogBuchK2000));
    case eQSOQSLviaVo2: return static_cast<int>(sizeof(TQSLvia));
    case eQSOLogNotiz: return static_cast<int>(sizeof(TLogNotiz));
    case eQSOImportK98: return 0;
    default: return static_cast<int>(sizeof(TLogbuchVl));
    }
}

// ---- Key lists and columns ----------------------------------------------------------------------

void InitKeysLog(const TLLogbuch& ll, int anzKey, ToKeys& keys, enumTreiberTyp TreiberTyp, enumLbWas was,
                 TdbProject& project) {
    const bool isam = TreiberTyp == eTreiberIsam;
    // A QSO list takes over the numbers of the records copied into it, so its key 1 is not an
    // automatic key.
    const std::string key1 = was == eLbQSO ? "autore" : "autore AUTOKEY";
    if (ll.DateiTyp == kLayoutGepackt) {
        auto namen = [&](std::initializer_list<int> codes) {
            std::string s;
            for (int c : codes) {
                if (!s.empty()) s += ',';
                s += sqlName(project, c);
            }
            return s;
        };
        // Keys 2 to 4, in the order in which SchluesselTextLog joins their parts. The lengths are
        // sums of the parts: 6+1+1+1+4 = 13 for the keys on field 3 and 8+1+1+1+4 = 15 for the key
        // on field 7.
        const std::string fest[] = {namen({3, 12, 15, 16, 1}), namen({3, 12, 16, 15, 1}), namen({7, 12, 15, 16, 1})};
        keys.add(5, false, key1);
        if (anzKey >= 2) keys.add(13, true, fest[0]);
        if (anzKey >= 3) keys.add(13, true, fest[1]);
        if (anzKey >= 4) keys.add(15, true, fest[2]);
        int key = 5;
        // From key 5 on each field with a key length gets the next number, in order of position.
        // Changing the order or skipping a field renumbers all later keys, and SchluesselTextLog
        // has to count in the same way.
        for (int pos = 1; pos <= 55 && key <= anzKey; ++pos) {
            // Positions 48 to 50 have keys in the ISAM table only. Where they are in use, later
            // keys have higher numbers there than in SQLite.
            if (!isam && pos >= 48 && pos <= 50) continue;
            const TLBFeld* f = project.getLBFeldP(pos, false);
            if (!f || f->keylen == 0) continue;
            const int c = f->Wert;
            const std::string eigen = sqlName(project, c);
            // A field whose name cannot name a column keeps its key number but gets no
            // index; searches on it find nothing.
            std::string sql;
            if (spaltenName(eigen)) {
                // Fields 1 and 83 are sorted by themselves and the time. Every other field is
                // followed by date and time, so that equal values come in order of time.
                if (c == 1) sql = namen({1, 44});
                else if (c == 83) sql = namen({83, 44});
                else sql = namen({c, 1, 44});
            }
            // Date and time take eight bytes behind the field: a key length of 14 gives 22. The
            // limit of 255 matches the cut in kappe.
            const int laenge = (c == 1 || c == 83) ? 8 : std::min(f->keylen + 8, 255);
            keys.add(static_cast<std::uint8_t>(laenge), true, sql);
            ++key;
        }
        return;
    }
    keys.add(5, false, "autore AUTOKEY");
    if (ll.DateiTyp == kLayoutImport) {
        // Columns of the import layout are named by number, "Fe1" upward. Since key 1 is the
        // record number, Fe1 belongs to key 2. The ISAM table has key 1 only.
        if (!isam)
            for (int i = 1; i <= anzKey; ++i) keys.add(20, true, "Fe" + std::to_string(i));
        return;
    }
    // The list starts with the column of key 2, hence k - 2 below; 52 entries and the record
    // number make at most 53 keys.
    const std::uint8_t* liste = was == eLbQSO ? ll._QSOSchluessel : ll._LBSchluessel;
    for (int k = 2; k <= std::min(anzKey, 53); ++k) {
        const int c = liste[k - 2];
        // A column number outside the layout names no column.
        if (c < 1 || c > 52) {
            // The placeholder keeps the numbers of the following keys and gets no index.
            keys.add(1, true, "");
            continue;
        }
        const std::string n = ll.DBBlock[c - 1].s.str();
        keys.add(static_cast<std::uint8_t>(std::clamp<int>(ll.DBBlock[c - 1].anz, 1, 36)), true,
                 spaltenName(n) ? n : std::string());
    }
}

std::vector<std::string> InitFelderLog(TdbProject& project, std::vector<std::string>* ungueltig) {
    std::vector<std::string> s;
    const TLLogbuch* ll = project.getLLP();
    if (ll && ll->DateiTyp == kLayoutImport) {
        // The column count is the project's LBIndexe, which the opening must have set before it
        // asks for the columns.
        for (int i = 1; i <= ll->LBIndexe; ++i) s.push_back("Fe" + std::to_string(i) + ":string:KEY");
    } else {
        std::vector<std::string> namen;
        project.getSortItems(namen, true, FeldOpt(eProjectFeldSQL));
        std::vector<std::string> vorhanden;
        // Leaves out names that cannot name a column and names already taken, as a table cannot
        // hold the same column twice.
        auto add = [&](const std::string& n) {
            if (!spaltenName(n)) return;
            for (const auto& v : vorhanden)
                if (ToStrings::strEqual(v, n)) return;
            vorhanden.push_back(n);
            s.push_back(n + ":string:KEY");
        };
        for (const auto& n : namen) {
            // Reported to the caller before add drops the name silently; a null list means that
            // nobody wants to know.
            if (!spaltenName(n) && ungueltig) ungueltig->push_back(n);
            add(n);
        }
        // These columns are needed even when the project does not sort by them: the fixed keys use
        // 12, 15 and 16, further keys end with 44, and the mapper fills the others on every write.
        if (ll && ll->DateiTyp == kLayoutGepackt)
            for (int c : {44, 12, 19, 18, 16, 13, 29, 15, 14}) add(sqlName(project, c));
    }
    // Rec holds the record itself. The columns before it are extracts for searching and sorting,
    // and can be filled again from Rec.
    s.push_back("autore:longint:KEY");
    s.push_back("Rec:BLOB:");
    return s;
}

// Names and order are fixed here, unlike in the logbooks. zuordnenDXAW sets the columns by these
// names, so a name changed here must be changed there too.
const std::vector<std::string> kSpaltenDXAW{"QSLc:string[1]:KEY", "QSO_DATE:string:KEY", "DXCC_PFX:string:KEY",
                                            "DOK:string:KEY",      "MODEc:string[1]:KEY", "BC:string:KEY",
                                            "autore:longint:KEY",  "QSL_RCVD:string",     "MODE:string",
                                            "Rec:BLOB:"};

ToKeys InitKeysDXAW(TdbProject* project) {
    auto adif = [&](int c) {
        return project ? project->GlobCNr2Feldname(c, false, FeldOpt(eProjectFeldADIF), false, true) : std::string();
    };
    const std::string dxcc = adif(3), bc = adif(15), datum = adif(1);
    ToKeys k;
    k.add(5, false, "autore");
    // The names of fields 3, 15 and 1 come from the project, while QSLc and MODEc are fixed
    // columns of kSpaltenDXAW. The order is that of SchluesselTextDXAW; keys 2 and 3 differ only
    // in whether band or mode comes first.
    k.add(13, true, dxcc + ",QSLc," + bc + ",MODEc," + datum);
    k.add(13, true, dxcc + ",QSLc,MODEc," + bc + "," + datum);
    return k;
}

// ---- Key texts -----------------------------------------------------------------------------

IFDKeyStr SchluesselTextLog(const TProjektSicht& p, enumLbWas was, const TLogbuchVl& rec, int KeyNr) {
    // The record number needs neither layout nor fields, so it is answered before the record is
    // copied.
    if (KeyNr == 1) return ToStrings::int2link(rec.autore, true);
    if (KeyNr < 1) return {};
    const TLLogbuch& ll = p.LL();
    const auto w = arbeitsSatz(rec);
    if (ll.DateiTyp != kLayoutGepackt) {
        // The older fixed layout has its own builders, and the import layout has no ISAM key
        // besides the record number.
        if (ll.DateiTyp == kLayoutAlt || ll.DateiTyp == kLayoutImport) return {};
        const std::uint8_t* liste = was == eLbQSO ? ll._QSOSchluessel : ll._LBSchluessel;
        // The key list holds 52 columns, so key 53 is the last one that may be looked up.
        if (KeyNr - 2 >= 52) return {};
        return fremdSchluessel(ll, *w, liste[KeyNr - 2]);
    }
    Teile t{p, was, *w};
    const bool liste = was == eLbQSO;
    // QSO lists ask for the mark of field 12 without a character to compare; logbooks pass the
    // first one of the user's QSL setting.
    const char zeichen = liste ? '\0' : Setups().getQSL()->QSLbestaetigt[0];
    auto qsl = [&] { return c1(LogbuchQSLZeichen(&p, &t.qso, 12, liste ? eLbQSO : was, zeichen, w.get())); };
    switch (KeyNr) {
    // "DL" is padded to six bytes, then come one byte each for QSL mark, band and mode, and four
    // for the day. Keys 2 and 3 differ only in the order of band and mode.
    case 2: return ToStrings::PadCut(t.feld(3), 6, true) + qsl() + t.band() + t.mode(true) + t.datum();
    case 3: return ToStrings::PadCut(t.feld(3), 6, true) + qsl() + t.mode(true) + t.band() + t.datum();
    case 4: return ToStrings::PadCut(t.feld(7), 8, true) + qsl() + t.band() + t.mode(false) + t.datum();
    default: break;
    }
    // Starts at 4, so the first field with a key length becomes key 5, as in the ISAM list of
    // InitKeysLog.
    int key = 4;
    for (int pos = 1; pos <= 55; ++pos) {
        const TLBFeld& f = p.LBFeld(pos, false);
        if (f.keylen == 0) continue;
        if (++key != KeyNr) continue;
        switch (f.Wert) {
        case 1: return t.datum() + t.zeit();
        // The call goes through CallAusCall, as the mapper does for the SQLite column, so both
        // tables find a call under the same text.
        case 2: return kappe(ToStrings::PadCut(Prefixe().CallAusCall(t.feld(2)), f.keylen, true) + t.datum() + t.zeit());
        case 83: {
            const int tag = ToDates::DateStringToDate(t.feld(1), "yyyy-mm-dd");
            const int sek = ToDates::TimeStringToTime(t.feld(44), "hh:mm:ss");
            // Both parts are subtracted from a fixed number, so an ascending key runs from the
            // newest QSO to the oldest. Day 43000 gives 833581 and day 43001 the smaller 833580;
            // second 86399, the last of the day, gives 0.
            return ToDates::DateToSortString(876581 - tag, true) + ToDates::TimeToSortString(86399 - sek, true);
        }
        default: return kappe(ToStrings::PadCut(t.feld(f.Wert), f.keylen, true) + t.datum() + t.zeit());
        }
    }
    // A key number behind the last keyed field gives one blank.
    return " ";
}

IFDKeyStr BuildKeyLog(const void* rec, int KeyNr) {
    // The engine knows only this signature, so the list kind is fixed in the function: this one is
    // for logbooks, BuildKeyQSOListe for QSO lists. Without a project or record the key is empty.
    TdbProject* p = schluesselProjekt();
    if (!p || !rec) return {};
    return SchluesselTextLog(p->Sicht(), eLbLog, *static_cast<const TLogbuchVl*>(rec), KeyNr);
}

IFDKeyStr BuildKeyQSOListe(const void* rec, int KeyNr) {
    TdbProject* p = schluesselProjekt();
    if (!p || !rec) return {};
    return SchluesselTextLog(p->Sicht(), eLbQSO, *static_cast<const TLogbuchVl*>(rec), KeyNr);
}

IFDKeyStr SchluesselTextDXAW(const TProjektSicht& p, const std::string& qslr, enumLbWas was, const TLogbuchVl& rec,
                             int KeyNr) {
    if (KeyNr == 1) return ToStrings::int2link(rec.autore, true);
    // The award tables have three keys in all; other numbers give an empty text.
    if (KeyNr != 2 && KeyNr != 3) return {};
    const auto w = arbeitsSatz(rec);
    Teile t{p, was, *w};
    const std::string empfangen = t.feld(12);
    // One character of field 12 that occurs in qslr is enough. The key then holds 'J' whichever
    // character it was, so all confirmed QSOs stand together.
    const bool j = std::any_of(empfangen.begin(), empfangen.end(), [&](char c) { return qslr.find(c) != std::string::npos; });
    const std::string qsl = c1(j ? 'J' : '\0');
    const std::string dxcc = ToStrings::PadCut(t.feld(3), 6, true);
    return KeyNr == 2 ? dxcc + qsl + t.band() + t.mode(true) + t.datum() : dxcc + qsl + t.mode(true) + t.band() + t.datum();
}

IFDKeyStr BuildKeyDXAW(const void* rec, int KeyNr) {
    // The builder receives no project, so it reads the first project record anew for each key. rec
    // must not be null here, unlike in BuildKeyLog.
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Erste(1, eDBLimit1);
    return SchluesselTextDXAW(p.Sicht(), p.DXCCSetupQSLr(), eLbDXAW, *static_cast<const TLogbuchVl*>(rec), KeyNr);
}

IFDKeyStr BuildKeyUndo(const void* rec, int KeyNr) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Erste(1, eDBLimit1);
    return SchluesselTextDXAW(p.Sicht(), p.DXCCSetupQSLr(), eLbUndo, *static_cast<const TLogbuchVl*>(rec), KeyNr);
}

// ---- Column mappers -----------------------------------------------------------------------------

void ZuordnenLogPrim(enumLbWas was, const TLogbuchVl& rec, TSqliteFelder& F, TdbProject& project) {
    const TProjektSicht& p = project.Sicht();
    // Works on the record in place, not on a zero-filled copy as the key builders do; only the
    // length stored in RecSize is clamped.
    Teile t{p, was, rec};
    std::int32_t laenge = geklemmteLaenge(rec.LBLaenge);
    switch (p.DateiTyp()) {
    case kLayoutGepackt: {
        const TLBFeld* felder = project.LBFelderOderLeer(false);
        for (int i = 0; i < 100; ++i) {
            // Fields without a key length have no column of their own; their text is found in the
            // Rec blob only.
            if (felder[i].keylen == 0) continue;
            const int c = felder[i].Wert;
            const std::string n = sqlName(project, c);
            if (!spaltenName(n)) continue;
            std::string v = t.feld(static_cast<std::uint8_t>(c));
            // The stored forms must sort as text: the date as yyyymmdd, the call as CallAusCall
            // gives it, and times without colons.
            if (c == 1) v = jjjjmmtt(ToDates::DatumDeutsch(v));
            else if (c == 2) v = Prefixe().CallAusCall(v);
            else if (c == 28 || c == 44) v = ohneDoppelpunkt(v);
            F.SetWert(n, v);
        }
        // Field 28 is set even when the project does not key it. "12:34" is stored as "1234", and
        // a bare "00" counts as no time.
        std::string zeit = ohneDoppelpunkt(t.feld(28));
        if (zeit == "00") zeit.clear();
        F.SetWert(sqlName(project, 28), zeit);
        for (int c : {12, 19, 18, 16, 13, 29, 15, 14, 47}) F.SetWert(sqlName(project, c), t.feld(static_cast<std::uint8_t>(c)));
        // "::00" is what a missing time looks like here, so GetDatumESC gets an empty text for it.
        std::string z28 = t.feld(28);
        if (z28 == "::00") z28.clear();
        F.SetWert(sqlName(project, 83), ToDates::GetDatumESC(t.feld(1), z28));
        break;
    }
    case 7:
        for (int c = 1; c <= 52; ++c) F.SetWert(sqlName(project, c), t.feld(static_cast<std::uint8_t>(c)));
        break;
    case kLayoutImport: {
        std::int32_t summe = 0;
        // At most 52 columns are filled, even if the stored column count is larger.
        for (int i = 1; i <= p.LL().LBIndexe && i <= 52; ++i) {
            bool d = false;
            std::int32_t dw = 0;
            std::string v = LogbuchGetFeldPrim(&p, &t.qso, i, "", was, d, dw, &rec);
            // Ten characters with dots at the third and sixth place are taken for a German date
            // and turned round, so that the column sorts by day.
            if (v.size() == 10 && v[2] == '.' && v[5] == '.') v = ToDates::DMY2YMD(v);
            // Each value counts with one separator: a text of six characters adds 7.
            summe += static_cast<std::int32_t>(v.size()) + 1;
            F.SetWert("Fe" + std::to_string(i), v);
        }
        // Used only when the record states no length of its own, and limited to the size of the
        // block.
        if (rec.LBLaenge == 0) laenge = std::min(summe, kLBGroesse);
        break;
    }
    default: break;
    }
    // 23 is the size of the record's head in front of LB, so a block of 300 used bytes makes a
    // record of 323.
    F.SetWert("RecSize", std::to_string(laenge + 23));
    F.SetWert("autore", std::to_string(rec.autore));
}

namespace {

// Works in both directions: InBuffer carries columns into the record buffer, otherwise the record
// is spread over the columns.
void zuordnenLog(enumLbWas was, void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) {
    auto* r = static_cast<TLogbuchVl*>(rec);
    if (InBuffer) {
        // Only the number is taken back, so the autore column decides over the number inside the
        // stored record.
        r->autore = static_cast<std::int32_t>(zahl(F.getWert("autore")));
        return;
    }
    auto* p = drv ? dynamic_cast<TdbProject*>(drv->ZusatzObject_) : nullptr;
    // Without a project the field codes have no column names, so just size and number are written.
    if (!p) {
        F.SetWert("RecSize", std::to_string(geklemmteLaenge(r->LBLaenge) + 23));
        F.SetWert("autore", std::to_string(r->autore));
        return;
    }
    ZuordnenLogPrim(was, *r, F, *p);
}

void zuordnenDXAW(enumLbWas was, void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) {
    auto* r = static_cast<TLogbuchVl*>(rec);
    if (InBuffer) {
        r->autore = static_cast<std::int32_t>(zahl(F.getWert("autore")));
        return;
    }
    auto* project = drv ? dynamic_cast<TdbProject*>(drv->ZusatzObject_) : nullptr;
    const TProjektSicht p = project ? project->Sicht() : TProjektSicht();
    // Without a project the text is empty, no character can be found in it, and QSLc stays empty
    // for every QSO.
    const std::string qslr = project ? project->DXCCSetupQSLr() : std::string();
    Teile t{p, was, *r};
    const std::string empfangen = t.feld(12);
    const bool j = std::any_of(empfangen.begin(), empfangen.end(), [&](char c) { return qslr.find(c) != std::string::npos; });
    F.SetWert("QSLc", j ? "J" : "");
    F.SetWert("QSL_RCVD", empfangen);
    F.SetWert("QSO_DATE", t.feld(1));
    F.SetWert("DXCC_PFX", t.feld(3));
    F.SetWert("DOK", t.feld(7));
    F.SetWert("MODEc", t.mode(true));
    F.SetWert("BC", t.feld(15));
    F.SetWert("MODE", t.feld(16));
    F.SetWert("RecSize", std::to_string(geklemmteLaenge(r->LBLaenge) + 23));
    F.SetWert("autore", std::to_string(r->autore));
}

} // namespace

// The driver's mapper signature has no place for the list kind, so each of these four functions
// fixes one.
void ZuordnenLog(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) { zuordnenLog(eLbLog, rec, F, InBuffer, drv); }
void ZuordnenQSOListe(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) {
    zuordnenLog(eLbQSO, rec, F, InBuffer, drv);
}
void ZuordnenDXAW(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) { zuordnenDXAW(eLbDXAW, rec, F, InBuffer, drv); }
void ZuordnenUndo(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* drv) { zuordnenDXAW(eLbUndo, rec, F, InBuffer, drv); }

// ---- The fixed-record tables --------------------------------------------------------------------

namespace {

std::string d4(std::int32_t tag) { return ToDates::DateToSortString(tag, true); }
std::string t4(std::int32_t sek) { return ToDates::TimeToSortString(sek, true); }

std::string k2000Key(const TLogBuchK2000& k, int KeyNr) {
    const std::string datum = d4(k.ksDatum), zeit = t4(k.ksUTCf);
    const std::string modus = c1(Modi().GetModeCode(k.ksMode.str()));
    const std::string band = c1(Baender().Freq2Code(Real48ZuDouble(k.ksFreq1_r48)));
    // 'Y' and 'J' mean the same mark, and without this they would sort apart in keys 12, 13 and
    // 15.
    const std::string qsl = c1(k.ksQSL_r == 'Y' ? 'J' : k.ksQSL_r);
    auto award = [&](bool dxcc) { return c1(ToModi::DXAwMode2Char(Modi().GetModeCodeAward(k.ksMode.str(), dxcc))); };
    const std::string basis = ToStrings::PadCut(Prefixe().CallAusCall(k.ksCall.str()), 14, true);
    auto pad = [](const std::string& s, int n) { return ToStrings::PadCut(s, n, true); };
    // Each text must have the length given for its number in InitKeysK2000. Key 3 for example is 8
    // + 1 + 1 + 4 + 4 = 18 bytes.
    switch (KeyNr) {
    case 1: return datum + zeit;
    case 2: return basis + datum + zeit;
    case 3: return pad(k.ksDOK8.str(), 8) + modus + band + datum + zeit;
    case 4: return pad(k.ksDXCC.str(), 6) + modus + band + datum + zeit;
    case 5: return c1(static_cast<char>(k.selektiert));
    case 6: return pad(k.ksWAE.str(), 6) + modus + band + datum + zeit;
    case 7: return pad(k.ksState.str(), 2) + modus + band;
    case 8: return pad(k.ksLOC.str(), 6) + modus + band;
    case 9: return pad(k.ksCountyKZ.str(), 6) + modus + band;
    case 10: return pad(k.ksWAZ.str(), 2) + modus + band;
    case 11: return pad(k.ksContinent.str(), 2) + modus + band;
    case 12: return pad(k.ksDXCC.str(), 6) + qsl + band + award(true) + datum;
    case 13: return pad(k.ksDXCC.str(), 6) + qsl + award(true) + band + datum;
    case 14: return pad(k.ksCall.str(), 14) + datum;
    case 15: return pad(k.ksDOK8.str(), 8) + qsl + band + award(false) + datum;
    case 16: return pad(k.ksIOTANr.str(), 6) + modus + band;
    case 17: return pad(k.lcZus.str(), 6) + datum + zeit + basis;
    case 18: return datum + zeit + basis;
    case 19: return pad(k.ksCall.str(), 14) + datum + zeit;
    default: return {};
    }
}

// Reads by copying, so the raw buffer needs no alignment for R. It must not be null and must hold
// at least sizeof(R) bytes.
template <class R>
R lies(const void* rec) {
    R r;
    std::memcpy(static_cast<void*>(&r), rec, sizeof(R));
    return r;
}

} // namespace

IFDKeyStr BuildKeyLogK2000(const void* rec, int KeyNr) {
    // The logbook has keys 1 to 16; keys 17 to 19 exist in the QSO list only, and the call gives
    // an empty text for them here.
    return KeyNr >= 1 && KeyNr <= 16 ? k2000Key(lies<TLogBuchK2000>(rec), KeyNr) : IFDKeyStr();
}
IFDKeyStr BuildKeyQSOK2000(const void* rec, int KeyNr) {
    return KeyNr >= 1 && KeyNr <= 19 ? k2000Key(lies<TLogBuchK2000>(rec), KeyNr) : IFDKeyStr();
}
IFDKeyStr BuildKeyQSLvia(const void* rec, int KeyNr) {
    if (KeyNr != 1) return {};
    const auto q = lies<TQSLvia>(rec);
    // 14 bytes of call and four each for day and time make the 22 bytes given for this key in
    // oeffneFest.
    return ToStrings::PadCut(q.qvCall.str(), 14, true) + d4(q.qvDatum) + t4(q.qvZeit);
}
IFDKeyStr BuildKeyLogNotiz(const void* rec, int KeyNr) {
    const auto n = lies<TLogNotiz>(rec);
    const std::string rest = ToStrings::PadCut(n.lnCall.str(), 14, true) + d4(n.lnDate) + t4(n.lnTime);
    // Key 1 puts the logbook's number in front, five bytes, so the notes of one logbook stand
    // together: 5 + 22 = 27.
    if (KeyNr == 1) return ToStrings::int2link(n.lnLogB, true) + rest;
    return KeyNr == 2 ? rest : IFDKeyStr();
}

ToKeys InitKeysK2000(bool qsoListe) {
    ToKeys k;
    static const std::uint8_t laengen[] = {8, 22, 18, 16, 1, 16, 4, 8, 8, 4, 4, 13, 13, 18, 15, 8, 28, 22, 22};
    const int n = qsoListe ? 19 : 16;
    for (int i = 0; i < n; ++i) {
        // Keys 2, 18 and 19 contain call, day and time and allow no duplicates; all others do.
        const bool eindeutig = i == 1 || i == 17 || i == 18;
        // Only key 1 has columns in the SQLite table, so the other keys keep their number but get
        // no index.
        k.add(laengen[i], !eindeutig, i == 0 ? "ksDatum,ksUTCf" : "");
    }
    return k;
}

void ZuordnenLogK2000(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    auto* k = static_cast<TLogBuchK2000*>(rec);
    if (InBuffer) {
        // Day and time are taken back from the columns; the record's other fields have no columns.
        k->ksUTCf = static_cast<std::int32_t>(zahl(F.getWert("ksUTCf")));
        k->ksDatum = static_cast<std::int32_t>(zahl(F.getWert("ksDatum")));
        return;
    }
    F.SetWert("ksUTCf", std::to_string(k->ksUTCf));
    F.SetWert("ksDatum", std::to_string(k->ksDatum));
}

void ZuordnenQSLvia(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    auto* q = static_cast<TQSLvia*>(rec);
    if (InBuffer) {
        q->qvDatum = static_cast<std::int32_t>(zahl(F.getWert("qvDatum")));
        q->qvZeit = static_cast<std::int32_t>(zahl(F.getWert("qvZeit")));
        // Cut to 14 characters, the width that the key text also uses for the call.
        q->qvCall = F.getWert("qvCall").substr(0, 14);
        return;
    }
    F.SetWert("qvCall", q->qvCall.str());
    F.SetWert("qvDatum", std::to_string(q->qvDatum));
    F.SetWert("qvZeit", std::to_string(q->qvZeit));
}

void ZuordnenLogNotiz(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*) {
    auto* n = static_cast<TLogNotiz*>(rec);
    if (InBuffer) {
        n->lnDate = static_cast<std::int32_t>(zahl(F.getWert("lnDate")));
        n->lnTime = static_cast<std::int32_t>(zahl(F.getWert("lnTime")));
        // The column is declared as a string but holds a number; a text that is no number gives 0.
        n->lnLogB = static_cast<std::int32_t>(zahl(F.getWert("lnLogB")));
        n->lnCall = F.getWert("lnCall").substr(0, 14);
        return;
    }
    F.SetWert("lnCall", n->lnCall.str());
    F.SetWert("lnDate", std::to_string(n->lnDate));
    F.SetWert("lnTime", std::to_string(n->lnTime));
    F.SetWert("lnLogB", std::to_string(n->lnLogB));
}

// ---- ToDatQSO ----------------------------------------------------------------------------------

std::int32_t LogbuchNummer(TdbProject* p, enumQSO was) {
    if (!p) return 0;
    // A label project has no logbook of its own and uses the current project's, except for the
    // second logbook kind.
    if (was != eQSOLVo3_2 && p->GetTyp() == eProjectLabel) return Projecte().getAktProject()->autore();
    // An evaluation project reads the logbook of the project it refers to; its QSO list keeps its
    // own number.
    if (was == eQSOLVO3 && p->GetTyp() == eProjectAuswertung) return p->RefLBProject();
    return p->autore();
}

// The slots and the single handles own their drivers. Null entries need no test, as delete ignores
// them.
ToDatQSO::~ToDatQSO() {
    for (auto* a : {&arrTreiberLogbuchVl, &arrTreiberQSOVl, &arrTreiberLogbuchVl_2})
        for (auto& s : *a) delete s.Treiber;
    for (TdbTreiber* h : {dbTreiberLogbuchVldxaw, dbTreiberLogbuchVlUndo, dbTreiberLogbuchK2000Vo, dbTreiberQSOK2000Vo,
                          dbTreiberQSLviaVo2, dbTreiberLogNotiz})
        delete h;
}

// Gives the slot table for the kinds that exist once per project; fest answers for those that
// exist once in all. For a given kind at most one of the two is not null.
arrLogDriverItem* ToDatQSO::arr(enumQSO was) {
    switch (was) {
    case eQSOLVO3: return &arrTreiberLogbuchVl;
    case eQSOQVO3: return &arrTreiberQSOVl;
    case eQSOLVo3_2: return &arrTreiberLogbuchVl_2;
    default: return nullptr;
    }
}

TdbTreiber** ToDatQSO::fest(enumQSO was) {
    switch (was) {
    case eQSOLDXAW: return &dbTreiberLogbuchVldxaw;
    case eQSOLUndo: return &dbTreiberLogbuchVlUndo;
    case eQSOLK2000: return &dbTreiberLogbuchK2000Vo;
    case eQSOQK2000: return &dbTreiberQSOK2000Vo;
    case eQSOQSLviaVo2: return &dbTreiberQSLviaVo2;
    case eQSOLogNotiz: return &dbTreiberLogNotiz;
    default: return nullptr;
    }
}

int ToDatQSO::gemerkterSlot(TdbProject* p, enumQSO was) {
    switch (was) {
    case eQSOLVO3: return p->getLogitemindex();
    case eQSOQVO3: return p->getQsoitemindex();
    case eQSOLVo3_2: return p->getLog2itemindex();
    default: return 0;
    }
}

// Changes the number in the project object only; the caller has to write the project.
void ToDatQSO::slotMerken(TdbProject* p, enumQSO was, int slot) {
    switch (was) {
    case eQSOLVO3: p->setLogitemindex(slot); break;
    case eQSOQVO3: p->setQsoitemindex(slot); break;
    case eQSOLVo3_2: p->setLog2itemindex(slot); break;
    default: break;
    }
}

namespace {
// All label projects carry the number -2 in their slot, so this text of group and name tells them
// apart.
std::string labelSchluessel(TdbProject* p) { return ToStrings::PadCut(p->Gruppe(), 10, true) + ToStrings::PadCut(p->Name(), 20, true); }
} // namespace

int ToDatQSO::FindeSlot(TdbProject* p, enumQSO was) {
    arrLogDriverItem* a = arr(was);
    if (!p || !a) return -1;
    // Projects of the older logbook program keep their QSOs in the fixed-record tables, which have
    // no slots.
    if (getEnumQSO(p, was == eQSOQVO3 ? eLbQSO : eLbLog) == (was == eQSOQVO3 ? eQSOQK2000 : eQSOLK2000)) return -1;
    // The logbook belongs to another project, so the search by project number is skipped when a
    // slot is already remembered.
    if (was == eQSOLVO3 && p->GetTyp() == eProjectAuswertung && p->getLogitemindex() > 0) return p->getLogitemindex();
    // Counting starts at 1 because a remembered slot below 1 means that there is none.
    for (int i = 1; i <= 100; ++i) {
        const LogDriverItem& s = (*a)[static_cast<std::size_t>(i)];
        if (p->GetTyp() == eProjectLabel) {
            if (s.ProjectNr == -2 && s.ProjectName == labelSchluessel(p)) return i;
        } else if (s.ProjectNr == p->autore()) {
            return i;
        }
    }
    return -1;
}

// A ProjectNr of -1 marks a free slot; Close sets it again once the handle is gone.
int ToDatQSO::FreierSlot(enumQSO was) {
    arrLogDriverItem* a = arr(was);
    if (!a) return -1;
    for (int i = 1; i <= 100; ++i)
        if ((*a)[static_cast<std::size_t>(i)].ProjectNr == -1) return i;
    return -1;
}

// The slot is found and marked for slotProjekt, while table, keys and columns may come from the
// current project. A slot is settled before the driver opens, because getDat later finds the
// handle only by the number remembered in the project.
bool ToDatQSO::oeffneProjekt(TdbProject* slotProjekt, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    TdbProject* p = slotProjekt;
    const std::int32_t nr = LogbuchNummer(p, was);
    const bool liste = was == eQSOQVO3;
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string name = (liste ? "QSO" : "LB6") + ToStrings::NullStr(nr, 5);
    const std::string ordner = liste ? dirs.DirTemp : dirs.DirLogbuch;
    if (liste && !ordner.empty()) TFileBaseSS::MkDir(ordner);

    int slot = FindeSlot(p, was);
    // A project that already has a slot keeps it, so opening again does not use up a second one.
    if (slot < 1) slot = FreierSlot(was);
    if (slot < 1) {
        // Every slot is taken: the project keeps none and its table stays closed.
        ToMessages::zvFehler(TextUebersetzen("Zu viele Logbücher geöffnet:") + " " + name);
        return false;
    }
    // The project is written only when its slot has changed, which spares a write at every further
    // opening.
    if (slot != gemerkterSlot(p, was)) {
        slotMerken(p, was, slot);
        p->Change(eDBChangeFast);
    }
    LogDriverItem& s = (*arr(was))[static_cast<std::size_t>(slot)];
    if (p->GetTyp() == eProjectLabel) {
        s.ProjectNr = -2;
        s.ProjectName = labelSchluessel(p);
    } else {
        s.ProjectNr = p->autore();
    }

    // A label project's logbook and list are the current project's: its layout and
    // field list make the keys and columns.
    if (p->GetTyp() == eProjectLabel && was != eQSOLVo3_2) p = Projecte().getAktProject();

    // The layout as the table is opened with it.
    TLLogbuch ll{};
    p->getLL_(ll);
    std::int32_t anzahl = liste ? ll.QSOIndexe : ll.LBIndexe;
    auto anzahlSetzen = [&] {
        if (liste) ll.QSOIndexe = anzahl;
        else ll.LBIndexe = anzahl;
    };
    // A damaged count (negative, or a list's above 100) opens with key 1 only.
    if (liste && (anzahl <= 0 || anzahl > 100)) anzahl = 1;
    if (anzahl <= 0) anzahl = 1;
    // 53 is the record number plus the 52 columns of a foreign layout.
    if (anzahl > 53) anzahl = 53;
    // The packed layout does not use the stored count. InitKeysLog stops earlier when the project
    // has fewer keyed fields.
    if (ll.DateiTyp == kLayoutGepackt) anzahl = 36;
    anzahlSetzen();
    // Layout number 0 is opened as the import layout with 50 columns. This has to happen before
    // setLL, since InitFelderLog reads layout and count back from the project.
    if (was != eQSOLVo3_2 && (ll.DateiTyp == 0 || ll.DateiTyp == kLayoutImport)) {
        ll.LBIndexe = 50;
        ll.DateiTyp = kLayoutImport;
    }
    p->setLL(ll);
    if (was != eQSOLVo3_2 && !SchluesselListeBehalten && ll.DateiTyp != kLayoutGepackt && ll.DateiTyp != kLayoutAlt &&
        ll.DateiTyp != kLayoutImport) {
        std::uint8_t* liste_ = liste ? ll._QSOSchluessel : ll._LBSchluessel;
        anzahl = 0;
        std::memset(liste_, 0, 52);
        std::vector<std::string> items;
        p->getSortItems(items, false, FeldOpt(eProjectFeldKlein));
        for (std::size_t i = 1; i <= items.size() && i <= 52; ++i) {
            if (items[i - 1].empty()) continue;
            // Each named column takes the next free entry. For the items "CALL", "", "DATE" the
            // list becomes 1, 3 and the count 2; the empty item keeps its column number but gets
            // no key.
            for (int k = 0; k < 52; ++k) {
                if (liste_[k] != 0 && liste_[k] != i) continue;
                if (liste_[k] != i) {
                    liste_[k] = static_cast<std::uint8_t>(i);
                    ++anzahl;
                }
                break;
            }
        }
        anzahlSetzen();
        p->setLL(ll);
    }
    const int anzKey = ll.DateiTyp == kLayoutImport && !liste ? ll.LBIndexe : anzahl;
    const enumLbWas lw = liste ? eLbQSO : (was == eQSOLVo3_2 ? eLbLog2 : eLbLog);
    ToKeys keys, keysIsam;
    InitKeysLog(ll, anzKey, keys, TreiberTyp, lw, *p);
    const bool mitIsam = was == eQSOLVO3;
    // The logbook also needs the ISAM key list, since the two stores differ in positions 48 to 50
    // and in the import layout.
    if (mitIsam) InitKeysLog(ll, anzKey, keysIsam, eTreiberIsam, lw, *p);
    if (!s.Treiber) s.Treiber = new TdbTreiber;
    std::vector<std::string> ungueltig;
    const std::vector<std::string> spalten = InitFelderLog(*p, &ungueltig);
    for (const auto& n : ungueltig) {
        // Each unusable name is reported once per table and remembered, so that opening again does
        // not repeat the message.
        if (std::find(gemeldeteSpalten.begin(), gemeldeteSpalten.end(), name + ":" + n) != gemeldeteSpalten.end()) continue;
        gemeldeteSpalten.push_back(name + ":" + n);
        meldeSpalte(name, n);
    }
    // Must run before initTreiber, which would otherwise get keys over columns that the table does
    // not have.
    nurVorhandeneSpalten(keys, spalten);
    const enumDBKonvertTyp konvert = was == eQSOLVO3 && ll.DateiTyp == kLayoutImport ? eTreiberKonvertStd : eTreiberKonvertNo;
    const std::uint8_t r = initTreiber(TreiberTyp, s.Treiber, static_cast<int>(sizeof(TLogbuchVl)), 23, name, ordner + name,
                                       keys.getLen(), liste ? FuncBuildKey(BuildKeyQSOListe) : FuncBuildKey(BuildKeyLog),
                                       false, liste ? eTreiberTabUserTempMem : eTreiberTabUserLogbuch, konvert, spalten,
                                       liste ? FelderZuordnenProc(ZuordnenQSOListe) : FelderZuordnenProc(ZuordnenLog),
                                       TreiberLocal, p, &keys, mitIsam ? &keysIsam : nullptr);
    // Result 2 means that the table could not be opened. The steps below are for result 0 only;
    // any other result counts as open without them.
    if (r == 2) return false;
    if (r == 0) {
        if (TreiberTyp == eTreiberSQLite && TreiberLocal) neueSpaltenAnlegen(TreiberLocal->SqLiteTreiber, spalten);
        if (TreiberTyp == eTreiberIsam && s.Treiber->IsamRec) {
            // The engine numbers new records into autore of its record buffer.
            auto* autore = reinterpret_cast<std::int32_t*>(static_cast<std::uint8_t*>(s.Treiber->IsamRec) +
                                                           offsetof(TLogbuchVl, autore));
            SetAutoKey_(s.Treiber, 1, *autore, TreiberTyp);
            // An empty table has no first record to read, so the number in the buffer is set to 0
            // by hand.
            if (!s.Treiber->trErste(1, eDBLimit1)) std::memset(autore, 0, sizeof *autore);
        }
        if (was == eQSOLVO3 && ll.DateiTyp == kLayoutGepackt && KorrekturFaellig) {
            // Cleared before the call, because Korrektur creates a TdbQSO on the same kind, which
            // may come back to this place.
            KorrekturFaellig = false;
            Korrektur(eDBKorrekturStartImmer, {eQSOLVO3}, p, TreiberTyp, TreiberLocal);
        }
    }
    return true;
}

bool ToDatQSO::oeffneFest(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    TdbTreiber*& h = *fest(was);
    // One handle serves all projects; it is made at the first opening and deleted with this
    // object.
    if (!h) h = new TdbTreiber;
    const ToSetupDirs dirs = Setups().getDirs();
    std::string name, datei;
    ToKeys keys;
    int anzKey = 0;
    std::vector<std::string> spalten;
    FuncBuildKey builder;
    FelderZuordnenProc mapper;
    enumTreiberTabelleGruppe gruppe = eTreiberTabUserTempMem;
    enumDBKonvertTyp konvert = eTreiberKonvertNo;
    TdbBase* zusatz = nullptr;
    const int groesse = QSOSatzGroesse(was);
    switch (was) {
    case eQSOLDXAW:
    case eQSOLUndo:
        name = was == eQSOLDXAW ? "LBDXCCAW" : "LBUNDO";
        datei = dirs.DirTemp + name;
        keys = InitKeysDXAW(p);
        anzKey = 3;
        spalten = kSpaltenDXAW;
        builder = was == eQSOLDXAW ? BuildKeyDXAW : BuildKeyUndo;
        mapper = was == eQSOLDXAW ? ZuordnenDXAW : ZuordnenUndo;
        // The mapper of the award tables reads its field texts through this project; the mappers
        // of the other kinds do without one.
        zusatz = p;
        break;
    case eQSOLK2000:
    case eQSOQK2000: {
        const bool liste = was == eQSOQK2000;
        if (liste) {
            name = "VQSO2000" + ToStrings::NullStr(1, 4);
            datei = name;
        } else {
            const std::string imp = p ? p->ImportDatei() : std::string();
            name = TFileBaseSS::GetNurDateiname(imp);
            // Only the last extension is cut off: "a.b.dat" would leave "a.b", which the
            // identifier test below then refuses.
            if (auto punkt = name.rfind('.'); punkt != std::string::npos) name.resize(punkt);
            datei = dirs.DirImport + imp;
            // A stored file name becomes a table name: only a plain identifier may.
            if (!zv::sqlite::isIdentifier(name)) {
                ToMessages::zvFehler(TextUebersetzen("Ungültiger Tabellenname:") + " " + name);
                return false;
            }
            gruppe = eTreiberTabUserImport;
            konvert = eTreiberKonvertStd;
        }
        keys = InitKeysK2000(liste);
        anzKey = 16;
        spalten = {"ksDatum:longint:KEY", "ksUTCf:longint:KEY", "Rec:BLOB:"};
        builder = liste ? BuildKeyQSOK2000 : BuildKeyLogK2000;
        mapper = ZuordnenLogK2000;
        break;
    }
    case eQSOQSLviaVo2:
        name = "VOQSLVIA";
        datei = dirs.DirImport + name;
        keys.add(22, false, "qvCall,qvDatum,qvZeit");
        anzKey = 1;
        spalten = {"qvCall:string:KEY", "qvDatum:longint:KEY", "qvZeit:longint:KEY", "Rec:BLOB:"};
        builder = BuildKeyQSLvia;
        mapper = ZuordnenQSLvia;
        gruppe = eTreiberTabUserImport;
        konvert = eTreiberKonvertStd;
        break;
    case eQSOLogNotiz:
        name = "VOLNOTE";
        datei = dirs.DirLogbuch + name;
        keys.add(27, false, "lnLogB,lnDate,lnTime");
        keys.add(22, false, "lnCall,lnDate,lnTime");
        anzKey = 2;
        spalten = {"lnCall:string:KEY", "lnDate:longint:KEY", "lnTime:longint:KEY", "lnLogB:string:KEY", "Rec:BLOB:"};
        builder = BuildKeyLogNotiz;
        mapper = ZuordnenLogNotiz;
        gruppe = eTreiberTabUserLogbuch;
        break;
    // Kinds without a table of their own open nothing and count as done.
    default: return true;
    }
    // Only the two award kinds hold packed records of varying length with a fixed head of 23
    // bytes; for the others the smallest length is the full size.
    const bool varrec = was == eQSOLDXAW || was == eQSOLUndo;
    const std::uint8_t r = initTreiber(TreiberTyp, h, groesse, varrec ? 23 : groesse, name, datei, anzKey, builder, false,
                                       gruppe, konvert, spalten, mapper, TreiberLocal, zusatz, &keys, nullptr);
    if (r == 2) return false;
    if (r == 0 && varrec && TreiberTyp == eTreiberIsam && h->IsamRec && !h->trErste(1, eDBLimit1))
        static_cast<TLogbuchVl*>(h->IsamRec)->autore = 0;
    return true;
}

// Goes through the kinds in a fixed order and stops at the first failure; tables opened before it
// stay open.
bool ToDatQSO::Open(TdbProject* dbProject, enumsetQSO was, TdbTreiber*& TreiberLocal, const std::string&,
                    enumTreiberTyp TreiberTyp, bool) {
    for (enumQSO k : {eQSOLVO3, eQSOLVo3_2, eQSOLDXAW, eQSOLUndo, eQSOQSLviaVo2, eQSOLogNotiz, eQSOQVO3, eQSOLK2000,
                      eQSOQK2000}) {
        if (!was.contains(k)) continue;
        const bool projekt = k == eQSOLVO3 || k == eQSOQVO3 || k == eQSOLVo3_2;
        if (projekt && !dbProject) return false;
        // The older logbook takes its file and table name from the project's import file.
        if (k == eQSOLK2000 && !dbProject) return false;
        const bool ok = projekt ? oeffneProjekt(dbProject, k, TreiberLocal, TreiberTyp)
                                : oeffneFest(dbProject, k, TreiberLocal, TreiberTyp);
        if (!ok) return false;
    }
    return true;
}

void ToDatQSO::Close(TdbProject* dbProject, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
                     enumTreiberTyp TreiberTyp, bool) {
    if (!dbProject || !DBIstInitialisiert(TreiberTyp)) return;
    for (enumQSO k : {eQSOLVO3, eQSOLVo3_2, eQSOLDXAW, eQSOLUndo, eQSOQSLviaVo2, eQSOLogNotiz, eQSOQVO3, eQSOLK2000,
                      eQSOQK2000}) {
        if (!was.contains(k)) continue;
        if (arrLogDriverItem* a = arr(k)) {
            const int slot = gemerkterSlot(dbProject, k);
            if (slot < 1 || slot > 100) continue;
            LogDriverItem& s = (*a)[static_cast<std::size_t>(slot)];
            CloseTreiber(TreiberTyp, s.Treiber, closekomplett, TreiberLocal);
            // CloseTreiber empties the handle only when the table is really given up. As long as a
            // handle remains, the slot stays with its project, or another project could take over
            // an open table.
            if (!s.Treiber) {
                s.ProjectNr = -1;
                s.ProjectName.clear();
            }
        } else if (TdbTreiber** h = fest(k)) {
            CloseTreiber(TreiberTyp, *h, closekomplett, TreiberLocal);
        }
    }
}

enumQSO ToDatQSO::getEnumQSO(TdbProject* dbProject, enumLbWas eLbWas) {
    // The older program has fixed-record kinds for logbook and list; the two award kinds are the
    // same for both programs.
    const bool alt = dbProject && dbProject->LogbuchProgramm() == kLogbuchprogrammAlt;
    switch (eLbWas) {
    case eLbLog: return alt ? eQSOLK2000 : eQSOLVO3;
    case eLbDXAW: return eQSOLDXAW;
    case eLbUndo: return eQSOLUndo;
    default: return alt ? eQSOQK2000 : eQSOQVO3;
    }
}

TdbTreiber* ToDatQSO::getDat(TdbProject* dbProject, enumQSO was, enumTreiberTyp, TdbTreiber*& TreiberLocal, bool) {
    // The caller's own handle goes first, unless it is a mere dummy; then comes the slot or the
    // single handle. Nothing is opened here, so the result may be null.
    if (TreiberLocal && !TreiberLocal->istDummy) return TreiberLocal;
    if (arrLogDriverItem* a = arr(was)) {
        if (!dbProject) return nullptr;
        const int slot = gemerkterSlot(dbProject, was);
        return slot >= 1 && slot <= 100 ? (*a)[static_cast<std::size_t>(slot)].Treiber : nullptr;
    }
    TdbTreiber** h = fest(was);
    return h ? *h : nullptr;
}

TdbTreiber* ToDatQSO::getDB(TdbProject* dbProject, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal,
                            bool, bool MitMeldung) {
    TdbTreiber* h = getDat(dbProject, was, TreiberTyp, TreiberLocal, MitMeldung);
    // A handle that belongs to the other store is treated as not open.
    return h && !h->trCheckTreiberTyp(TreiberTyp) ? nullptr : h;
}

TLogbuchVl* ToDatQSO::getRecLogbuchVl(TdbProject* dbProject, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                                      TdbTreiber*& TreiberLocal) {
    if (!dbProject) return nullptr;
    const enumQSO k = getEnumQSO(dbProject, eLbWas);
    const int slot = FindeSlot(dbProject, k);
    // Searches the slot by project first and uses the remembered number only when that fails. The
    // result points into the driver's buffer, so it belongs to the driver and must not be deleted.
    TdbTreiber* h = slot >= 1 && slot <= 100 && arr(k) ? (*arr(k))[static_cast<std::size_t>(slot)].Treiber
                                                       : getDat(dbProject, k, TreiberTyp, TreiberLocal, false);
    void* r = h ? h->trGetPRec(false) : nullptr;
    if (!r) {
        // The notice appears once for the life of this object, as the call may fail many times in
        // a row.
        if (!recMeldungGezeigt) {
            recMeldungGezeigt = true;
            ToMessages::zvHinweis("Datenbank", "QSOR",
                                  "Datenbank nicht initialisiert (" + std::to_string(slot) + " " +
                                      std::to_string(dbProject->autore()) + ")",
                                  false);
        }
        return nullptr;
    }
    return static_cast<TLogbuchVl*>(r);
}

// For logbooks and QSO lists this is just the beginning of the name; oeffneProjekt appends the
// logbook's number.
std::string ToDatQSO::GetDatName(enumQSO was) {
    switch (was) {
    case eQSOLVO3: return "LB6";
    case eQSOQVO3: return "QSO";
    case eQSOLK2000: return "LB99";
    case eQSOLDXAW: return "LBDXCCAW";
    case eQSOLUndo: return "LBUNDO";
    case eQSOQK2000: return "VQSO2000";
    case eQSOQSLviaVo2: return "VOQSLVIA";
    case eQSOLogNotiz: return "VOLNOTE";
    default: return {};
    }
}

void ToDatQSO::Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* dbProject, enumTreiberTyp TreiberTyp,
                         TdbTreiber*&) {
    // The TdbQSO below can open the table and so arrive here again; the mark ends that second call
    // at once.
    if (inKorrektur || !dbProject) return;
    if (!was.contains(eQSOLVO3)) return;
    if (eK != eDBKorrekturStartImmer && eK != eDBKorrekturClose && eK != eDBKorrekturUpdate) return;
    inKorrektur = true;
    // Resets the mark on every way out, also when an exception leaves the function; otherwise no
    // later correction would run.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{inKorrektur};
    TdbQSO q(dbProject, eQSOLVO3, eDBFlushNein, "", TreiberTyp, false);
    q.Korrektur();
}

// The one object that all tables share, made at the first call and destroyed at the end of the
// program together with its handles.
ToDatQSO& DatQSO() {
    static ToDatQSO d;
    return d;
}
