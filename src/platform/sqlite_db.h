// Our layer over the SQLite C API: one connection per database file, statements
// prepared once and reused by their text, a transaction count per connection and a
// busy time-out. Texts cross this layer as Windows-1252 and are stored as UTF-8.
// Errors are thrown as zv::sqlite::Error; the table layer above catches them and shows
// them to the user, so its own operations answer false instead of throwing.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zv::sqlite {

class Connection;

// A database error with the engine's message (Windows-1252) and result code, and where
// the engine had it from the system, the system's error number (errno; else 0).
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message, int systemFehler = 0);
    int code() const { return code_; }
    int systemFehler() const { return systemFehler_; }

private:
    int code_;
    int systemFehler_;
};

// A plain identifier: an ASCII letter or "_", then ASCII letters, digits or "_".
bool isIdentifier(std::string_view name);
// The identifier in double quotes; throws Error when it is not a plain identifier.
std::string quoteIdentifier(std::string_view name);

// One prepared statement. Texts are bound and read as Windows-1252.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const std::string& sql() const { return sql_; }
    int parameterCount() const;
    // 1-based index of a parameter given with its prefix (":Call", "@z1"); 0 when absent.
    int parameterIndex(const std::string& name) const;
    // Name of parameter i with its prefix; empty for a nameless "?".
    std::string parameterName(int i) const;
    // The names of parameters 1..parameterCount() (element i-1 for parameter i), read
    // once: a statement that runs again and again binds by them without building them.
    const std::vector<std::string>& parameterNames();

    void bindNull(int i);
    void bindInt(int i, std::int64_t v);
    void bindDouble(int i, double v);
    void bindText(int i, std::string_view text);
    // As bindText, but an ASCII text is not copied: the caller keeps it unchanged until
    // the statement has run (the next prepared() of this text clears the binding).
    void bindTextUnkopiert(int i, std::string_view text);
    void bindBlob(int i, const void* data, int size);
    void clearBindings();

    // One step: true when a row is ready, false when done. Throws on an error (the
    // statement is reset first, so it holds no lock afterwards).
    bool step();
    void reset();

    int columnCount() const;
    std::string columnName(int i) const;
    // The names of the result columns, read once and shared by every result of this
    // statement. Read again when SQLite prepared the statement anew (a changed schema
    // may change the columns of "SELECT *").
    struct Spalten {
        std::vector<std::string> namen;
        std::unordered_map<std::string_view, int> index; // views into namen
    };
    const std::shared_ptr<const Spalten>& columnNames();
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int i) const;
    std::int64_t columnInt(int i) const;
    double columnDouble(int i) const;
    std::string columnText(int i) const;
    // Appends the text of column i (as columnText gives it) to out.
    void appendColumnText(int i, std::string& out) const;
    const void* columnBlob(int i) const;
    int columnBytes(int i) const;
    // Column i of the current row with its type, read through one value of the engine
    // (each columnX call looks the column up anew). `daten` points to the engine's UTF-8
    // text or BLOB bytes (nullptr for an empty one), valid until the next step; a text
    // is converted with appendText. `nurLaenge` leaves a BLOB's bytes unread.
    struct Spaltenwert {
        int typ = 0; // SQLITE_INTEGER, ... as columnType
        std::int64_t i = 0;
        double d = 0;
        const char* daten = nullptr;
        int laenge = 0;
    };
    void column(int i, Spaltenwert& out, bool nurLaenge = false) const;
    // Appends a text as the engine holds it (UTF-8), as columnText would give it.
    static void appendText(std::string_view utf8, std::string& out);

private:
    friend class Connection;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    // A statement whose run the connection's journal and stamps do not see by themselves
    // (a rollback to a savepoint, an UPDATE moving row ids): each step tells the
    // connection first (Connection::Wirkung).
    Connection* meldet_ = nullptr;
    std::uint8_t wirkung_ = 0;
    std::shared_ptr<const Spalten> spalten_;
    int spaltenStand_ = -1; // the engine's count of new preparations when they were read
    std::vector<std::string> parameterNamen_;
    bool parameterNamenGelesen_ = false;
};

