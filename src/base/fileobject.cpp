/*
 * Gives one named file four kinds of access, chosen at construction: text lines, fixed-size
 * blocks, a byte stream, or a list of lines held in memory. Opening picks the handle or fills the
 * list; blocks and streams then move data through GetBuf and SetBuf, text and lists through GetLn
 * and SetLn. The text state fixes one direction per opening, while the last operation tells when a
 * stream needs repositioning between reading and writing. List changes reach the disk when the
 * list is closed. Deleting, renaming and the date calls close the object first and leave it
 * closed.
 */
#include "base/fileobject.h"

#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>

namespace fs = std::filesystem;

namespace {

// Returns null for an empty name as well as for a failed fopen, so callers need one test. The
// caller owns the handle.
std::FILE* openFile(const std::string& name, const char* mode) {
    if (name.empty()) return nullptr;
    return std::fopen(zv::paths::toFs(name).c_str(), mode);
}

// Anything that exists and is not a folder counts, links being followed. An error while looking
// gives false.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

// Moves a file, replacing a file of the new name. A new name that only differs in case
// from the old one renames the file itself.
bool moveReplacing(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    const fs::path src = zv::paths::toFs(from);
    if (!isFile(src)) return false;
    fs::path dst = zv::paths::toFs(to);
    std::error_code ec;
    // Both names already reach the same file, so the target is rebuilt from the wording of the new
    // name. If that equals the source path there is nothing left to rename.
    if (fs::exists(dst, ec) && fs::equivalent(src, dst, ec)) {
        dst = fs::path(zv::paths::toNativeText(to));
        if (dst == src) return true;
    }
    if (fs::is_directory(dst, ec)) return false;
    fs::rename(src, dst, ec);
    return !ec;
}

// Packs the date into the high 16 bits (7 for the year since 1980, 4 month, 5 day) and the time
// into the low 16 (5 hour, 6 minute, 5 for seconds halved). 15.03.2024 13:45:31 gives date 22639
// and time 28079, and reads back with second 30. Years from 2044 on set the sign bit, so test for
// -1, not for a negative value.
std::int32_t packDos(const zv::LocalDateTime& t) {
    if (t.year < 1980 || t.year > 2107) return -1;
    const std::uint32_t date = static_cast<std::uint32_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
    const std::uint32_t time = static_cast<std::uint32_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
    return static_cast<std::int32_t>(date << 16 | time);
}

// Reverses packDos and refuses fields out of range: 0 has month 0 and -1 has month 15, so both
// fail. The five day bits cannot exceed 31; whether the month has that day is left to
// setFileDateDT.
bool unpackDos(std::int32_t d, zv::LocalDateTime& t) {
    const auto v = static_cast<std::uint32_t>(d);
    const std::uint32_t date = v >> 16, time = v & 0xFFFF;
    t.year = static_cast<int>(date >> 9) + 1980;
    t.month = static_cast<int>(date >> 5 & 0x0F);
    t.day = static_cast<int>(date & 0x1F);
    t.hour = static_cast<int>(time >> 11);
    t.minute = static_cast<int>(time >> 5 & 0x3F);
    t.second = static_cast<int>(time & 0x1F) * 2;
    t.msec = 0;
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.hour < 24 && t.minute < 60 && t.second < 60;
}

} // namespace

// Opens nothing yet. The record size is raised to at least 1 because it serves as the fread unit
// and as the factor in seek.
TFileSS::TFileSS(std::string fname, enumFileTyp filetyp, bool neuerstellen, bool readonly, int recordsize)
    : fname_(std::move(fname)), filetyp_(filetyp), neuerstellen_(neuerstellen), readonly_(readonly),
      recordsize_(std::max(1, recordsize)) {}

// A changed list is still written here, because close saves changes even when save is false. A
// failure cannot be reported from this point, so callers who need the result must call close
// themselves.
TFileSS::~TFileSS() { close(false); }

// ---- opening and closing ------------------------------------------------------------

bool TFileSS::open() {
    // An object that is already open keeps its handle, position and list contents.
    if (isopen_) return true;
    switch (filetyp_) {
    case eFileText: isopen_ = openText(); break;
    case eFileFile: isopen_ = openBlock(); break;
    case eFileListe: isopen_ = openList(); break;
    case eFileStream: isopen_ = openStream(); break;
    }
    return isopen_;
}

