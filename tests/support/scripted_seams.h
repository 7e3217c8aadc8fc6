// Scripted seams of the tests: answer dialogs from a queue, record what was asked, and
// report every dialog nobody expected through a hook (the seam guard makes that hook
// fail the test).
#pragma once

#include "platform/seams.h"
#include "reference/dxccchoice.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv::seams {

// Called with a description whenever a scripted seam meets a call it has no answer for.
void setUnexpectedHandler(std::function<void(const std::string&)> handler);
void reportUnexpected(const std::string& description);

class ScriptedMessages : public MessageDialogs {
public:
    struct Expectation {
        MessageKind kind;
        bool answer;
        std::string textContains; // empty: any text
    };
    void expect(MessageKind kind, bool answer = false, std::string textContains = {});
    bool show(const MessageRequest& request) override;
    bool allUsed() const { return queue_.empty(); }
    void clear();
    std::vector<MessageRequest> seen;

private:
    std::deque<Expectation> queue_;
};

// Takes every message while it lives, in place of the messages installed before (the
// script), records it and answers each question with `answer`: for a test whose outcome
// decides which messages come, so that it checks them afterwards.
class RecordedMessages : public MessageDialogs {
public:
    explicit RecordedMessages(bool answer);
    ~RecordedMessages() override;
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;
    bool show(const MessageRequest& request) override;
    int count(MessageKind kind) const;
    std::vector<MessageRequest> seen;

private:
    MessageDialogs& before_;
    bool answer_;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    // nullopt answers "cancel".
    void expectFile(std::optional<std::string> answer);
    void expectFolder(std::optional<std::string> answer);
    bool fileDialog(const FileDialogRequest& request, std::string& chosen) override;
    bool folderDialog(const FolderDialogRequest& request, std::string& chosen) override;
    bool allUsed() const { return files_.empty() && folders_.empty(); }
    void clear();
    std::vector<FileDialogRequest> seenFiles;
    std::vector<FolderDialogRequest> seenFolders;

private:
    std::deque<std::optional<std::string>> files_, folders_;
};

class ScriptedShell : public Shell {
public:
    bool result = true;
    std::vector<std::string> urls, documents, mails;
    bool openUrl(const std::string& url) override;
    bool openDocument(const std::string& path) override;
    bool composeMail(const std::string& to, const std::string& subject, const std::string& body,
                     const std::string& attachment) override;
    void clear();
};

class ScriptedProgress : public Progress {
public:
    struct Step {
        std::string line;
        int position;
        int newMax;
    };
    // Answer "cancel" from the n-th update on (1-based); 0 never.
    int cancelAtUpdate = 0;
    std::vector<ProgressRequest> opened;
    std::vector<Step> steps;
    int closed = 0;
    std::unique_ptr<ProgressWindow> open(const ProgressRequest& request) override;
    void clear();
};

// Counts the beeps instead of sounding them.
class ScriptedBeeper : public Beeper {
public:
    int beeps = 0;
    void beep() override;
    void clear() { beeps = 0; }
};

// Answers the font dialog from a queue (the chosen font, or nullopt for a cancel) and
// records the font each dialog started with.
class ScriptedFontDialog : public FontDialog {
public:
    void expect(std::optional<print::Font> answer) { answers_.push_back(std::move(answer)); }
    bool chooseFont(print::Font& font) override;
    bool allUsed() const { return answers_.empty(); }
    void clear();
    std::vector<print::Font> seen;

private:
    std::deque<std::optional<print::Font>> answers_;
};

} // namespace zv::seams

// A scripted DXCC chooser: answers the choices from a queue (a row number, or 0 for a
// cancelled choice), records what it was shown, and reports every choice nobody expected.
class ScriptedDXCCWaehler : public TDXCCWaehler {
public:
    void expect(int antwort) { antworten_.push_back(antwort); }
    int Waehle(const TDXCCAuswahlAnfrage& anfrage) override {
        seen.push_back(anfrage);
        if (antworten_.empty()) {
            zv::seams::reportUnexpected("DXCC choice for " + anfrage.pref);
            return 0;
        }
        const int a = antworten_.front();
        antworten_.pop_front();
        return a;
    }
    bool allUsed() const { return antworten_.empty(); }
    void clear() {
        antworten_.clear();
        seen.clear();
    }
    std::vector<TDXCCAuswahlAnfrage> seen;

private:
    std::deque<int> antworten_;
};