// One action of the user (a save, the opening of a log, a step of the start, a file job):
// the span a stop at the held-file question holds for. While the outermost object lives,
// a file the user stopped waiting for is not asked about again, and what is told of its
// being held is told once; when it ends, the next action asks again. Actions with no
// object of their own end where the program next waits for the user (Leerlauf, called by
// the window system when its message loop goes idle).
class Handlung {
public:
    // What a stop leaves undone: a save stores nothing; a file job (an export, a print)
    // writes no file; a reading step (the start's lists) reads nothing of the file.
    enum class Art { Speichern, Ausgabe, Lesen };
    explicit Handlung(Art art = Art::Speichern);
    ~Handlung();
    // The kind of the outermost action running (Speichern where none runs).
    static Art art();
    Handlung(const Handlung&) = delete;
    Handlung& operator=(const Handlung&) = delete;
    // The number of the action now running; moves when one ends.
    static std::uint64_t nummer();
    // Whether an object of this class lives.
    static bool offen();
    // The message loop waits for the user at loop depth `tiefe` (1: the main loop): an
    // action without an object of its own ends here, unless it is still running below a
    // dialog of its own (a loop deeper than the one it began in).
    static void leerlauf(int tiefe);
    // The loop depth now (installed by the window system; 0 without one).
    static void setzeSchleifenTiefe(int (*tiefe)());
};

// One open database (a file or an in-memory database).
class Connection {
public:
    // Opens an existing file read-write (the file must exist); throws Error.
    static std::unique_ptr<Connection> openFile(const std::filesystem::path& file);
    // A fresh in-memory database.
    static std::unique_ptr<Connection> openMemory();
    // Closes the database. A transaction still open is rolled back (its owner never
    // committed it) and one protocol line says so (zv::seams::protocolLine).
    void close();
    ~Connection(); // closes as close() does, reporting nothing
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const std::string& name() const { return name_; }

    // Runs one or more statements that return no rows.
    void exec(const std::string& sql);
    // Whether the file holds a table of this name (throws Error when it cannot be read).
    bool hasTable(const std::string& name);
    // The statement prepared for this text, reset and with its bindings cleared.
    // Prepared once and reused while the text stays in the cache.
    std::shared_ptr<Statement> prepared(const std::string& sql);
    std::size_t cachedStatements() const { return cache_.size(); }
    // Moves whenever a statement leaves the cache (the cache is cleared, the connection
    // closed or opened again). While it stands still, a statement prepared() answered
    // is still the cache's statement for its text, so a caller may keep its address and
    // use it again without looking the text up.
    std::uint64_t cacheStand() const { return cacheStand_; }

    std::int64_t lastInsertRowid() const;
    int changes() const;
    // A stamp that moves whenever the database's content may have changed since it was
    // last taken: rows changed through this connection, writes of this connection undone
    // (a rollback, also one to a savepoint or one the engine did by itself), the
    // connection opened anew, or a commit of another connection or process. A result set
    // read under one stamp is stale under another. No stamp equals a default Stand.
    struct Stand {
        std::int64_t eigene = -1;
        std::int64_t fremde = -1;
        std::uint64_t verworfen = 0;
        std::uint64_t sitzung = 0;
        bool operator==(const Stand&) const = default;
    };
    Stand stand();
    // The same, throwing the engine's Error where the commits of others cannot be read.
    Stand standGeprueft();
    // The stamp without the commits of others (fremde stays -1), read without touching
    // the file: enough where only this connection can have written (inside its own
    // write transaction) or where only its own writes matter.
    Stand eigenerStand() const;
    // Counts every undoing of this connection's writes: each rollback (whoever asked for
    // it, or the engine after a failure) and each rollback to a savepoint, also one run
    // as plain SQL (ROLLBACK TO).
    std::uint64_t verworfen() const { return verworfen_; }
    // The rows this connection changes in the tables it follows, as the engine reports
    // them one by one: each row inserted, changed or deleted in such a table (of the main
    // database) moves zeilenStand by one and goes into a journal of the latest changes.
    // A DELETE of a whole followed table is done row by row so that its rows are reported
    // too (the engine would otherwise drop the table's pages at once). A reader that
    // keeps rows of a table in memory follows the table by the journal instead of reading
    // it anew. The journal does not show rows undone by a rollback (verworfen moves),
    // writes of other connections (stand's fremde moves) or tables dropped, made or
    // renamed (schemaStand moves). The engine names only the new id of a row an UPDATE
    // gives another id: such an UPDATE in a followed table ends the journal there, so a
    // reader from before it reads the table anew.
    void folgeTabelle(std::string_view tabelle);
    std::uint64_t zeilenStand() const { return zeilenStand_; }
    // The row ids of the followed table `tabelle` (any case) changed since the journal
    // stood at `seit`, each once; false when the table is not followed or the journal no
    // longer reaches back that far (the reader then reads the table anew).
    bool geaenderteZeilen(std::uint64_t seit, std::string_view tabelle, std::vector<std::int64_t>& zeilen) const;
    // PRAGMA schema_version: moves with every change of the tables and indexes of the
    // database; -1 when it cannot be read.
    std::int64_t schemaStand();
    // How long a statement waits for a lock held by another process; not at all where the
    // file's folder can take no record lock (askRecordLocks).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyMs_; }

