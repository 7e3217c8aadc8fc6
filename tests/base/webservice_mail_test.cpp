// Web and mail addresses handed to the desktop through the scripted shell and desktop
// seams; the default mail program read from registry hives in a temporary folder.
#include "base/webservice.h"
#include "platform/desktop_seams.h"
#include "platform/registry.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using zv::registry::Hive;
using zv::seams::MessageKind;

// Stands in for the desktop during a test: each call is recorded and answered from the fields, so
// no real program starts and the real clipboard stays as it is. A test sets the answers first,
// calls the code and then reads the records.
class ScriptedDesktop : public zv::seams::Desktop {
public:
    std::string handler;
    bool starts = true; // whether a started program comes up
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> clipboard;
    size_t messagesBeforeClipboard = 0; // dialogs shown when the files went on the clipboard
    // The program name becomes the first element and the arguments follow, so a test can compare
    // the whole call with one list. The call is recorded before the answer is given, so a start
    // that fails is listed in started too.
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        std::vector<std::string> call{program};
        call.insert(call.end(), args.begin(), args.end());
        started.push_back(call);
        return starts;
    }
    // Besides the files, this notes how many dialogs and addresses the other two seams had
    // recorded at this moment. That is how a test can check the order of steps that run through
    // different seams. Each call overwrites both counts, so they describe the last call only.
    bool putFilesOnClipboard(const std::vector<std::string>& files) override {
        clipboard.push_back(files);
        messagesBeforeClipboard = zvtest::messages().seen.size();
        urlsBeforeClipboard = zvtest::shell().urls.size();
        return true;
    }
    size_t urlsBeforeClipboard = 0; // addresses opened when the files went on the clipboard
    bool putTextOnClipboard(const std::string&) override { return false; }
    std::string defaultMailHandler() override { return handler; }
};

class WebMailTest : public testing::Test {
protected:
    // Both hives are folders below the fixture's own temporary folder, so each test starts with an
    // empty registry and cannot read what another one wrote.
    void SetUp() override {
        zv::registry::setFolders((dir_.path() / "user").string(), (dir_.path() / "machine").string());
        zv::seams::install(&desktop_);
    }
    // Runs before the members are destroyed, so the installed pointer is gone before desktop_ is.
    // The cast gives the null pointer the seam's type, which a bare nullptr would not carry.
    void TearDown() override {
        zv::seams::install(static_cast<zv::seams::Desktop*>(nullptr));
        zv::registry::resetFolders();
    }
    // Writes text as the value with the empty name, the one a key holds for itself. The first
    // member of the written value is false for text and true for a number. A failing ASSERT leaves
    // only this helper, so the calling test is marked as failed but runs on.
    static void put(Hive hive, const std::string& key, const std::string& text) {
        ASSERT_TRUE(zv::registry::write(hive, key, "", {false, text, 0}));
    }
    // Two entries are needed: the mail key names the client, and the command is looked up below a
    // key of exactly that name. If the two names differ, the client counts as one without a
    // command.
    void useThunderbird() {
        put(Hive::LocalMachine, "Software\\Clients\\Mail", "Mozilla Thunderbird");
        put(Hive::LocalMachine, "Software\\Clients\\Mail\\Mozilla Thunderbird\\shell\\open\\command",
            "/usr/bin/thunderbird -mail %1");
    }
    // Passes on only the fields these tests vary; the other text arguments stay empty. An empty
    // file or file2 means no attachment in that place, so a call with both empty is a mail of text
    // alone.
    bool send(const std::string& subject, const std::string& body, const std::string& to, const std::string& file,
              const std::string& file2 = "") {
        return web_.SendMail(subject, body, "", "", "", to, file, "", file2, "", false);
    }

    zvtest::TempDir dir_;
    ScriptedDesktop desktop_;
    TWebSS web_;
};

