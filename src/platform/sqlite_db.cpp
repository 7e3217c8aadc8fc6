#include "platform/sqlite_db.h"

#include "platform/cp1252.h"
#include "platform/seams.h"
#include "platform/setlock.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zv::sqlite {

namespace {

bool allAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string toDb(std::string_view text) { return allAscii(text) ? std::string(text) : cp1252::toUtf8(text); }
std::string fromDb(std::string_view text) { return allAscii(text) ? std::string(text) : cp1252::fromUtf8(text); }

std::string message(sqlite3* db) { return fromDb(db ? sqlite3_errmsg(db) : "out of memory"); }

// The system's error number behind a failure of the engine with code rc, from errno as
// the failed call left it (taken at once, before anything else may change it); 0 where
// the failure is none of the system's (the disk, the opening of a file).
int systemFehlerVon(int rc, int system) {
    const int p = rc & 0xff;
    return p == SQLITE_IOERR || p == SQLITE_FULL || p == SQLITE_CANTOPEN ? system : 0;
}

[[noreturn]] void fail(sqlite3* db, int rc) {
    const int system = errno;
    throw Error(rc, db ? message(db) : fromDb(sqlite3_errstr(rc)), systemFehlerVon(rc, system));
}

// A failure the system gave as a full disk (ENOSPC) is a full disk, whichever step of the
// engine met it: a file system that allocates only when the data go to the disk reports
// it at the sync, which the engine tells as an I/O error.
bool vollePlatte(int code, int systemFehler) { return (code & 0xff) == SQLITE_IOERR && systemFehler == ENOSPC; }

// Statements kept per connection before the cache is cleared.
constexpr std::size_t kCacheLimit = 400;

} // namespace

Error::Error(int code, const std::string& message, int systemFehler)
    : std::runtime_error(vollePlatte(code, systemFehler) ? std::string(sqlite3_errstr(SQLITE_FULL)) : message),
      code_(vollePlatte(code, systemFehler) ? SQLITE_FULL : code), systemFehler_(systemFehler) {}

bool isIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!(letter || (digit && i > 0))) return false;
    }
    return true;
}

std::string quoteIdentifier(std::string_view name) {
    if (!isIdentifier(name)) throw Error(SQLITE_MISUSE, "invalid name: " + std::string(name));
    std::string r;
    r.reserve(name.size() + 2);
    r += '"';
    r += name;
    r += '"';
    return r;
}

// ---- Statement ----------------------------------------------------------------------

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    std::string text = toDb(sql);
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) fail(db, rc);
    if (!stmt_) throw Error(SQLITE_MISUSE, "empty statement");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

int Statement::parameterIndex(const std::string& name) const {
    return sqlite3_bind_parameter_index(stmt_, name.c_str());
}

std::string Statement::parameterName(int i) const {
    const char* n = sqlite3_bind_parameter_name(stmt_, i);
    return n ? std::string(n) : std::string();
}

const std::vector<std::string>& Statement::parameterNames() {
    // The names belong to the statement's text, which a new preparation keeps.
    if (!parameterNamenGelesen_) {
        const int n = parameterCount();
        parameterNamen_.reserve(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) parameterNamen_.push_back(parameterName(i));
        parameterNamenGelesen_ = true;
    }
    return parameterNamen_;
}

void Statement::bindNull(int i) {
    if (int rc = sqlite3_bind_null(stmt_, i); rc != SQLITE_OK) fail(db_, rc);
}

void Statement::bindInt(int i, std::int64_t v) {
    if (int rc = sqlite3_bind_int64(stmt_, i, v); rc != SQLITE_OK) fail(db_, rc);
}

void Statement::bindDouble(int i, double v) {
    if (int rc = sqlite3_bind_double(stmt_, i, v); rc != SQLITE_OK) fail(db_, rc);
}

void Statement::bindText(int i, std::string_view text) {
    int rc;
    if (allAscii(text)) {
        rc = sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        std::string u = cp1252::toUtf8(text);
        rc = sqlite3_bind_text(stmt_, i, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db_, rc);
}

void Statement::bindTextUnkopiert(int i, std::string_view text) {
    if (!allAscii(text)) return bindText(i, text);
    if (int rc = sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC); rc != SQLITE_OK)
        fail(db_, rc);
}