// The direction is settled here: with neuerstellen_ the file is emptied and accepts SetLn, without
// it the file must exist and accepts GetLn.
bool TFileSS::openText() {
    file_ = openFile(fname_, neuerstellen_ ? "wb" : "rb");
    text_ = !file_ ? TextState::None : neuerstellen_ ? TextState::Writing : TextState::Reading;
    return file_ != nullptr;
}

// readonly_ takes precedence over neuerstellen_, so a read-only object never empties its file.
// "r+b" fails on a missing file. With neuerstellen_ each opening empties the file, including the
// one GetBuf or SetBuf performs on a closed object.
bool TFileSS::openBlock() {
    file_ = openFile(fname_, readonly_ ? "rb" : neuerstellen_ ? "w+b" : "r+b");
    lastOp_ = LastOp::None;
    return file_ != nullptr;
}

bool TFileSS::openStream() {
    file_ = openFile(fname_, readonly_ ? "rb" : neuerstellen_ ? "w+b" : "r+b");
    lastOp_ = LastOp::None;
    return file_ != nullptr;
}

bool TFileSS::openList() {
    ts_.clear();
    listeindex_ = 0;
    listChanged_ = false;
    // The encoding belongs to the opened file: readLines receives it by reference and writeList
    // encodes with the same member. A list without a file starts as Ansi.
    listEncoding_ = zv::textcodec::Encoding::Ansi;
    if (fname_.empty()) return true;
    const fs::path p = zv::paths::toFs(fname_);
    // A missing file opens as an empty list, so a new list file can be filled and then created by
    // close.
    if (!isFile(p)) return true;
    return zv::textcodec::readLines(p, ts_, listEncoding_);
}

bool TFileSS::open_append() {
    if (filetyp_ != eFileText) return false;
    // Closing first gets earlier buffered lines out before the file is reopened at its end.
    if (isopen_) close(false);
    file_ = openFile(fname_, "ab"); // appends, and creates the file when missing
    text_ = file_ ? TextState::Writing : TextState::None;
    isopen_ = file_ != nullptr;
    return isopen_;
}

// Leaves isopen_ to the caller and drops the fclose result; close does its own fclose because it
// must report that result.
void TFileSS::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    text_ = TextState::None;
    lastOp_ = LastOp::None;
}

bool TFileSS::writeList(const std::string& target) const {
    std::string text;
    for (const auto& line : ts_) {
        // The last line gets a line break too: "a" and "b" become "a\r\nb\r\n", and an empty list
        // becomes an empty text.
        text += line;
        text += "\r\n";
    }
    // Replaced whole: a failed write (a full disk) leaves the old list as it was.
    return zv::files::replaceFile(zv::paths::toFs(target), zv::textcodec::encode(text, listEncoding_));
}

bool TFileSS::close(bool save) {
    if (!isopen_) return true;
    bool ok = true;
    if (filetyp_ == eFileListe) {
        // save forces writing an unchanged list; a changed one is written either way. Without a
        // file name the lines are simply dropped.
        if ((listChanged_ || save) && !fname_.empty()) ok = writeList(fname_);
        ts_.clear();
        listChanged_ = false;
    } else if (file_) {
        // fclose writes out what is still buffered, so a full disk may show up here for the first
        // time.
        ok = std::fclose(file_) == 0;
        file_ = nullptr;
        text_ = TextState::None;
        lastOp_ = LastOp::None;
    }
    isopen_ = false;
    return ok;
}

// Text and block files are moved but fname_ keeps the old name, whereas a stream goes through
// renameTo and takes the new one. A list is written under the new name and its old file is not
// removed.
bool TFileSS::closeAs(const std::string& fname_neu) {
    if (!isopen_) return false;
    bool ok = false;
    switch (filetyp_) {
    case eFileText:
    case eFileFile:
        closeFile();
        isopen_ = false;
        ok = moveReplacing(fname_, fname_neu);
        break;
    case eFileListe:
        ok = !fname_neu.empty() && writeList(fname_neu);
        ts_.clear();
        listChanged_ = false;
        isopen_ = false;
        break;
    case eFileStream:
        closeFile();
        isopen_ = false;
        ok = renameTo(fname_neu);
        break;
    }
    return ok;
}

