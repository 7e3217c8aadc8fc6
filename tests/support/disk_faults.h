// Faults of the disk under SQLite for one test, on the files whose path holds a given
// text (a database file and its journal): a read the disk refuses (EIO, as the system
// reports a bad sector), a write that finds the disk full (ENOSPC), a sync that fails.
// One fault is armed at a time and fires once, at the n-th call of its kind on those
// files from when it was armed; the calls before and after go through.
//
// Reads and writes fail in the system calls of SQLite's own file layer, so SQLite's
// handling of such an error runs as it would on a real disk. A sync has no such hook: it
// fails in a thin file layer that wraps the system's and is SQLite's default while the
// object lives, so only connections opened meanwhile reach it (reaches() tells).
#pragma once

#include <string>

namespace zv::sqlite {
class Connection;
}

namespace zvtest {

class DiskFaults {
public:
    // SyncFull: a sync that finds the disk full (ENOSPC), as a file system that allocates
    // the space only when the data go to the disk reports it.
    enum class Kind { Read, Write, Sync, SyncFull };

    DiskFaults();
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    // The n-th call of kind on a file whose path contains `file` fails, once.
    void arm(Kind kind, const std::string& file, int n = 1);
    void disarm();
    // Whether the armed fault has fired.
    bool fired() const;
    // The calls of the armed kind on matching files since it was armed.
    int calls() const;
    // Whether the syncs of connection c pass through this layer.
    static bool reaches(zv::sqlite::Connection& c);
    // Damages a database file for real: page `page` (from 1) gets an invalid page type,
    // and the file's change counter moves so that no connection trusts the pages it
    // holds. False when the file cannot be written.
    static bool damagePage(const std::string& file, int page);
    // Damages the file's first page so that it is no database any more: its header text
    // ("SQLite format 3") is overwritten, and the change counter moves as above.
    static bool damageFirstPage(const std::string& file);
};

} // namespace zvtest
