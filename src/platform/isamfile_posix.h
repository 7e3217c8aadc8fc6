// POSIX file calls under the ISAM engine's file primitives. The engine was made for the
// Windows file API, so this layer gives it that behaviour on Linux:
// - positioned reads and writes (one call per transfer, the position kept by the caller);
// - share modes: an exclusive open takes a write lock and a shared open a read lock on one
//   byte far beyond every engine region (kShareByte), so an exclusive open fails while
//   another handle has the file open and a shared open fails while one holds it alone;
//   create, delete and rename act only while holding that byte exclusively, so no file is
//   emptied, removed or moved under another handle;
// - byte-range locks are open-file-description locks (F_OFD_SETLK, never waiting): two
//   handles of one process conflict like two processes, and a dead process holds nothing;
// - optionally mandatory locks: a transfer first asks whether another handle holds a lock
//   over its range and then fails with a lock violation, as Windows region locks do;
// - errno becomes the Windows error codes the engine tells apart;
// - reads of a file the engine reads often may come from a shared mapping of it instead
//   of a system call per transfer (see mapForReading).
// Names are the program's Windows-1252 names ("\" separators allowed); the file is found
// case-insensitively through zv::paths.
#pragma once

#include <cstdint>
#include <string>

namespace zv::isamos {

// Windows error codes that the engine distinguishes or that callers may see.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kInvalidAccess = 12;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kSharingViolation = 32;
inline constexpr int kLockViolation = 33;
inline constexpr int kInvalidParameter = 87;
inline constexpr int kNegativeSeek = 131;
inline constexpr int kAlreadyExists = 183;
inline constexpr int kFilenameTooLong = 206;

// The byte whose lock carries an open's share mode (beyond every 32-bit engine offset).
inline constexpr std::int64_t kShareByte = std::int64_t{1} << 40;
// Longest name the engine accepts.
inline constexpr std::size_t kMaxNameLength = 2000;

// The Windows code of the last failed call of this layer.
int lastError();

// Opens (create: creates or empties) a file. readWrite false opens for reading only;
// shared false opens it exclusively. Answers the handle, -1 on failure.
int openFile(const std::string& name, bool readWrite, bool shared, bool create);
bool closeFile(int fd);

// Reads up to len bytes at pos; count is what was read (less at the end of the file).
// With mandatoryLocks a range locked by another handle fails with kLockViolation.
bool readAt(int fd, std::int64_t pos, void* buf, std::int32_t len, std::int32_t& count, bool mandatoryLocks);
// Writes len bytes at pos; a full disk is a short count, not a failure.
bool writeAt(int fd, std::int64_t pos, const void* buf, std::int32_t len, std::int32_t& count,
             bool mandatoryLocks);
bool fileSize(int fd, std::int64_t& size);
bool setEnd(int fd, std::int64_t size);
bool flush(int fd);
bool eraseFile(const std::string& name);
// Fails (kAlreadyExists) when the new name exists.
bool renameFile(const std::string& from, const std::string& to);
bool fileExists(const std::string& name);

// Byte-range locks, never waiting: a region held by another handle fails with
// kLockViolation.
bool lockRegion(int fd, std::int64_t start, std::int64_t len);
bool unlockRegion(int fd, std::int64_t start, std::int64_t len);

// Lets later reads of this handle come from a shared read-only mapping of the file
// instead of one system call each (the mapping is made after a few reads, so short-lived
// handles never map). The mapping shows every write to the file at once, our own and
// other processes', as a read does. Meant for files that only grow while open (data and
// index files; the dialogue of a shared block): a read past the size last learned goes
// to the file; so does one over a page that another handle cut the file short of (that
// page faults; the signal is caught), and the file then reads short. Bytes cut off
// inside the file's last page still read as zeros: no caller cuts such a file short.
void mapForReading(int fd);

// A read-only mapping of the whole file.
bool mapReadOnly(int fd, const std::uint8_t*& data, std::int64_t& size);
void unmap(const std::uint8_t* data, std::int64_t size);

void sleepMs(int ms);

// Test seam: the n-th write from now (1-based) fails with kWriteFault, or the process
// ends there at once (as if killed). n 0 switches the seam off.
enum class WriteFault { Fail, EndProcess };
void injectWriteFault(int n, WriteFault kind);

} // namespace zv::isamos