bool TFileSS::reset() {
    if (!isopen_) return false;
    switch (filetyp_) {
    case eFileText:
        // Turns a writer into a reader: closing flushes the written lines, and the fixed "rb" mode
        // keeps neuerstellen_ from emptying the file again.
        closeFile();
        file_ = openFile(fname_, "rb");
        text_ = file_ ? TextState::Reading : TextState::None;
        isopen_ = file_ != nullptr;
        return isopen_;
    case eFileFile:
        std::clearerr(file_);
        // The seek to the start is itself the positioning call, so the next read or write needs no
        // other.
        lastOp_ = LastOp::None;
        return fseeko(file_, 0, SEEK_SET) == 0;
    case eFileListe: listeindex_ = 0; return false;
    case eFileStream:
        std::clearerr(file_);
        lastOp_ = LastOp::None;
        fseeko(file_, 0, SEEK_SET);
        return false;
    }
    return false;
}

// ---- blocks ---------------------------------------------------------------------------

// A read after a write (and the reverse) on the same stream needs a positioning call.
bool TFileSS::prepareRead() {
    // Clears an earlier end-of-file mark so that reading can go on if the file has grown. The seek
    // by 0 bytes keeps the position.
    std::clearerr(file_);
    if (lastOp_ == LastOp::Write && fseeko(file_, 0, SEEK_CUR) != 0) return false;
    lastOp_ = LastOp::Read;
    return true;
}

bool TFileSS::prepareWrite() {
    std::clearerr(file_);
    if (lastOp_ == LastOp::Read && fseeko(file_, 0, SEEK_CUR) != 0) return false;
    lastOp_ = LastOp::Write;
    return true;
}

// The buffer must hold w units, and nread counts units, not always bytes. With records of 128
// bytes, asking for 10 from a 1000-byte file gives nread 7 (896 bytes); the 104 left over are not
// counted. A short read is still true; false means no complete unit or an error.
bool TFileSS::GetBuf(void* buf, std::uint16_t w, std::int64_t& nread) {
    nread = 0;
    if (filetyp_ != eFileFile && filetyp_ != eFileStream) return false;
    if (!isopen_ && !open()) return false;
    if (!prepareRead()) return false;
    // Block mode counts blocks of recordsize bytes; read-only block mode and streams bytes.
    const size_t unit = (filetyp_ == eFileFile && !readonly_) ? static_cast<size_t>(recordsize_) : 1;
    const size_t n = std::fread(buf, unit, w, file_);
    nread = static_cast<std::int64_t>(n);
    return n > 0 && !std::ferror(file_);
}

// Without the count a short read looks like a full one; use the other overload where the end of
// the file matters.
bool TFileSS::GetBuf(void* buf, std::uint16_t w) {
    std::int64_t nread = 0;
    return GetBuf(buf, w, nread);
}

bool TFileSS::SetBuf(const void* buf, std::uint16_t w) {
    if (filetyp_ != eFileFile && filetyp_ != eFileStream) return false;
    if (readonly_) return false;
    if (!isopen_ && !open()) return false;
    if (!prepareWrite()) return false;
    const size_t unit = filetyp_ == eFileFile ? static_cast<size_t>(recordsize_) : 1;
    // All w units must be accepted, unlike in GetBuf; after false, part of them may already be
    // written.
    return std::fwrite(buf, unit, w, file_) == w && !std::ferror(file_);
}

// ---- lines ----------------------------------------------------------------------------

bool TFileSS::readTextLine(std::string& s) {
    s.clear();
    int c = std::getc(file_);
    // Only an end before the first character means no line. An empty line returns true, and a last
    // line without a break is still delivered.
    if (c == EOF) return false; // the end, or an error
    while (c != EOF && c != '\n') {
        if (c == '\r') {
            // Accepts "\n", "\r\n" and a lone "\r": the character after "\r" is swallowed if it is
            // "\n" and otherwise pushed back. "a\rb\r\nc" gives a, b and c.
            int d = std::getc(file_);
            if (d != '\n' && d != EOF) std::ungetc(d, file_);
            break;
        }
        s += static_cast<char>(c);
        c = std::getc(file_);
    }
    return !std::ferror(file_);
}