// An "@" alone makes an address a mail address, unless it already starts with mailto in either
// spelling or with a lower-case http or https scheme. The slashed zero becomes a plain 0 both in
// web and in mail addresses.
TEST_F(WebMailTest, Go2InternetOpensWebAndMailAddressesAsTheyAreMeant) {
    struct Case {
        const char* given;
        const char* opened;
    } cases[] = {
        {"dl1abc@darc.de", "mailto:dl1abc@darc.de"},
        {"MailTo:dl1abc@darc.de", "MailTo:dl1abc@darc.de"},
        {"https://www.darc.de/?to=dl1abc@darc.de", "https://www.darc.de/?to=dl1abc@darc.de"},
        {"http://www.darc.de/dl1abc@x", "http://www.darc.de/dl1abc@x"},
        // The scheme test is case-sensitive: an upper-case scheme with "@" goes to mail.
        {"HTTP://www.darc.de/dl1abc@x", "mailto:HTTP://www.darc.de/dl1abc@x"},
        {"https://www.qrz.com/db/DLØABC", "https://www.qrz.com/db/DL0ABC"},
        {"DLØABC@darc.de", "mailto:DL0ABC@darc.de"},
    };
    for (const auto& c : cases) {
        // The record is emptied for each row, so the size of 1 below means exactly one address
        // opened for this input, and the ASSERT keeps urls[0] from being read when there is none.
        zvtest::shell().clear();
        web_.Go2Internet(c.given);
        ASSERT_EQ(zvtest::shell().urls.size(), 1u) << c.given;
        EXPECT_EQ(zvtest::shell().urls[0], c.opened);
        EXPECT_TRUE(zvtest::shell().documents.empty());
    }
}

// The path arrives at the shell unchanged and as a document; nothing is put before it and it is
// not recorded as an address.
TEST_F(WebMailTest, Go2InternetOpensAFilePathAsADocument) {
    const std::string page = dir_.write("hilfe.html", "<html></html>");
    web_.Go2Internet(page);
    EXPECT_TRUE(zvtest::shell().urls.empty());
    ASSERT_EQ(zvtest::shell().documents.size(), 1u);
    EXPECT_EQ(zvtest::shell().documents[0], page);
}

// With no mail client in the registry the mail goes out as one address. The question mark is
// written even when no subject follows, which gives "?&Body=" for a body alone and a bare "?" when
// both are empty. A leading "SMTP:" is dropped. In the recipient the "@" stays, while "?" and "="
// are encoded; in the subject "@" becomes %40 as well.
TEST_F(WebMailTest, MailWithoutAttachmentOpensAnEncodedMailtoAddress) {
    struct Case {
        const char* to;
        const char* subject;
        const char* body;
        const char* opened;
    } cases[] = {
        {"dl1abc@darc.de", "Log", "Anbei", "mailto:dl1abc@darc.de?subject=Log&Body=Anbei"},
        {"dl1abc@darc.de", "", "Anbei", "mailto:dl1abc@darc.de?&Body=Anbei"},
        {"dl1abc@darc.de", "Log", "", "mailto:dl1abc@darc.de?subject=Log"},
        {"SMTP:dl1abc@darc.de", "Log", "", "mailto:dl1abc@darc.de?subject=Log"},
        // Nothing a subject or body holds can add a field.
        {"dl1abc@darc.de", "a&cc=x@y.z", "1\r\n2#?", "mailto:dl1abc@darc.de?subject=a%26cc%3Dx%40y.z&Body=1%0D%0A2%23%3F"},
        {"dl1abc@darc.de?bcc=x@y.z", "", "", "mailto:dl1abc@darc.de%3Fbcc%3Dx@y.z?"},
        // Windows-1252 text travels as UTF-8.
        {"dl1abc@darc.de", "Grüße", "", "mailto:dl1abc@darc.de?subject=Gr%C3%BC%C3%9Fe"},
    };
    for (const auto& c : cases) {
        zvtest::shell().clear();
        EXPECT_TRUE(send(c.subject, c.body, c.to, ""));
        ASSERT_EQ(zvtest::shell().urls.size(), 1u) << c.opened;
        EXPECT_EQ(zvtest::shell().urls[0], c.opened);
    }
    // The desktop records are not cleared between the rows, so these two checks hold for the whole
    // table: a mail without a file leaves the clipboard alone and starts no program.
    EXPECT_TRUE(desktop_.clipboard.empty());
    EXPECT_TRUE(desktop_.started.empty());
}

