/*
 * Hands out the implementation behind each seam and supplies stand-by ones that report the call
 * and refuse it. An accessor such as shell() returns the installed object or, while its pointer is
 * null, the static default. The defaults build a short description and pass it to reportMissing(),
 * which feeds the protocol sink and then either the handler or stderr. Installed objects are held
 * as bare pointers, so they must live until another one or null is installed.
 */
#include "platform/seams.h"

#include "platform/desktop_seams.h"
#include "platform/printer_device.h"

#include <cstdio>
#include <utility>

namespace zv::seams {
namespace {

ProtocolSink gProtocol = nullptr;

std::function<void(const std::string&)>& missingHandler() {
    // Created on first use, so it is ready even when another file's static initialisation sets a
    // handler or reports a call.
    static std::function<void(const std::string&)> h;
    return h;
}

// The defaults: a seam nobody installed reports every call and answers "cancel".
class MissingMessages : public MessageDialogs {
public:
    bool show(const MessageRequest& r) override {
        // For a Done message with heading "A" and text "B" this gives: message dialog Done [A] B.
        reportMissing(std::string("message dialog ") + kindName(r.kind) + " [" + r.heading + "] " + r.text);
        return false;
    }
};

class MissingFileDialogs : public FileDialogs {
public:
    // The result parameter stays unnamed and untouched, so the caller's string keeps what it held.
    bool fileDialog(const FileDialogRequest& r, std::string&) override {
        reportMissing("file dialog \"" + r.title + "\"");
        return false;
    }
    bool folderDialog(const FolderDialogRequest& r, std::string&) override {
        reportMissing("folder dialog \"" + r.caption + "\"");
        return false;
    }
};

class MissingShell : public Shell {
public:
    bool openUrl(const std::string& url) override {
        reportMissing("open address " + url);
        return false;
    }
    bool openDocument(const std::string& path) override {
        reportMissing("open document " + path);
        return false;
    }
    // Just the recipient is reported; subject, body and attachment stay out of the protocol and
    // stderr.
    bool composeMail(const std::string& to, const std::string&, const std::string&, const std::string&) override {
        reportMissing("mail to " + to);
        return false;
    }
};

// Every update answers "cancel", so a long run without a window stops at once.
class CancelledProgressWindow : public ProgressWindow {
public:
    void update(const std::string&, int, bool& abort, int) override { abort = true; }
};

class MissingProgress : public Progress {
public:
    std::unique_ptr<ProgressWindow> open(const ProgressRequest& r) override {
        reportMissing("progress window \"" + r.caption + "\" " + r.line);
        // A real object rather than null, so the caller can call update() without a check and
        // learns of the cancel there.
        return std::make_unique<CancelledProgressWindow>();
    }
};

class MissingBeeper : public Beeper {
public:
    void beep() override { reportMissing("message beep"); }
};

class MissingFontDialog : public FontDialog {
public:
    bool chooseFont(print::Font& font) override {
        reportMissing("font dialog " + font.name);
        return false;
    }
};

MissingMessages gDefaultMessages;
MissingFileDialogs gDefaultFiles;
MissingShell gDefaultShell;
MissingProgress gDefaultProgress;
MissingBeeper gDefaultBeeper;
MissingFontDialog gDefaultFontDialog;

MessageDialogs* gMessages = nullptr;
FileDialogs* gFiles = nullptr;
Shell* gShell = nullptr;
Progress* gProgress = nullptr;
Beeper* gBeeper = nullptr;
FontDialog* gFontDialog = nullptr;

} // namespace

const char* kindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Question: return "Question";
    case MessageKind::Notice: return "Notice";
    case MessageKind::Continue: return "Continue";
    case MessageKind::Done: return "Done";
    case MessageKind::Warning: return "Warning";
    case MessageKind::Error: return "Error";
    case MessageKind::ErrorInfo: return "ErrorInfo";
    case MessageKind::QuestionAt: return "QuestionAt";
    }
    // Reached only by a value outside the enumeration, for example one cast from an integer.
    return "?";
}

void installProtocol(ProtocolSink sink) { gProtocol = sink; }
bool protocolInstalled() { return gProtocol != nullptr; }

void protocolLine(const std::string& line) {
    if (gProtocol) gProtocol(line);
}

// An empty function clears the handler, and reports go to stderr again.
void setMissingHandler(std::function<void(const std::string&)> handler) { missingHandler() = std::move(handler); }

void reportMissing(const std::string& what) {
    const std::string line = "no window installed for: " + what;
    protocolLine(line);
    // The handler gets the bare description, "message beep" for instance, while protocol and
    // stderr get it after "no window installed for: ". A handler replaces the stderr line, not the
    // protocol line.
    if (missingHandler()) missingHandler()(what);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> missing() {
    std::vector<std::string> r;
    if (!gMessages) r.emplace_back("messages");
    if (!gFiles) r.emplace_back("file dialogs");
    if (!gShell) r.emplace_back("shell");
    if (!gProgress) r.emplace_back("progress");
    if (!gBeeper) r.emplace_back("beeper");
    if (!gFontDialog) r.emplace_back("font dialog");
    if (!gProtocol) r.emplace_back("protocol");
    // These last three keep their installed state elsewhere and are asked through their own
    // functions; an empty result means all ten are installed.
    if (!desktopInstalled()) r.emplace_back("desktop");
    if (!printerDialogsInstalled()) r.emplace_back("printer dialogs");
    if (!print::printerInstalled()) r.emplace_back("printer device");
    return r;
}

// ---- installation

MessageDialogs& messages() { return gMessages ? *gMessages : gDefaultMessages; }
// The choice is made per call, so a reference kept across an install() still points to the earlier
// object.
FileDialogs& fileDialogs() { return gFiles ? *gFiles : gDefaultFiles; }
Shell& shell() { return gShell ? *gShell : gDefaultShell; }
Progress& progress() { return gProgress ? *gProgress : gDefaultProgress; }
Beeper& beeper() { return gBeeper ? *gBeeper : gDefaultBeeper; }
FontDialog& fontDialog() { return gFontDialog ? *gFontDialog : gDefaultFontDialog; }

// The argument's type selects the seam. A bare nullptr fits all six overloads and is ambiguous, so
// restoring a default needs a typed null such as static_cast<Shell*>(nullptr).
void install(MessageDialogs* m) { gMessages = m; }
void install(FileDialogs* f) { gFiles = f; }
void install(Shell* s) { gShell = s; }
void install(Progress* p) { gProgress = p; }
void install(Beeper* b) { gBeeper = b; }
void install(FontDialog* f) { gFontDialog = f; }

} // namespace zv::seams