bool TFileSS::GetLn(std::string& s, int lineindex, bool mitutf8) {
    s.clear();
    if (!isopen_) return false;
    if (filetyp_ == eFileText) {
        if (text_ != TextState::Reading) return false;
        std::clearerr(file_);
        if (!readTextLine(s)) return false;
        if (mitutf8 && zv::textcodec::isUtf8WithMultibyte(s)) s = zv::cp1252::fromUtf8(s);
        return true;
    }
    if (filetyp_ == eFileListe) {
        const int i = lineindex == -1 ? listeindex_ : lineindex;
        if (i < 0 || i >= static_cast<int>(ts_.size())) return false;
        s = ts_[static_cast<size_t>(i)];
        listeindex_ = i + 1;
        return true;
    }
    return false;
}

// An empty answer may be an empty line or a failure; the overload returning bool tells them apart.
std::string TFileSS::GetLn(int lineindex, bool mitutf8) {
    std::string s;
    GetLn(s, lineindex, mitutf8);
    return s;
}

bool TFileSS::SetLn(const std::string& s, int lineindex, bool nobreak) {
    if (!isopen_) return false;
    if (filetyp_ == eFileText) {
        if (text_ != TextState::Writing) return false;
        std::clearerr(file_);
        bool ok = std::fwrite(s.data(), 1, s.size(), file_) == s.size();
        // Without a line break the text is flushed, so the unfinished line reaches the file at
        // once. The call stands before "&& ok" so that it runs even after a failed write.
        if (nobreak) ok = std::fflush(file_) == 0 && ok;
        else ok = std::fwrite("\r\n", 1, 2, file_) == 2 && ok;
        return ok && !std::ferror(file_);
    }
    if (filetyp_ == eFileListe) {
        // Only -1 extends the list; an index equal to the size is refused. Marking the change is
        // what makes a later close(false) save it.
        if (lineindex == -1) ts_.push_back(s);
        else if (lineindex >= 0 && lineindex < static_cast<int>(ts_.size())) ts_[static_cast<size_t>(lineindex)] = s;
        else return false;
        listChanged_ = true;
        return true;
    }
    return false;
}

// ---- position, end, names ---------------------------------------------------------

bool TFileSS::seek(std::int64_t pos) {
    if (!isopen_ || !file_ || pos < 0) return false;
    if (filetyp_ == eFileFile) {
        std::clearerr(file_);
        lastOp_ = LastOp::None;
        // Uses the units of GetBuf: with records of 128 bytes position 3 is byte 384, but in
        // read-only mode it is byte 3.
        const std::int64_t bytes = readonly_ ? pos : pos * recordsize_;
        return fseeko(file_, static_cast<off_t>(bytes), SEEK_SET) == 0;
    }
    if (filetyp_ == eFileStream) {
        lastOp_ = LastOp::None;
        fseeko(file_, static_cast<off_t>(pos), SEEK_SET);
    }
    return false;
}

bool TFileSS::Ende() {
    // A closed object counts as at its end, so a reading loop stops.
    if (!isopen_) return true;
    switch (filetyp_) {
    case eFileText: {
        if (text_ != TextState::Reading) return true;
        // Peeks at one character and puts it back, so the next GetLn still sees the whole line.
        int c = std::getc(file_);
        if (c == EOF) return true;
        std::ungetc(c, file_);
        return false;
    }
    case eFileFile:
    case eFileStream: {
        if (filetyp_ == eFileFile && readonly_) return false;
        // fstat sees only what has left the buffer, so pending writes are flushed before position
        // and size are compared.
        if (lastOp_ == LastOp::Write) std::fflush(file_);
        const off_t pos = ftello(file_);
        struct stat st {};
        if (pos < 0 || fstat(fileno(file_), &st) != 0) return true;
        return filetyp_ == eFileFile ? pos >= st.st_size : pos >= st.st_size - 1;
    }
    case eFileListe: return listeindex_ == static_cast<int>(ts_.size());
    }
    return true;
}

