// The file and folder service: tests, rename, erase and size of single files, block
// copies with progress, folder creation and change, directory scans, path splitting,
// copy, move and delete of files and folder trees, and the open, save and folder
// dialogs. Every operation works on its arguments alone (static members).
//
// Paths are stored Windows-1252 texts with "\" or "/" separators; every file-system
// access goes through zv::paths::toFs. Dialogs, progress windows, questions and opening
// documents go through the seams, so nothing here needs a QApplication.
//
// Files are never half-written: a copy writes a temporary file beside its target and
// renames it over the target only when complete, so a failed or cancelled copy leaves
// the old target (or none) in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The phase a copy reports to its progress callback. The copies here report the first
// three; the Konv phases are for other progress displays that share the callback type.
enum enumKopieFortschritt {
    eKopieFInit,
    eKopieFProgress,
    eKopieFEnd,
    eKopieFKonvInit,
    eKopieFKonvProgress,
    eKopieFKonvEnd,
};

// Progress callback: position and full scale of the current item with its text, the
// same for an overall count, and a stop request the callback may set.
using PFortschrittKopie =
    std::function<void(enumKopieFortschritt mode, int aktuellakt, int aktuellges, const std::string& aktuelltext,
                       int gesamtakt, int gesamtges, const std::string& gesamttext, bool& abbruchangefordert)>;

// Entry attributes of a directory search.
constexpr std::int32_t faReadOnly = 0x01;
constexpr std::int32_t faHidden = 0x02; // names beginning with "."
constexpr std::int32_t faSysFile = 0x04;
constexpr std::int32_t faVolumeID = 0x08;
constexpr std::int32_t faDirectory = 0x10;
constexpr std::int32_t faArchive = 0x20; // every plain file
constexpr std::int32_t faSymLink = 0x400;
constexpr std::int32_t faAnyFile = 511;

// One entry of a directory search and the state of the search.
struct TSearchRec {
    std::string Name;      // entry name, Windows-1252
    std::int64_t Size = 0; // bytes; 0 for folders
    std::int32_t Attr = 0;
    std::int32_t Time = 0; // last write, local time in the packed DOS form
    struct State;
    std::shared_ptr<State> state;
};

// The settings of a file dialog that OpenFileOrOpenDialog and SaveFileOrSaveDialog run.
struct TDateiDialog {
    std::string FileName;
    std::string Filter; // "Description|*.ext|Description|*.ext"
    std::string InitialDir;
    std::string DefaultExt;
    std::string Title;
};

class TFileBaseSS {
public:
    // Always true: the modern code paths are the only ones here.
    static bool IsWindowsNT();

    // Renames a file, replacing a file of the new name in one step. False when the old
    // file is missing, is a folder or the rename fails. Same name: true at once.
    static bool RenameDat(const std::string& altname, const std::string& neuname);
    // Deletes a file; false when it is missing, a folder, or cannot be deleted.
    static bool EraseDat(const std::string& name);
    // Size in bytes; 0 when missing or a folder.
    static std::int64_t SizeDat(const std::string& name);
    static bool fileexists(const std::string& name); // not a folder; links followed
    static bool directoryexists(const std::string& name);

    // Block copy shown in a progress window (line: source, then sourcekurz; bar on a
    // scale of 27). A cancel in the window stops the copy without a message.
    static bool kopiere(const std::string& source, const std::string& dest, const std::string& sourcekurz);
    // Block copy reported through the callback: eKopieFInit with the full source, again
    // with sourcekurz once the destination is open, eKopieFProgress with the position on
    // the 27-step scale after every block, eKopieFEnd at the end. A stop request ends
    // the copy: no message, the destination is left as it was, the answer is false.
    static bool Kopiere(const std::string& source, const std::string& dest, const std::string& sourcekurz,
                        const PFortschrittKopie& OnFortschritt);

    // Makes s the current folder, with erstellen creating it first when missing.
    static bool ChDir(const std::string& s, bool erstellen);
    static std::string GetDir();
    // True when s is a folder, else the result of creating that one folder (silent).
    static bool CreateDir(const std::string& s);
    // Creates one folder unless it exists; a failure is reported to the user.
    static bool MkDir(const std::string& s);
    // Removes an empty folder.
    static bool RemoveDir(const std::string& s);

    // Directory search over a pattern such as "C:\Daten\*.DAT" (wildcards * and ?,
    // letter case ignored, "*.*" every name); entries in name order, without "." and
    // "..". Hidden entries and folders only when Attr asks for them. 0 when an entry was
    // found, else 2 (nothing matches), 3 (no such folder) or 18 (no more entries).
    static int FindFirst(const std::string& Path, std::int32_t Attr, TSearchRec& F);
    static int FindNext(TSearchRec& F);
    static void FindClose(TSearchRec& F);

    static std::string ExtractFileName(const std::string& FileName);
    static std::string ExtractFileDir(const std::string& FileName);
    static std::string ExtractFilePath(const std::string& FileName);
    static std::string ExtractFilePathOhneLW(const std::string& FileName);

