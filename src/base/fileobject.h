// The file object: one instance per use, wrapping one file in one of four modes behind
// one set of operations that answer bool and never throw.
//   eFileText   text lines (Windows-1252, CR LF), read, created anew or appended to
//   eFileFile   untyped blocks of recordsize bytes (every caller uses 1)
//   eFileListe  the lines held in memory; written back on close when they changed
//   eFileStream a byte stream
// File names are stored paths ("\" or "/", Windows-1252); they go through
// zv::paths::toFs, so a name differing only in case finds the existing file.
#pragma once

#include "base/ssobject.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum enumFileTyp { eFileText, eFileFile, eFileListe, eFileStream };

class TFileSS : public Tssobject {
public:
    // Stores the settings; opens nothing.
    TFileSS(std::string fname, enumFileTyp filetyp, bool neuerstellen, bool readonly, int recordsize = 1);
    // close(false).
    ~TFileSS() override;
    TFileSS(const TFileSS&) = delete;
    TFileSS& operator=(const TFileSS&) = delete;

    // Opens the file in its mode; true when already open.
    // Text: created anew (neuerstellen), else read from the start. Block: read-only
    // (readonly), created anew (neuerstellen), else read-write. List: loads the lines
    // (a byte-order mark selects UTF-8 or UTF-16; a missing file gives an empty list).
    // Stream: for reading (readonly), created anew (neuerstellen), else for writing an
    // existing file.
    bool open();
    // Text mode only: opens for appending, creating the file when missing.
    bool open_append();
    // Closes. A list is written back when it changed since it was loaded or when save
    // is set; false when that write failed (the list is released all the same).
    bool close(bool save = false);
    // Closes and moves the file to another name (text, block), writes the list there
    // (list; the old file stays as it was), or renames (stream). The object keeps its
    // name except in stream mode. False when not open.
    bool closeAs(const std::string& fname_neu);
    // Back to the start (text, block). List and stream modes go to the start and answer
    // false.
    bool reset();

    // Blocks (block and stream modes; open on demand). nread counts blocks (bytes).
    bool GetBuf(void* buf, std::uint16_t w, std::int64_t& nread);
    bool GetBuf(void* buf, std::uint16_t w);
    bool SetBuf(const void* buf, std::uint16_t w);

    // Lines (text and list modes, object open). Text: the next line; false at the end of
    // the file. With mitutf8 a line that is valid UTF-8 with multi-byte characters is
    // decoded into Windows-1252. List: line lineindex, -1 the next one.
    bool GetLn(std::string& s, int lineindex = -1, bool mitutf8 = false);
    std::string GetLn(int lineindex, bool mitutf8);
    // Text: writes s and CR LF, or s alone (flushed) with nobreak. List: -1 appends,
    // an existing index replaces that line; other indexes answer false.
    bool SetLn(const std::string& s, int lineindex = -1, bool nobreak = false);

    // Size of the named file in bytes, 0 when it does not exist.
    std::int64_t size() const;
    // Closes and deletes the file; true when it existed and was deleted.
    bool Delete();
    // Closes and renames the file (an existing file of the new name is replaced).
    // True at once for the same name, false for an empty one.
    bool renameTo(const std::string& fname_neu);
    // Block mode: byte (read-only) or block position. Stream mode: sets the position and
    // answers false.
    bool seek(std::int64_t pos);
    // End reached; true for a closed object. Stream: position >= size - 1.
    bool Ende();
    // A name is set and the file exists.
    bool Exists() const;

    // Last-write date and time in the DOS packed form (high word date, low word time,
    // local time, two-second steps), -1 when unreadable or outside 1980..2107.
    std::int32_t getFileDate();
    bool setFileDate(std::int32_t d);
    // The same as local date and time.
    bool getFileDateDT(zv::LocalDateTime& dt);
    bool setFileDateDT(const zv::LocalDateTime& dt);

    const std::string& GetFileName() const { return fname_; }
    bool isOpen() const { return isopen_; }

private:
    enum class TextState { None, Reading, Writing };

    bool openText();
    bool openBlock();
    bool openList();
    bool openStream();
    bool writeList(const std::string& target) const;
    bool readTextLine(std::string& s);
    bool prepareRead();
    bool prepareWrite();
    void closeFile();

    std::string fname_;
    enumFileTyp filetyp_;
    bool neuerstellen_;
    bool readonly_;
    int recordsize_;
    bool isopen_ = false;

    std::FILE* file_ = nullptr;     // text, block and stream modes
    TextState text_ = TextState::None;
    enum class LastOp { None, Read, Write } lastOp_ = LastOp::None;

    std::vector<std::string> ts_;   // list mode
    int listeindex_ = 0;
    bool listChanged_ = false;
    zv::textcodec::Encoding listEncoding_ = zv::textcodec::Encoding::Ansi;
};