// The file is checked before anything else becomes visible: the result is false, and neither the
// shell, the program start nor the clipboard was used.
TEST_F(WebMailTest, AMissingAttachmentIsReportedAndNothingStarts) {
    const std::string missing = dir_.file("fehlt.adi");
    zvtest::messages().expect(MessageKind::Notice, false, "File not found \"" + missing + "\"");
    EXPECT_FALSE(send("Log", "", "dl1abc@darc.de", missing));
    EXPECT_TRUE(zvtest::shell().urls.empty());
    EXPECT_TRUE(desktop_.started.empty());
    EXPECT_TRUE(desktop_.clipboard.empty());
}

// The notice about pasting comes once the mail window was started, with the files on
// the clipboard already.
TEST_F(WebMailTest, AnAttachmentWaitsOnTheClipboardOnceTheMailWindowWasStarted) {
    const std::string log = dir_.write("log.adi", "x");
    zvtest::messages().expect(MessageKind::Continue, true, "Ctrl+V");
    EXPECT_TRUE(send("Log", "", "dl1abc@darc.de", log));
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].heading, "Send file");
    EXPECT_EQ(zvtest::messages().seen[0].caption, "Email");
    ASSERT_EQ(desktop_.clipboard.size(), 1u);
    EXPECT_EQ(desktop_.clipboard[0], std::vector<std::string>{log});
    EXPECT_EQ(desktop_.urlsBeforeClipboard, 1u) << "the mail window opens first";
    EXPECT_EQ(desktop_.messagesBeforeClipboard, 0u) << "the notice follows";
    EXPECT_EQ(zvtest::shell().urls, std::vector<std::string>{"mailto:dl1abc@darc.de?subject=Log"});
}

