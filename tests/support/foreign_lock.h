// Another program writing to a database file: a second connection holds a write
// transaction (BEGIN IMMEDIATE) on it until the object goes; with auchLesen it holds the
// file for reading as well (BEGIN EXCLUSIVE, as during its commit). Meanwhile the program's
// connections wait only briefly for the lock, so a test does not sit out the busy
// time-out; the time-outs are put back at the end.
#pragma once

#include "platform/sqlite_db.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace zvtest {

class ForeignWriteLock {
public:
    // `waiting`: the program's connections that must give up quickly.
    explicit ForeignWriteLock(const std::filesystem::path& file, std::vector<zv::sqlite::Connection*> waiting = {},
                              bool auchLesen = false)
        : waiting_(std::move(waiting)), defaultBefore_(zv::sqlite::Connection::defaultBusyTimeout) {
        zv::sqlite::Connection::defaultBusyTimeout = kKurz;
        for (auto* c : waiting_) {
            before_.push_back(c->busyTimeout());
            c->setBusyTimeout(kKurz);
        }
        other_ = zv::sqlite::Connection::openFile(file);
        other_->exec(auchLesen ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    }
    // The file of the program's connection `eigene`, which gives up quickly meanwhile.
    explicit ForeignWriteLock(zv::sqlite::Connection& eigene, bool auchLesen = false)
        : ForeignWriteLock(std::filesystem::path(eigene.name()), {&eigene}, auchLesen) {}
    ~ForeignWriteLock() {
        other_->exec("ROLLBACK");
        other_->close();
        for (std::size_t i = 0; i < waiting_.size(); ++i) waiting_[i]->setBusyTimeout(before_[i]);
        zv::sqlite::Connection::defaultBusyTimeout = defaultBefore_;
    }
    ForeignWriteLock(const ForeignWriteLock&) = delete;
    ForeignWriteLock& operator=(const ForeignWriteLock&) = delete;

private:
    static constexpr int kKurz = 20;
    std::vector<zv::sqlite::Connection*> waiting_;
    std::vector<int> before_;
    int defaultBefore_;
    std::unique_ptr<zv::sqlite::Connection> other_;
};

} // namespace zvtest