    // The question put to the user when a statement has waited askAfterMs for a lock that
    // another process holds on the connection's file (a database browser's open write
    // transaction): true to wait on, asking again after as long; false to stop, and the
    // statement fails as busy. After a stop the connection's statements give up at once,
    // without waiting or asking again, until the user's action ends (Handlung): what the
    // stopped work does next fails at once and tells what was not saved or read, and the
    // next action asks again. Installed by the table layer; without one, and on a
    // connection whose busy time-out is no longer than askAfterMs, the busy time-out alone
    // decides. A statement that meets a lock while the question is open gives up at once.
    using HeldFileQuestion = std::function<bool(const Connection&)>;
    static void setHeldFileQuestion(HeldFileQuestion question);
    static bool heldFileQuestionSet();
    static int askAfterMs;
    // What the connection's busy handler did since it was opened: the milliseconds it
    // planned to wait for locks (the steps it slept), and how often it asked.
    int lockWaitMs() const { return gewartetMs_; }
    int heldFileQuestions() const { return gefragt_; }
    // Whether the user stopped the wait for this file in the action now running.
    bool gestoppt() const;
    // Whether a failure of this file of the engine's primary result code `code` (the file
    // held, read-only, an I/O error) was told in the action now running; the first call
    // in an action answers false and marks it told: one message an action and file.
    bool schonGemeldet(int code);

    // Transactions counted per connection: the first begin starts a transaction, the
    // commit that brings the count back to 0 commits it. Inside a savepoint of its
    // caller the count runs without a transaction of its own (the savepoint decides).
    // rollback undoes the whole transaction that begin started, whatever the count.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // Counts the rollbacks of transactions begun here: a bulk phase that sees the count
    // change knows its transaction is gone. A transaction the engine ended by itself (it
    // rolls the whole transaction back after an I/O error or a full disk) counts too.
    int rollbacks() const;
    // Whether a transaction (of any kind, savepoints included) is open.
    bool inTransaction() const;

    // Closes and opens the same file again (an in-memory database stays open); a
    // transaction still open is rolled back as close() does. Throws Error.
    void reopen();

    // Savepoints (named by our own code): one unit of work inside or outside a transaction.
    void savepoint(const std::string& name);
    void release(const std::string& name);
    // Undoes and ends the savepoint; nothing to do when the engine ended the transaction.
    void rollbackTo(const std::string& name);

    // Default busy time-out of new connections in milliseconds.
    static int defaultBusyTimeout;

private:
    friend class Statement;
    Connection(sqlite3* db, std::string name);
    void configure();
    // The engine's busy handler (see setBusyTimeout): 1 to try again, 0 to give up.
    static int warteAufSperre(void* self, int mal);
    // What a statement's run does that neither the rollback hook nor the journal of
    // changed rows sees: the authorizer tells it while the statement is prepared, and
    // the connection applies it then (sqlite3_exec runs each statement right after its
    // preparation) and before every step of a kept statement.
    enum Wirkung : std::uint8_t { kVerwirft = 1, kBrichtJournal = 2 };
    void wirke(std::uint8_t wirkung);
    std::uint8_t vorbereitet_ = 0; // the Wirkung of the statements prepared since it was cleared
    bool wirdVerworfen_ = false;   // the authorizer was just asked for a DROP TABLE of a followed table
    void rollbackOffene(const char* anlass);
    sqlite3* db_;
    std::filesystem::path file_; // empty for an in-memory database
    std::string name_;
    int depth_ = 0;
    bool owns_ = false; // begin started the open transaction
    int rollbacks_ = 0;
    std::uint64_t verworfen_ = 0;
    std::uint64_t sitzung_ = 0; // process-wide number of this opening of the database
    int busyMs_ = 0;
    int fragAb_ = 0;                  // the busy handler's count at the last question's "wait on"
    std::uint64_t gestopptIn_ = 0;    // the action (Handlung::nummer) in which the user stopped the wait
    std::vector<std::pair<int, std::uint64_t>> gemeldet_; // primary code, action in which it was told
    int gewartetMs_ = 0;
    int gefragt_ = 0;
    std::unordered_map<std::string, std::shared_ptr<Statement>> cache_;
    std::uint64_t cacheStand_ = 0;
    void leereCache();
    // The journal of changed rows: the table by its number in tabellen_.
    struct TZeile {
        std::uint64_t stand;
        std::uint32_t tabelle;
        std::int64_t id;
    };
    void zeileGeaendert(const char* datenbank, const char* tabelle, std::int64_t id);
    // The number of a followed table in tabellen_; tabellen_.size() when it is not followed.
    std::uint32_t gefolgt(const char* tabelle) const;
    std::uint64_t zeilenStand_ = 0;
    std::uint64_t journalAb_ = 0; // the journal holds every change after this stand
    std::deque<TZeile> journal_;
    std::vector<std::string> tabellen_; // the followed tables
};

} // namespace zv::sqlite