// A mail no program takes is told as a web address no browser opens: with its address,
// and without the notice about pasting; the clipboard keeps what it held.
TEST_F(WebMailTest, AMailNoProgramTakesIsToldWithItsAddress) {
    const std::string log = dir_.write("log.adi", "x");
    struct Fall {
        const char* was;
        bool thunderbird;
        const char* to;
        // Only empty or not empty counts here. The path of the log file is known at run time, so
        // any text in this column stands for that file.
        const char* anhang;
        const char* adresse; // as the error names it
    } faelle[] = {
        {"mailto, with a file", false, "SMTP:dl1abc@darc.de", "log", "dl1abc@darc.de"},
        {"mailto, without a file", false, "dl1abc@darc.de", "", "dl1abc@darc.de"},
        {"mailto, an address of other characters", false, "Jürgen+log@darc.de", "log", "Jürgen+log@darc.de"},
        {"mailto, no address", false, "", "", "mailto:?subject=Log"},
        {"thunderbird, with a file", true, "dl1abc@darc.de", "log", "dl1abc@darc.de"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Removes the Thunderbird entries of an earlier row; otherwise a later mailto row would
        // take the Thunderbird way.
        std::filesystem::remove_all(dir_.path() / "machine");
        if (f.thunderbird) useThunderbird();
        zvtest::shell().clear();
        // Both ways out are closed: the shell refuses the address and, for the Thunderbird row,
        // the program does not come up.
        zvtest::shell().result = false;
        desktop_.starts = false;
        desktop_.clipboard.clear();
        zvtest::messages().seen.clear();
        zvtest::messages().expect(MessageKind::Error, false,
                                  std::string("No mail program could be started for ") + f.adresse + ".");
        EXPECT_FALSE(send("Log", "", f.to, *f.anhang ? log : ""));
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_TRUE(desktop_.clipboard.empty());
        // The Thunderbird row expects no address at all: when its start fails, the mail is not
        // tried again as a mailto address.
        EXPECT_EQ(zvtest::shell().urls.size(), f.thunderbird ? 0u : 1u);
    }
}

// Opening an address: a web or mail address no program takes names its address; one the
// shell refuses, and ftp and news addresses, stay silent.
TEST_F(WebMailTest, OpeningAnAddressNoProgramTakesNamesTheAddress) {
    struct Fall {
        const char* url;
        const char* meldung; // "" = none
    } faelle[] = {
        {"https://www.darc.de", "No web browser could be started for https://www.darc.de."},
        {"mailto:dl1abc@darc.de?subject=Log", "No mail program could be started for dl1abc@darc.de."},
        {"MAILTO:a%26b%20c@x.org", "No mail program could be started for a&b c@x.org."},
        {"ftp://ftp.darc.de", ""},
        {"javascript:alert(1)", ""},
    };
    for (const Fall& f : faelle) {
        zvtest::shell().clear();
        zvtest::shell().result = false;
        zvtest::messages().seen.clear();
        if (*f.meldung) zvtest::messages().expect(MessageKind::Error, false, f.meldung);
        EXPECT_FALSE(OeffneAdresse(f.url)) << f.url;
        EXPECT_EQ(zvtest::messages().seen.size(), *f.meldung ? 1u : 0u) << f.url;
        // The same address now succeeds, which shows that the false above came from the shell's
        // answer and not from the form of the address.
        zvtest::shell().result = true;
        EXPECT_TRUE(OeffneAdresse(f.url)) << f.url;
    }
}

// The whole mail is one argument after -compose, with each field in single quotes and the
// attachments joined by a comma inside one pair of quotes. Only the program name "thunderbird" is
// used here; path and switches of the registry command do not appear in the call.
TEST_F(WebMailTest, ThunderbirdGetsTheMailAsAnArgumentList) {
    useThunderbird();
    const std::string log = dir_.write("log.adi", "x");
    // The space in the name tells the two forms apart: the clipboard gets the plain path, the
    // attachment field a file address with %20.
    const std::string cab = dir_.write("log b.cbr", "y");
    EXPECT_TRUE(send("Log", "Anbei", "dl1abc@darc.de", log, cab));
    // No notice, but the files still go on the clipboard.
    ASSERT_EQ(desktop_.clipboard.size(), 1u);
    EXPECT_EQ(desktop_.clipboard[0], (std::vector<std::string>{log, cab}));
    // The folder is inserted as it is, so the comparison relies on a temporary path without
    // characters that need encoding.
    const std::string url1 = "file://" + dir_.path().string() + "/log.adi";
    const std::string url2 = "file://" + dir_.path().string() + "/log%20b.cbr";
    ASSERT_EQ(desktop_.started.size(), 1u);
    EXPECT_EQ(desktop_.started[0],
              (std::vector<std::string>{"thunderbird", "-compose",
                                        "to='dl1abc@darc.de',attachment='" + url1 + "," + url2 +
                                            "',subject='Log',body='Anbei'"}));
    EXPECT_TRUE(zvtest::shell().urls.empty());
}

// The fields are enclosed in single quotes, so a quote inside the subject would end its field
// early. Such a mail is sent as a mailto address instead, where the quote travels as %27, and the
// user gets the notice about the attachment again.
TEST_F(WebMailTest, AQuoteInAThunderbirdFieldSendsTheMailTheMailtoWay) {
    useThunderbird();
    const std::string log = dir_.write("log.adi", "x");
    zvtest::messages().expect(MessageKind::Continue, true);
    EXPECT_TRUE(send("it's", "", "dl1abc@darc.de", log));
    EXPECT_TRUE(desktop_.started.empty());
    EXPECT_EQ(zvtest::shell().urls, std::vector<std::string>{"mailto:dl1abc@darc.de?subject=it%27s"});
}

// The rows fix the order of the lookup: the named client's command, then the mailto class of the
// user, then that of the machine, and at last the desktop's own handler.
TEST_F(WebMailTest, DefaultMailApplicationFromTheRegistryStore) {
    const std::string clients = "Software\\Clients\\Mail";
    const std::string classes = "Software\\Classes\\mailto\\shell\\open\\command";
    struct Case {
        const char* what;
        std::function<void()> setup;
        const char* expected;
    } cases[] = {
        {"nothing anywhere: the desktop's handler", [] {}, "desktop-mail.desktop"},
        {"the named client's command",
         [&] {
             put(Hive::LocalMachine, clients, "Evolution");
             put(Hive::LocalMachine, clients + "\\Evolution\\shell\\open\\command", "evolution %s");
         },
         "evolution %s"},
        {"a client without command: the mailto class",
         [&] {
             put(Hive::LocalMachine, clients, "Evolution");
             put(Hive::LocalMachine, classes, "kmail %s");
         },
         "kmail %s"},
        {"t-online is replaced by the mailto class",
         [&] {
             // The client is called just "T", so it is the text of the command that marks it as
             // the one to replace, not the name of its key.
             put(Hive::LocalMachine, clients, "T");
             put(Hive::LocalMachine, clients + "\\T\\shell\\open\\command", "T-Online Mail %1");
             put(Hive::CurrentUser, classes, "claws-mail %s");
         },
         "claws-mail %s"},
        {"t-online stays without a mailto class",
         [&] {
             // The desktop handler is set here as well, yet the client's command is kept: only a
             // mailto class can replace it.
             put(Hive::LocalMachine, clients, "T");
             put(Hive::LocalMachine, clients + "\\T\\shell\\open\\command", "T-Online Mail %1");
         },
         "T-Online Mail %1"},
        {"the user's class wins over the machine's",
         [&] {
             put(Hive::CurrentUser, classes, "user-mail");
             put(Hive::LocalMachine, classes, "machine-mail");
         },
         "user-mail"},
        {"a number where text is expected counts as missing",
         [&] {
             // The unreadable client name leads on to the mailto class, just as if the key held
             // nothing. The ASSERT leaves only this lambda, not the test.
             ASSERT_TRUE(zv::registry::write(Hive::LocalMachine, clients, "", {true, "", 7}));
             put(Hive::LocalMachine, classes, "kmail %s");
         },
         "kmail %s"},
    };
    // Set for all rows, so a row whose registry lookup comes back empty shows this name instead of
    // the expected command.
    desktop_.handler = "desktop-mail.desktop";
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir_.path() / "user");
        std::filesystem::remove_all(dir_.path() / "machine");
        c.setup();
        EXPECT_EQ(web_.GetDefaultMailApplication(), c.expected) << c.what;
    }
}

} // namespace