    // Capacity and free bytes: Drive 0 the current folder's file system, 1..26 (A..Z)
    // the file system of the root (drive letters name no separate drives here); -1 else.
    static std::int64_t DiskSize(std::uint8_t Drive);
    static std::int64_t DiskFree(std::uint8_t Drive);

    // Copies one file, replacing an existing destination.
    static bool CopyFile(const std::string& source, const std::string& dest);
    // Creates Dir and all missing parents; a failure is reported to the user.
    static bool ForceDirectories(const std::string& Dir);

    // Renames a folder; false when it is missing or the new name is taken.
    static bool RenameDirXP(const std::string& DirFrom, const std::string& DirTo);
    // Copy or move one file. toFile may be an existing folder (the file goes into it);
    // missing folders of the target are made. overwrite 0 replaces an existing file
    // silently, any other value asks first (declined: false, nothing changed). A title
    // shows a progress window with that caption.
    static bool CopyFileXP(const std::string& fromFile, const std::string& toFile, const std::string& title,
                           std::uint8_t overwrite);
    static bool MoveFileXP(const std::string& fromFile, const std::string& toFile, const std::string& title,
                           std::uint8_t overwrite);
    // Copy or move a folder. komplett: the whole tree of fromDir goes to toDir (merged
    // into toDir when that exists). Otherwise only the files directly in fromDir go into
    // toDir. fromDir may end with a pattern ("\*.DAT") that selects its entries.
    // overwrite as for files; true when every entry arrived.
    static bool CopyDirXP(const std::string& fromDir, const std::string& toDir, bool komplett, std::uint8_t overwrite);
    static bool MoveDirXP(const std::string& fromDir, const std::string& toDir, bool komplett, std::uint8_t overwrite);
    // Deletes a folder with everything in it, permanently; without still the user is
    // asked first. A pattern at the end deletes only the matching entries. The root of
    // the file system is never deleted.
    static bool DelDirXP(const std::string& dir, bool still);

    // The open or save dialog. DefExt may carry a leading dot. On confirm FileName gets
    // the chosen path and the answer is true; on cancel FileName stays.
    static bool OpenSaveFileDialog(const std::string& DefExt, const std::string& Filter, const std::string& InitialDir,
                                   const std::string& Title, std::string& FileName, bool IsOpenDialog);
    // Runs the dialog settings through OpenSaveFileDialog; an empty dateiendung takes the
    // settings' default extension, an empty frage their title. The resulting name is
    // written back also after a cancel.
    static bool OpenFileOrOpenDialog(TDateiDialog& dialog, const std::string& frage, const std::string& dateiendung);
    static bool SaveFileOrSaveDialog(TDateiDialog& dialog, const std::string& frage, const std::string& dateiendung);
    // The folder browser; a Directory that is no folder is cleared first.
    static bool AdvSelectDirectory(const std::string& Caption, const std::string& Root, std::string& Directory,
                                   bool EditBox, bool ShowFiles, bool AllowCreateDirs);
    static bool SelectDirectory(const std::string& caption, std::string& neudir);

    // Deletes every file with the ending Endung in Verzeichnis (shown in a progress
    // window), then restores the first ".SAV" file found as the ".DAT" of its name.
    static void LoescheDateien(const std::string& Verzeichnis, const std::string& Endung);
    // Byte total of a folder tree (links are not followed).
    static std::int64_t OrdnerGroesse(const std::string& Verzeichnis);

    // DotPos: 1-based position of the last "." (0 without); true when that dot is
    // followed by no separator within 64 characters.
    static bool HasExtension(const std::string& Name, std::uint16_t& DotPos);
    static std::string JustExtension(const std::string& Name); // at most 3 characters
    static std::string JustPathname(const std::string& PathName);
    static std::string AddBackSlash(const std::string& DirName);
    static std::string changeextension(const std::string& filename, const std::string& newext);
    // Entries of a folder whose extension is listed in endungen (".JPG.BMP", any case).
    static int AnzDateienImOrdner(const std::string& ordner, const std::string& endungen);
    static std::string DateiImOrdner(const std::string& ordner, int adirbildnr, const std::string& endungen);
    // A drive-qualified, network or absolute ("/") path.
    static bool IstRootDir(const std::string& adir);
    // Opens a document with the program registered for its type, or a web or mail
    // address (http, https, mailto). Programs, scripts, folders and missing files are
    // refused with false; nothing is ever run through a command shell.
    static bool MimeAusfuehren(const std::string& Dateiname);
    static std::string GetNurDateiname(const std::string& Dateiname);

    // The file-open dialog for one file; empty text on cancel.
    static std::string HoleDateinameDlg(const std::string& Frage, const std::string& VorgabeDir,
                                        const std::string& Filter, const std::string& Testname,
                                        std::string& ErgebnisNurDir, std::string& ErgebnisNurName);
    // The file-save dialog; a chosen name without an extension gets "." + Ext.
    static std::string SaveDateinameDlg(const std::string& Frage, const std::string& VorgabeDir,
                                        const std::string& VorgabeName, const std::string& Filter,
                                        const std::string& Ext);

    // Last-write time as "dd.mm.yyyy hh:nn:ss" (local time); empty text when missing.
    static std::string FileAge(const std::string& dateiname);
};
