/*
 * Keeps sorted in-memory copies of the prefix tables, so that searches can run over folded keys
 * without a query for each one. A request goes through a registry keyed by connection and table
 * name, which hands back the held copy while neither this connection's state nor the file's data
 * version has changed, and otherwise reads the whole table again. Copies are shared and constant,
 * so a holder keeps a consistent picture while a newer one replaces it in the registry.
 */
#include "reference/prefixsnapshot.h"

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <tuple>

namespace zv::reference {

namespace {

// Another process's commit is looked for at most this often (milliseconds); each look
// costs the file locks of a read transaction. Writes of this program (one connection per
// file) and writes it undid (rollbacks, also to a savepoint) are seen at once.
constexpr std::uint64_t kFremdPruefungMs = 100;

// Changes whenever another connection commits to the file.
std::int64_t datenVersion(zv::sqlite::Connection& c) {
    auto st = c.prepared("PRAGMA data_version");
    // The reset ends the read, so no read transaction stays open on the file between two looks.
    const std::int64_t v = st->step() ? st->columnInt(0) : 0;
    st->reset();
    return v;
}

struct Eintrag {
    // Weak, so the registry keeps no connection open; it also tells a new connection at a reused
    // address from the old one, which the raw pointer in the key cannot.
    std::weak_ptr<zv::sqlite::Connection> verbindung;
    zv::sqlite::Connection::Stand stand;
    std::int64_t datenVersion = 0;
    std::uint64_t geprueftUm = 0;
    std::shared_ptr<const PrefixAbbild> abbild; // nullptr: the table cannot be copied
};

std::map<std::pair<const zv::sqlite::Connection*, std::string>, Eintrag>& register_() {
    static std::map<std::pair<const zv::sqlite::Connection*, std::string>, Eintrag> r;
    return r;
}

// Compares the pair, not the joined text: ("ab", "z") comes before ("abc", "a") because the first
// parts decide.
bool kleiner(const PrefixAbbild::Zeile& z, std::string_view k1, std::string_view k2) {
    return std::tie(z.k1, z.k2) < std::tie(k1, k2);
}

} // namespace

struct AbbildBauer {
    static std::shared_ptr<const PrefixAbbild> baue(TSqLiteDriver& drv, enumPrefix typ) {
        auto a = std::make_shared<PrefixAbbild>();
        a->eigen_ = typ == ePrefixEig || typ == ePrefixSpecial;
        const std::string tabelle = zv::sqlite::quoteIdentifier(drv.TabelleName);
        const std::string sql = a->eigen_ ? "SELECT \"hrowID\",\"Prefix1\",\"PrefixZus\",\"Rec\" FROM " + tabelle
                                          : "SELECT \"hrowID\",\"Prefix\",\"Rec\" FROM " + tabelle;
        auto st = drv.FDConnection->prepared(sql);
        const int rec = a->eigen_ ? 3 : 2;
        try {
            while (st->step()) {
                // A row without its key text never answers a search of the table either.
                if (st->columnType(1) == SQLITE_NULL || (a->eigen_ && st->columnType(2) == SQLITE_NULL)) continue;
                // One row with a short record gives up the whole copy, since a copy lacking that
                // row would answer searches differently from the table.
                if (st->columnType(0) != SQLITE_INTEGER || st->columnBytes(rec) < static_cast<int>(sizeof(TPrefix))) {
                    st->reset();
                    return nullptr;
                }
                PrefixAbbild::Zeile z;
                z.id = st->columnInt(0);
                z.k1 = PrefixAbbild::falte(st->columnText(1));
                if (a->eigen_) z.k2 = PrefixAbbild::falte(st->columnText(2));
                // Own and special entries fit here too, as TPrefixEig has the size of TPrefix;
                // their PrefixZus bytes then lie in QSLBureau.
                std::memcpy(static_cast<void*>(&z.satz), st->columnBlob(rec), sizeof z.satz);
                // The table hands out the row number as the record's auto key.
                z.satz.autore = static_cast<std::int32_t>(z.id);
                a->zeilen_.push_back(std::move(z));
            }
        } catch (const zv::sqlite::Error&) {
            return nullptr;
        }
        st->reset();
        // The row number comes last, so among equal keys the lowest one is found first.
        std::sort(a->zeilen_.begin(), a->zeilen_.end(), [](const PrefixAbbild::Zeile& x, const PrefixAbbild::Zeile& y) {
            return std::tie(x.k1, x.k2, x.id) < std::tie(y.k1, y.k2, y.id);
        });
        return a;
    }
};

// Only A to Z are folded, so "Ä" and "ä" stay different; bytes of multi-byte UTF-8 characters are
// never in that range.
std::string PrefixAbbild::falte(std::string_view text) {
    std::string s = zv::cp1252::toUtf8(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string PrefixAbbild::tabellenWert(std::string_view wert) {
    if (wert.size() == 1 && wert[0] == '\0') return {};
    if (wert == "[") return "ZZZZZZZZZZ";
    return zv::store::schneideRechts(std::string(wert));
}

// Both keys must already be folded, as the stored ones are. The 0 is a dummy value the comparison
// ignores, and the pointer is valid only as long as this copy lives.
const PrefixAbbild::Zeile* PrefixAbbild::ab(std::string_view k1, std::string_view k2) const {
    auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), 0,
                               [&](const Zeile& z, int) { return kleiner(z, k1, k2); });
    return it == zeilen_.end() ? nullptr : &*it;
}

const PrefixAbbild::Zeile* PrefixAbbild::gleich(std::string_view k1, std::string_view k2) const {
    const Zeile* z = ab(k1, k2);
    return z && z->k1 == k1 && z->k2 == k2 ? z : nullptr;
}

std::shared_ptr<const PrefixAbbild> PrefixAbbild::fuer(TSqLiteDriver& drv, enumPrefix typ) {
    if (typ > ePrefixSpecial || !drv.FDConnection) return nullptr;
    try {
        zv::sqlite::Connection& c = *drv.FDConnection;
        const zv::sqlite::Connection::Stand stand = c.eigenerStand();
        const std::uint64_t jetzt = zv::clock().ticksMs();
        auto& r = register_();
        Eintrag& e = r[{&c, drv.TabelleName}];
        const bool gleich = e.verbindung.lock() == drv.FDConnection && e.stand == stand;
        // With a look at 1000 ms, a call at 1099 gets the held copy and one at 1100 looks again.
        // The first comparison keeps the unsigned difference from wrapping if the clock steps
        // back.
        if (gleich && jetzt >= e.geprueftUm && jetzt - e.geprueftUm < kFremdPruefungMs) return e.abbild;
        // Read before the table, so a foreign commit during the copying shows up as a changed
        // version at a later look.
        const std::int64_t version = datenVersion(c);
        e.geprueftUm = jetzt;
        if (gleich && version == e.datenVersion) return e.abbild;
        // Copies of closed connections are of no further use.
        std::erase_if(r, [&e](const auto& p) { return &p.second != &e && p.second.verbindung.expired(); });
        e.verbindung = drv.FDConnection;
        e.stand = stand;
        e.datenVersion = version;
        e.abbild = AbbildBauer::baue(drv, typ);
        return e.abbild;
    } catch (const zv::sqlite::Error&) {
        return nullptr;
    }
}

void PrefixAbbild::vergesseAlle() { register_().clear(); }

} // namespace zv::reference