namespace {

// The three differ in more than their kept characters. HTTPEncode writes a space as "+" and takes
// Windows-1252 bytes, so the euro sign is %80. htmlstr keeps "&" and writes the euro sign as
// %20AC, its code point after one percent sign; the %20 before it is the space. urlstr encodes
// UTF-8 bytes, which gives %E2%82%AC.
TEST(WebEncoders, EachKeepsItsOwnCharacters) {
    struct Case {
        const char* in;
        const char* http;
        const char* html;
        const char* url;
    } cases[] = {
        {"DL1ABC", "DL1ABC", "DL1ABC", "DL1ABC"},
        {"a b&c", "a+b%26c", "a%20b&c", "a%20b%26c"},
        {"x@y.de", "x@y.de", "x%40y%2Ede", "x%40y.de"},
        {"!$'()*", "!$'()*", "%21%24%27%28%29%2A", "%21%24%27%28%29%2A"},
        {"-_~?", "-_%7E%3F", "-_~?", "-_~%3F"},
        {"Grüße €", "Gr%FC%DFe+%80", "Gr%FC%DFe%20%20AC", "Gr%C3%BC%C3%9Fe%20%E2%82%AC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TWebSS::HTTPEncode(c.in), c.http) << c.in;
        EXPECT_EQ(TWebSS::htmlstr(c.in), c.html) << c.in;
        EXPECT_EQ(TWebSS::urlstr(c.in), c.url) << c.in;
    }
}

// False, zero and the empty text are values and must not count as empty. On a failure the index
// tells which kind of value it was.
TEST(WebVariants, OnlyNullAndUnassignedAreEmpty) {
    EXPECT_TRUE(VarIsLeer(TVariant{}));
    EXPECT_TRUE(VarIsLeer(TVariant{TVarNull{}}));
    for (const TVariant& v : {TVariant{false}, TVariant{std::int64_t{0}}, TVariant{0.0}, TVariant{std::string()}})
        EXPECT_FALSE(VarIsLeer(v)) << v.index();
}

} // namespace