void Statement::bindBlob(int i, const void* data, int size) {
    // A zero-length BLOB is still a BLOB, not NULL.
    int rc = size > 0 ? sqlite3_bind_blob(stmt_, i, data, size, SQLITE_TRANSIENT) : sqlite3_bind_zeroblob(stmt_, i, 0);
    if (rc != SQLITE_OK) fail(db_, rc);
}

void Statement::clearBindings() { sqlite3_clear_bindings(stmt_); }

bool Statement::step() {
    if (wirkung_ != 0) meldet_->wirke(wirkung_);
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int system = errno;
    std::string msg = message(db_);
    int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw Error(code, msg, systemFehlerVon(code, system));
}

void Statement::reset() { sqlite3_reset(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? fromDb(n) : std::string();
}

const std::shared_ptr<const Statement::Spalten>& Statement::columnNames() {
    const int stand = sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!spalten_ || stand != spaltenStand_) {
        auto s = std::make_shared<Spalten>();
        const int n = columnCount();
        s->namen.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) s->namen.push_back(columnName(i));
        // The first of two equal names wins, as a search from the front finds it.
        for (int i = 0; i < n; ++i) s->index.emplace(s->namen[static_cast<std::size_t>(i)], i);
        spalten_ = std::move(s);
        spaltenStand_ = stand;
    }
    return spalten_;
}

int Statement::columnType(int i) const { return sqlite3_column_type(stmt_, i); }
std::int64_t Statement::columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
double Statement::columnDouble(int i) const { return sqlite3_column_double(stmt_, i); }

std::string Statement::columnText(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    int n = sqlite3_column_bytes(stmt_, i);
    if (!t) return {};
    return fromDb(std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n)));
}

void Statement::appendColumnText(int i, std::string& out) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    if (!t) return;
    appendText(std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))),
               out);
}

void Statement::appendText(std::string_view v, std::string& out) {
    if (allAscii(v))
        out.append(v);
    else
        out += cp1252::fromUtf8(v);
}

void Statement::column(int i, Spaltenwert& out, bool nurLaenge) const {
    // The value is only read here, on this connection's thread, right after the step.
    sqlite3_value* v = sqlite3_column_value(stmt_, i);
    out.typ = sqlite3_value_type(v);
    out.daten = nullptr;
    out.laenge = 0;
    switch (out.typ) {
    case SQLITE_INTEGER: out.i = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: out.d = sqlite3_value_double(v); break;
    case SQLITE_TEXT:
        // The text first, then its length in bytes (the order the engine asks for).
        out.daten = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.laenge = out.daten ? sqlite3_value_bytes(v) : 0;
        break;
    case SQLITE_BLOB:
        if (!nurLaenge) out.daten = static_cast<const char*>(sqlite3_value_blob(v));
        out.laenge = sqlite3_value_bytes(v);
        break;
    default: break;
    }
}

const void* Statement::columnBlob(int i) const { return sqlite3_column_blob(stmt_, i); }
int Statement::columnBytes(int i) const { return sqlite3_column_bytes(stmt_, i); }

// ---- Connection ---------------------------------------------------------------------

// Another instance of the program (a second station on the same log) holds the file
// for the length of one of its transactions: a save for milliseconds, an import, a
// recount or a rebuild of a large log for a few seconds. Ten seconds let those finish;
// a file held longer (a program that stopped inside a transaction) is reported then
// rather than leaving the window waiting without end.
int Connection::defaultBusyTimeout = 10000;

