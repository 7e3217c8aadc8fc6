// Seams: every place where code below the windows would show a window or hand
// something to the desktop goes through one of these interfaces. The program installs
// the Qt implementations at start; tests install scripted ones (tests/support), which
// answer from a queue and report any dialog a test did not expect. A seam nobody
// installed reports every call (one protocol line and a line on stderr) and answers
// "cancel".
#pragma once

#include "platform/printer_device.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::seams {

// ---- Message dialogs --------------------------------------------------------------

enum class MessageKind {
    Question,    // yes/no question; answer: Yes
    Notice,      // notice with Close; answer: the "do not show again" box
    Continue,    // notice with Continue; answer as Notice
    Done,        // plain notice
    Warning,     // warning with Continue
    Error,       // error with Cancel
    ErrorInfo,   // error with a second button that opens infoTarget
    QuestionAt,  // the plain platform yes/no box at a screen position
};

const char* kindName(MessageKind kind);

struct MessageRequest {
    MessageKind kind = MessageKind::Done;
    std::string caption;      // window caption; empty keeps the designed one
    std::string heading;      // heading line; empty keeps the designed one
    std::string text;         // the message itself
    bool defaultYes = false;  // Question: Yes is the default button
    bool checkVisible = false; // Notice/Continue: show "Meldung nicht mehr anzeigen"
    std::string infoButton;   // ErrorInfo: caption of the second button
    std::string infoTarget;   // ErrorInfo: web or mail address it opens
    int x = 0, y = 0;         // QuestionAt: screen position
};

class MessageDialogs {
public:
    virtual ~MessageDialogs() = default;
    // Shows the dialog modally; the answer as MessageKind says (false where there is none).
    virtual bool show(const MessageRequest& request) = 0;
};

// ---- File and folder dialogs -----------------------------------------------------

struct FileDialogRequest {
    bool open = true;          // open or save dialog
    std::string title;
    std::string initialDir;
    std::string filter;        // "Description|*.ext|Description|*.ext"
    std::string defaultExt;    // without dot
    std::string fileName;      // proposed name
};

struct FolderDialogRequest {
    std::string caption;
    std::string root;
    std::string directory;     // start folder
    bool editBox = false;
    bool showFiles = false;
    bool allowCreateDirs = true;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // True and the chosen path in `chosen` when the user confirmed.
    virtual bool fileDialog(const FileDialogRequest& request, std::string& chosen) = 0;
    virtual bool folderDialog(const FolderDialogRequest& request, std::string& chosen) = 0;
};

// ---- Shell: open addresses and documents, start a mail ---------------------------

class Shell {
public:
    virtual ~Shell() = default;
    // A web or mailto address; the desktop implementation opens only what
    // zv::shell::isSafeUrl allows (platform/shell.h) and answers false otherwise.
    virtual bool openUrl(const std::string& url) = 0;
    // A document with the program registered for its type; the desktop implementation
    // refuses missing files and programs (zv::shell::isSafeDocument).
    virtual bool openDocument(const std::string& path) = 0;
    // A new mail in the user's mail program.
    virtual bool composeMail(const std::string& to, const std::string& subject, const std::string& body,
                             const std::string& attachment) = 0;
};

// ---- Progress window --------------------------------------------------------------

struct ProgressRequest {
    std::string caption;
    std::string line;
    int max = 100;
    bool withCancel = false;
    bool modal = false;
    bool withPicture = false;
};

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Shows a new line and position (newMax above 0 replaces the maximum) and answers in
    // `abort` whether the user asked to cancel.
    virtual void update(const std::string& line, int position, bool& abort, int newMax) = 0;
};

class Progress {
public:
    virtual ~Progress() = default;
    virtual std::unique_ptr<ProgressWindow> open(const ProgressRequest& request) = 0;
};

// ---- Font dialog ----------------------------------------------------------------------

class FontDialog {
public:
    virtual ~FontDialog() = default;
    // Shows the desktop's font dialog starting with `font` (Windows-1252 name, points,
    // style); true when confirmed, then `font` holds the choice (its colour unchanged).
    virtual bool chooseFont(print::Font& font) = 0;
};

// ---- Message beep ------------------------------------------------------------------

class Beeper {
public:
    virtual ~Beeper() = default;
    // Sounds the platform's standard message beep.
    virtual void beep() = 0;
};

// ---- Debug protocol -----------------------------------------------------------------
// Where platform code writes its protocol lines; the program installs its debug
// protocol at start. None installed: the lines go nowhere.

using ProtocolSink = void (*)(const std::string& line);
void installProtocol(ProtocolSink sink);
void protocolLine(const std::string& line);

// ---- Seams nobody installed ------------------------------------------------------------
// Reports a call of a seam nobody installed: one protocol line, then the handler when
// one is set (tests fail the running test there), else a line on stderr.
void setMissingHandler(std::function<void(const std::string&)> handler);
void reportMissing(const std::string& what);
// The seams of this header, the protocol, the desktop, the printer dialogs and the
// printer device still without an installed implementation.
std::vector<std::string> missing();

// ---- Installed implementations (not owned; nullptr restores the default) --------
// The defaults report every call as above and answer "cancel": false, no file, and a
// progress window whose every update asks to stop.

MessageDialogs& messages();
FileDialogs& fileDialogs();
Shell& shell();
Progress& progress();
Beeper& beeper();
FontDialog& fontDialog();

void install(MessageDialogs* m);
void install(FileDialogs* f);
void install(Shell* s);
void install(Progress* p);
void install(Beeper* b);
void install(FontDialog* f);

} // namespace zv::seams
