/*
 * Answers the program's dialogs, shell calls, progress windows and beeps from a test's script and
 * records what was asked. Messages, file, folder and font dialogs take their answers from queues
 * filled beforehand, front first; one that finds its queue empty goes to reportUnexpected and gets
 * false, so the program runs on without a window. Shell calls give one settable result instead,
 * and RecordedMessages needs no script, as it answers every request by its kind.
 */
#include "support/scripted_seams.h"

#include <cstdio>
#include <utility>

namespace zv::seams {
namespace {

// Built at first use, so it can be set or called from another file's static initialisation.
std::function<void(const std::string&)>& unexpectedHandler() {
    static std::function<void(const std::string&)> h;
    return h;
}

// Writes its steps and its closing into the owner, which must therefore outlive it.
class ScriptedProgressWindow : public ProgressWindow {
public:
    explicit ScriptedProgressWindow(ScriptedProgress& owner) : owner_(owner) {}
    ~ScriptedProgressWindow() override { ++owner_.closed; }
    void update(const std::string& line, int position, bool& abort, int newMax) override {
        owner_.steps.push_back({line, position, newMax});
        // With cancelAtUpdate 3, updates 1 and 2 leave abort false, the third and those after it
        // set it; 0 cancels nothing. The count runs over all windows since clear(): after two
        // updates in one window, the first in the next is the third.
        abort = owner_.cancelAtUpdate > 0 && static_cast<int>(owner_.steps.size()) >= owner_.cancelAtUpdate;
    }

private:
    ScriptedProgress& owner_;
};

} // namespace

void setUnexpectedHandler(std::function<void(const std::string&)> handler) {
    unexpectedHandler() = std::move(handler);
}

void reportUnexpected(const std::string& description) {
    // Without a handler the report goes to stderr alone and fails no test.
    if (unexpectedHandler()) unexpectedHandler()(description);
    else std::fprintf(stderr, "unanswered dialog: %s\n", description.c_str());
}

// ---- ScriptedMessages

void ScriptedMessages::expect(MessageKind kind, bool answer, std::string textContains) {
    queue_.push_back({kind, answer, std::move(textContains)});
}

// messages() is read before install(this) replaces it. Nested objects must go in reverse order, so
// that each puts back what it found.
RecordedMessages::RecordedMessages(bool answer) : before_(messages()), answer_(answer) { install(this); }
RecordedMessages::~RecordedMessages() { install(&before_); }
bool RecordedMessages::show(const MessageRequest& request) {
    seen.push_back(request);
    // Only a question can be answered true, whatever answer_ holds.
    return request.kind == MessageKind::Question && answer_;
}
int RecordedMessages::count(MessageKind kind) const {
    int n = 0;
    for (const MessageRequest& m : seen) n += m.kind == kind;
    return n;
}

bool ScriptedMessages::show(const MessageRequest& request) {
    seen.push_back(request);
    std::string what = std::string(kindName(request.kind)) + " [" + request.heading + "] " + request.text;
    if (queue_.empty()) {
        reportUnexpected("message dialog " + what);
        return false;
    }
    // Copied, since pop_front destroys the element. A mismatch uses up its expectation too, so the
    // next message is compared with the one after it.
    Expectation e = queue_.front();
    queue_.pop_front();
    // An empty textContains accepts any text; the heading is reported but not compared.
    if (e.kind != request.kind ||
        (!e.textContains.empty() && request.text.find(e.textContains) == std::string::npos)) {
        reportUnexpected("message dialog " + what + " where " + kindName(e.kind) + " containing \"" +
                         e.textContains + "\" was expected");
        return false;
    }
    return e.answer;
}

void ScriptedMessages::clear() {
    // Expectations still waiting are dropped without a report.
    queue_.clear();
    seen.clear();
}

// ---- ScriptedFileDialogs

void ScriptedFileDialogs::expectFile(std::optional<std::string> answer) { files_.push_back(std::move(answer)); }
void ScriptedFileDialogs::expectFolder(std::optional<std::string> answer) { folders_.push_back(std::move(answer)); }

namespace {
// The next scripted answer of a file or folder dialog; false when the dialog was not
// expected or the answer is a cancel.
bool naechsteAntwort(std::deque<std::optional<std::string>>& answers, const std::string& dialog,
                     std::string& chosen) {
    if (answers.empty()) {
        reportUnexpected(dialog);
        return false;
    }
    auto a = answers.front();
    answers.pop_front();
    // A scripted cancel is an entry without a value: it is used up, reports nothing and, like an
    // empty queue, leaves chosen as it was.
    if (!a) return false;
    chosen = *a;
    return true;
}
} // namespace

bool ScriptedFileDialogs::fileDialog(const FileDialogRequest& request, std::string& chosen) {
    seenFiles.push_back(request);
    return naechsteAntwort(files_, "file dialog \"" + request.title + "\"", chosen);
}

bool ScriptedFileDialogs::folderDialog(const FolderDialogRequest& request, std::string& chosen) {
    seenFolders.push_back(request);
    return naechsteAntwort(folders_, "folder dialog \"" + request.caption + "\"", chosen);
}

void ScriptedFileDialogs::clear() {
    files_.clear();
    folders_.clear();
    seenFiles.clear();
    seenFolders.clear();
}

// ---- ScriptedShell

bool ScriptedShell::openUrl(const std::string& url) {
    urls.push_back(url);
    return result;
}
bool ScriptedShell::openDocument(const std::string& path) {
    documents.push_back(path);
    return result;
}
bool ScriptedShell::composeMail(const std::string& to, const std::string& subject, const std::string& body,
                                const std::string& attachment) {
    // One string per mail, with the bars kept for empty parts: to "a", subject "b", body "c" and
    // no attachment give "a|b|c|".
    mails.push_back(to + "|" + subject + "|" + body + "|" + attachment);
    return result;
}
void ScriptedShell::clear() {
    urls.clear();
    documents.clear();
    mails.clear();
    // A test that wants failing calls must set result again after clear().
    result = true;
}

// ---- ScriptedProgress

std::unique_ptr<ProgressWindow> ScriptedProgress::open(const ProgressRequest& request) {
    opened.push_back(request);
    return std::make_unique<ScriptedProgressWindow>(*this);
}

void ScriptedProgress::clear() {
    cancelAtUpdate = 0;
    opened.clear();
    steps.clear();
    // A window still open now counts here when it goes later.
    closed = 0;
}

// ---- ScriptedFontDialog

bool ScriptedFontDialog::chooseFont(print::Font& font) {
    // Recorded before the answer overwrites it, so seen holds the font the dialog was opened with.
    seen.push_back(font);
    if (answers_.empty()) {
        reportUnexpected("font dialog " + font.name);
        return false;
    }
    const std::optional<print::Font> a = answers_.front();
    answers_.pop_front();
    if (!a) return false;
    font = *a;
    return true;
}

void ScriptedFontDialog::clear() {
    answers_.clear();
    seen.clear();
}

// ---- ScriptedBeeper

void ScriptedBeeper::beep() { ++beeps; }

} // namespace zv::seams