Connection::Connection(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {
    busyMs_ = defaultBusyTimeout;
    configure();
}

namespace {
// Numbers the openings of databases in this process; none is given twice.
std::atomic<std::uint64_t> gSitzungen{0};
} // namespace

void Connection::configure() {
    sitzung_ = ++gSitzungen;
    // The engine reports every rollback of a transaction here, also one it does by itself
    // (a failed commit, an I/O error, a full disk, a statement's ON CONFLICT ROLLBACK).
    // A rollback to a savepoint it does not report: rollbackTo counts those.
    sqlite3_rollback_hook(
        db_, [](void* self) { ++static_cast<Connection*>(self)->verworfen_; }, this);
    // Every row changed in a followed table goes into the journal of changed rows.
    sqlite3_update_hook(
        db_,
        [](void* self, int, const char* datenbank, const char* tabelle, sqlite3_int64 id) {
            static_cast<Connection*>(self)->zeileGeaendert(datenbank, tabelle, id);
        },
        this);
    // A DELETE of a whole followed table deletes its rows one by one, so that each is
    // reported (answering "ignore" for a DELETE does just that, at preparation). A
    // rollback to a savepoint (which the rollback hook does not report) and an UPDATE
    // that gives a row of a followed table another id (the update hook names only the
    // new one) are marked on the statement being prepared (Wirkung).
    sqlite3_set_authorizer(
        db_,
        [](void* self, int aktion, const char* a1, const char* a2, const char* datenbank, const char*) {
            auto* c = static_cast<Connection*>(self);
            if (aktion == SQLITE_SAVEPOINT && a1 != nullptr && sqlite3_stricmp(a1, "ROLLBACK") == 0) {
                c->vorbereitet_ |= kVerwirft;
                c->wirke(kVerwirft);
            }
            const bool gefolgt = a1 != nullptr && c->gefolgt(a1) < c->tabellen_.size();
            // A DROP TABLE asks for the DELETE of the table right after the drop itself:
            // that one is let through, or the table would silently stay.
            const bool wirdVerworfen = c->wirdVerworfen_;
            c->wirdVerworfen_ = (aktion == SQLITE_DROP_TABLE || aktion == SQLITE_DROP_TEMP_TABLE) && gefolgt;
            if (aktion == SQLITE_DELETE && gefolgt) return wirdVerworfen ? SQLITE_OK : SQLITE_IGNORE;
            if (aktion == SQLITE_UPDATE && gefolgt && a2 != nullptr) {
                // The column is the row id ("ROWID" also for its other names) or a column
                // of the primary key (the INTEGER PRIMARY KEY is the row id itself).
                int schluessel = 0;
                const bool rowid = sqlite3_stricmp(a2, "ROWID") == 0;
                if (!rowid && sqlite3_table_column_metadata(c->db_, datenbank, a1, a2, nullptr, nullptr, nullptr,
                                                            &schluessel, nullptr) != SQLITE_OK)
                    schluessel = 1;
                if (rowid || schluessel != 0) {
                    c->vorbereitet_ |= kBrichtJournal;
                    c->wirke(kBrichtJournal);
                }
            }
            return SQLITE_OK;
        },
        this);
    // Double-quoted texts are identifiers only: a misspelt column must fail, not turn
    // into a string.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    setBusyTimeout(busyMs_);
    // A bulk phase over a large table keeps its pages in memory instead of spilling
    // them to the file before the commit (the cache grows only as far as it is used).
    sqlite3_exec(db_, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
}

namespace {

// Process-wide engine settings, made once before the engine starts (afterwards SQLite
// refuses them and keeps its defaults). Without memory statistics every allocation of
// the engine runs without taking a global mutex; the program reads no such statistics.
void konfiguriereEngine() {
    static const bool einmal = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)einmal;
}

sqlite3* openHandle(const std::filesystem::path& file) {
    konfiguriereEngine();
    sqlite3* db = nullptr;
    std::string name = file.string();
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Why the system refused the file (a folder in its place, no right to it).
        const int system = db && sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : errno;
        std::string msg = db ? message(db) : fromDb(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw Error(rc, msg, system);
    }
    return db;
}
} // namespace

void Connection::reopen() {
    if (!db_) return;
    rollbackOffene("reopen");
    if (file_.empty()) return;
    leereCache();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    db_ = openHandle(file_);
    configure();
}

std::unique_ptr<Connection> Connection::openFile(const std::filesystem::path& file) {
    sqlite3* db = openHandle(file);
    std::unique_ptr<Connection> c(new Connection(db, cp1252::fromUtf8(file.string())));
    c->file_ = file;
    return c;
}

std::unique_ptr<Connection> Connection::openMemory() {
    konfiguriereEngine();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? message(db) : fromDb(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw Error(rc, msg);
    }
    return std::unique_ptr<Connection>(new Connection(db, ":memory:"));
}

void Connection::close() {
    if (!db_) return;
    leereCache();
    rollbackOffene("close");
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::rollbackOffene(const char* anlass) {
    const bool offen = !sqlite3_get_autocommit(db_);
    if (offen && owns_) ++rollbacks_;
    depth_ = 0;
    owns_ = false;
    if (!offen) return;
    // Whatever the open transaction holds was never committed by its owner: half a
    // phase is never stored.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    seams::protocolLine("sqlite " + std::string(anlass) + " " + name_ + ": open transaction rolled back");
}

Connection::~Connection() {
    try {
        close();
    } catch (const Error&) {
    }
}

bool Connection::hasTable(const std::string& name) {
    auto st = prepared("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st->bindText(1, name);
    const bool da = st->step() && st->columnInt(0) > 0;
    st->reset();
    return da;
}

void Connection::exec(const std::string& sql) {
    std::string text = toDb(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const int system = errno;
        std::string msg = err ? fromDb(err) : message(db_);
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(db_);
        throw Error(code, msg, systemFehlerVon(code, system));
    }
}

std::shared_ptr<Statement> Connection::prepared(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        it->second->reset();
        it->second->clearBindings();
        return it->second;
    }
    vorbereitet_ = 0;
    auto st = std::make_shared<Statement>(db_, sql);
    if (vorbereitet_ != 0) {
        st->meldet_ = this;
        st->wirkung_ = vorbereitet_;
    }
    if (cache_.size() >= kCacheLimit) leereCache(); // holders keep theirs alive
    cache_.emplace(sql, st);
    return st;
}

void Connection::leereCache() {
    cache_.clear();
    ++cacheStand_;
}

std::int64_t Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }

Connection::Stand Connection::eigenerStand() const {
    Stand st;
    st.eigene = sqlite3_total_changes64(db_);
    st.verworfen = verworfen_;
    st.sitzung = sitzung_;
    return st;
}

Connection::Stand Connection::standGeprueft() {
    Stand st = eigenerStand();
    // PRAGMA data_version moves with every commit of another connection (of this or of
    // another process).
    auto q = prepared("PRAGMA data_version;");
    if (q->step()) st.fremde = q->columnInt(0);
    q->reset();
    return st;
}

Connection::Stand Connection::stand() {
    // A failure leaves -1, which never equals a stamp taken before.
    try {
        return standGeprueft();
    } catch (const Error&) {
        return eigenerStand();
    }
}

namespace {
// The journal of changed rows keeps this many of the latest changes.
constexpr std::size_t kJournalZeilen = 1u << 16;
} // namespace

std::uint32_t Connection::gefolgt(const char* tabelle) const {
    std::uint32_t nr = 0;
    while (nr < tabellen_.size() && sqlite3_stricmp(tabellen_[nr].c_str(), tabelle) != 0) ++nr;
    return nr;
}

void Connection::folgeTabelle(std::string_view tabelle) {
    const std::string name(tabelle);
    if (gefolgt(name.c_str()) < tabellen_.size()) return;
    tabellen_.push_back(name);
    // A statement prepared before is prepared again, so that the authorizer sees it.
    leereCache();
}

void Connection::zeileGeaendert(const char* datenbank, const char* tabelle, std::int64_t id) {
    if (datenbank == nullptr || tabelle == nullptr || std::strcmp(datenbank, "main") != 0) return;
    const std::uint32_t nr = gefolgt(tabelle);
    if (nr >= tabellen_.size()) return;
    ++zeilenStand_;
    if (journal_.size() >= kJournalZeilen) {
        journalAb_ = journal_.front().stand;
        journal_.pop_front();
    }
    journal_.push_back({zeilenStand_, nr, id});
}

void Connection::wirke(std::uint8_t wirkung) {
    if ((wirkung & kVerwirft) != 0) ++verworfen_;
    if ((wirkung & kBrichtJournal) != 0) {
        // No reader from before this stand can follow the journal past it.
        journalAb_ = ++zeilenStand_;
        journal_.clear();
    }
}

bool Connection::geaenderteZeilen(std::uint64_t seit, std::string_view tabelle, std::vector<std::int64_t>& zeilen) const {
    zeilen.clear();
    const std::string name(tabelle);
    const std::uint32_t nr = gefolgt(name.c_str());
    if (nr >= tabellen_.size() || seit < journalAb_ || seit > zeilenStand_) return false;
    for (auto it = journal_.rbegin(); it != journal_.rend() && it->stand > seit; ++it)
        if (it->tabelle == nr) zeilen.push_back(it->id);
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    return true;
}

std::int64_t Connection::schemaStand() {
    std::int64_t v = -1;
    try {
        auto q = prepared("PRAGMA schema_version;");
        if (q->step()) v = q->columnInt(0);
        q->reset();
    } catch (const Error&) {
    }
    return v;
}

namespace {

// The engine's own steps of waiting for a lock (milliseconds), as its busy time-out takes
// them: short at first, then 100 ms each.
constexpr int kSchritte[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
constexpr int kBisher[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
constexpr int kAnzahl = static_cast<int>(sizeof kSchritte / sizeof kSchritte[0]);

} // namespace

namespace {

Connection::HeldFileQuestion& heldFileQuestion() {
    static Connection::HeldFileQuestion q;
    return q;
}

// The question about a held file is open (the user reads it; the message loop runs).
bool gFragtGerade = false;

// The user's actions: the number of the one running, how many Handlung objects live, the
// window system's loop depth, and the depth at which an action without an object of its
// own stopped a wait or told a held file (-1: neither yet).
std::uint64_t gHandlung = 1;
int gHandlungen = 0;
int (*gSchleifenTiefe)() = nullptr;
int gMerkTiefe = -1;
Handlung::Art gArt = Handlung::Art::Speichern;

int schleifenTiefe() { return gSchleifenTiefe != nullptr ? gSchleifenTiefe() : 0; }

// Something of the running action must hold until it ends: where it has no object of its
// own, until the loop it runs in waits for the user again.
void merkeHandlung() {
    if (gHandlungen > 0) return;
    const int t = schleifenTiefe();
    if (gMerkTiefe < 0 || t < gMerkTiefe) gMerkTiefe = t;
}

void beendeHandlung() {
    ++gHandlung;
    gMerkTiefe = -1;
}

} // namespace

Handlung::Handlung(Art art) {
    if (gHandlungen++ > 0) return;
    // A new action: what an earlier one stopped or told (one without an object of its own,
    // whose loop has not waited for the user since) does not hold for it.
    beendeHandlung();
    gArt = art;
}
Handlung::Art Handlung::art() { return gHandlungen > 0 ? gArt : Art::Speichern; }
Handlung::~Handlung() {
    if (--gHandlungen == 0) beendeHandlung();
}
std::uint64_t Handlung::nummer() { return gHandlung; }
bool Handlung::offen() { return gHandlungen > 0; }
void Handlung::setzeSchleifenTiefe(int (*tiefe)()) { gSchleifenTiefe = tiefe; }

void Handlung::leerlauf(int tiefe) {
    if (gHandlungen > 0) return;
    // A dialog of the action itself (the message after a stop) waits deeper than the loop
    // the action began in: the action still runs.
    if (gMerkTiefe >= 0 && tiefe > std::max(gMerkTiefe, 1)) return;
    beendeHandlung();
}

bool Connection::gestoppt() const { return gestopptIn_ == gHandlung; }

bool Connection::schonGemeldet(int code) {
    code &= 0xff;
    for (auto& [c, in] : gemeldet_)
        if (c == code) {
            if (in == gHandlung) return true;
            in = gHandlung;
            merkeHandlung();
            return false;
        }
    gemeldet_.emplace_back(code, gHandlung);
    merkeHandlung();
    return false;
}

int Connection::askAfterMs = 1000;

void Connection::setHeldFileQuestion(HeldFileQuestion question) { heldFileQuestion() = std::move(question); }
bool Connection::heldFileQuestionSet() { return static_cast<bool>(heldFileQuestion()); }

// A lock the engine cannot take is waited for while another process may hold it: for up
// to the busy time-out, or, where the table layer put its question, for askAfterMs, then
// the user is asked whether to wait on. Where the folder of the file can take no record
// lock at all (a network mount without its lock service, a system that refuses every lock
// there), no process holds it and no waiting helps: the first refusal is answered at once,
// as the folder's lock question answers it, and the caller tells the true reason.
int Connection::warteAufSperre(void* self, int mal) {
    auto* c = static_cast<Connection*>(self);
    if (mal == 0) {
        c->fragAb_ = 0;
        if (!c->name_.empty() && c->name_ != ":memory:") {
            const std::filesystem::path ordner = std::filesystem::path(c->name_).parent_path();
            if (zv::files::cannotLockIn(ordner.empty() ? std::filesystem::path(".") : ordner)) return 0;
        }
    }
    // The user stopped the wait for this file; and a statement run while the question is
    // open (a window drawn meanwhile) does not wait behind it.
    if (c->gestoppt() || gFragtGerade) return 0;
    const bool fragen = heldFileQuestionSet() && c->busyMs_ > askAfterMs;
    const int n = mal - c->fragAb_;
    int schritt = 0, bisher = 0;
    if (n < kAnzahl) {
        schritt = kSchritte[n];
        bisher = kBisher[n];
    } else {
        schritt = kSchritte[kAnzahl - 1];
        bisher = kBisher[kAnzahl - 1] + schritt * (n - (kAnzahl - 1));
    }
    const int grenze = fragen ? askAfterMs : c->busyMs_;
    if (bisher + schritt > grenze) {
        schritt = grenze - bisher;
        if (schritt <= 0) {
            if (!fragen) return 0;
            ++c->gefragt_;
            gFragtGerade = true;
            bool weiter = false;
            try {
                weiter = heldFileQuestion()(*c);
            } catch (...) {
            }
            gFragtGerade = false;
            if (!weiter) {
                c->gestopptIn_ = gHandlung;
                merkeHandlung();
                return 0;
            }
            // Tried again at once; the next question after as long a wait.
            c->fragAb_ = mal + 1;
            return 1;
        }
    }
    sqlite3_sleep(schritt);
    c->gewartetMs_ += schritt;
    return 1;
}

void Connection::setBusyTimeout(int ms) {
    busyMs_ = ms;
    if (db_) sqlite3_busy_handler(db_, ms > 0 ? &Connection::warteAufSperre : nullptr, ms > 0 ? this : nullptr);
}

void Connection::begin() {
    if (depth_ == 0) {
        owns_ = false;
        if (sqlite3_get_autocommit(db_)) {
            exec("BEGIN IMMEDIATE");
            owns_ = true;
        }
    }
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    if (!owns_) return;
    owns_ = false;
    if (sqlite3_get_autocommit(db_)) return; // already ended by the engine
    try {
        exec("COMMIT");
    } catch (...) {
        // Still open (a lock of another process): the count stays so a later commit
        // or rollback can end it.
        if (!sqlite3_get_autocommit(db_)) {
            depth_ = 1;
            owns_ = true;
        }
        throw;
    }
}

void Connection::rollback() {
    if (!owns_) return;
    depth_ = 0;
    owns_ = false;
    ++rollbacks_;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

int Connection::rollbacks() const {
    const bool vomMotorBeendet = owns_ && depth_ > 0 && db_ && sqlite3_get_autocommit(db_);
    return rollbacks_ + (vomMotorBeendet ? 1 : 0);
}

bool Connection::inTransaction() const { return !sqlite3_get_autocommit(db_); }

void Connection::savepoint(const std::string& name) {
    exec("SAVEPOINT " + quoteIdentifier(name));
}
void Connection::release(const std::string& name) { exec("RELEASE " + quoteIdentifier(name)); }
void Connection::rollbackTo(const std::string& name) {
    std::string q = quoteIdentifier(name);
    // The engine may have rolled the whole transaction back by itself (a full disk, an
    // I/O error): the savepoint went with it and nothing is left to undo. The caller
    // reports the error that caused it, not a missing savepoint.
    if (sqlite3_get_autocommit(db_)) return;
    // Counted before it runs: a rollback that fails half-way has still undone something.
    ++verworfen_;
    exec("ROLLBACK TO " + q + "; RELEASE " + q);
}

} // namespace zv::sqlite