bool TFileSS::Exists() const { return !fname_.empty() && isFile(zv::paths::toFs(fname_)); }

// Measures the file on disk, so unsaved changes to a list are not included. A missing file, a
// folder and an error give 0, just like an empty file.
std::int64_t TFileSS::size() const {
    if (fname_.empty()) return 0;
    if (file_ && (text_ == TextState::Writing || lastOp_ == LastOp::Write)) std::fflush(file_);
    std::error_code ec;
    const fs::path p = zv::paths::toFs(fname_);
    if (!fs::is_regular_file(p, ec)) return 0;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

bool TFileSS::Delete() {
    close(false);
    if (fname_.empty()) return false;
    const fs::path p = zv::paths::toFs(fname_);
    // fs::remove would also delete an empty folder, so folders are refused beforehand.
    if (!isFile(p)) return false;
    std::error_code ec;
    return fs::remove(p, ec) && !ec;
}

bool TFileSS::renameTo(const std::string& fname_neu) {
    if (fname_neu == fname_) return true;
    if (fname_neu.empty()) return false;
    // Closing first saves a changed list under the old name, so the move carries the new contents
    // along. fname_ changes only after the move has succeeded.
    close(false);
    if (!moveReplacing(fname_, fname_neu)) return false;
    fname_ = fname_neu;
    return true;
}

// ---- file dates -----------------------------------------------------------------------

bool TFileSS::getFileDateDT(zv::LocalDateTime& dt) {
    close(false);
    if (fname_.empty()) return false;
    std::error_code ec;
    const auto ft = fs::last_write_time(zv::paths::toFs(fname_), ec);
    if (ec) return false;
    using namespace std::chrono;
    const auto sys = file_clock::to_sys(ft);
    // Rounding down keeps the milliseconds within 0 to 999 even before 1970: -0.25 s becomes
    // second -1 plus 750 ms.
    const auto whole = floor<seconds>(sys);
    const std::time_t secs = system_clock::to_time_t(time_point_cast<system_clock::duration>(whole));
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) return false;
    dt = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          static_cast<int>(duration_cast<milliseconds>(sys - whole).count())};
    return true;
}

bool TFileSS::setFileDateDT(const zv::LocalDateTime& dt) {
    // Closed before the time is set, since buffered data written later would change it again.
    close(false);
    if (fname_.empty()) return false;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31 || dt.hour < 0 || dt.hour > 23 || dt.minute < 0 ||
        dt.minute > 59 || dt.second < 0 || dt.second > 59 || dt.msec < 0 || dt.msec > 999)
        return false;
    std::tm tm{};
    tm.tm_year = dt.year - 1900;
    tm.tm_mon = dt.month - 1;
    tm.tm_mday = dt.day;
    tm.tm_hour = dt.hour;
    tm.tm_min = dt.minute;
    tm.tm_sec = dt.second;
    // -1 lets mktime work out whether daylight saving time applied on that date.
    tm.tm_isdst = -1;
    const std::time_t secs = std::mktime(&tm);
    // mktime moves an impossible day (31 February) into the next month; such dates are refused.
    if (secs == static_cast<std::time_t>(-1) || tm.tm_mday != dt.day || tm.tm_mon != dt.month - 1) return false;
    const auto sys = std::chrono::system_clock::from_time_t(secs) + std::chrono::milliseconds(dt.msec);
    std::error_code ec;
    const fs::path p = zv::paths::toFs(fname_);
    if (!isFile(p)) return false;
    fs::last_write_time(p, std::chrono::file_clock::from_sys(sys), ec);
    return !ec;
}

std::int32_t TFileSS::getFileDate() {
    zv::LocalDateTime dt;
    // -1 stands for an unreadable time and for a year outside 1980 to 2107; milliseconds and odd
    // seconds are lost.
    return getFileDateDT(dt) ? packDos(dt) : -1;
}

bool TFileSS::setFileDate(std::int32_t d) {
    zv::LocalDateTime dt;
    if (!unpackDos(d, dt)) {
        // Closes on refusal too, so the object ends up closed whether or not the value was valid.
        close(false);
        return false;
    }
    return setFileDateDT(dt);
}
