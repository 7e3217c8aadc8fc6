/*
 * Pins down which strings the shell helpers accept as links, how they turn bare mail addresses
 * into links, and which paths they accept as documents, using real files in a temporary directory
 * for the last.
 */
#include "platform/shell.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zv;

TEST(ShellChecks, OnlyWebFtpNewsAndMailAddressesAreSafe) {
    // Schemes must match regardless of case, and user, port and bracketed IPv6 hosts must pass; a
    // failed EXPECT prints the URL and the loop goes on.
    for (const char* url : {"http://example.org", "https://example.org/a?b=c#d", "HTTPS://EXAMPLE.ORG",
                            "ftp://ftp.example.org/pub", "news://news.example.org/de.comm.ham",
                            "mailto:dl1abc@example.org", "mailto:a@b?subject=Log%20Datei",
                            "https://user@example.org:8443/x", "http://[::1]:8080/"})
        EXPECT_TRUE(shell::isSafeUrl(url)) << url;
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://", "news:de.test", "data:text/html,x",
                            "notepad.exe", "C:\\Windows\\notepad.exe", "/usr/bin/xterm", "http://", "https:///x",
                            "http:example.org", "mailto:", "https://example.org/\nX", "shell:startup",
                            ":http://x", "http://exa mple.org"})
        EXPECT_FALSE(shell::isSafeUrl(url)) << url;
}

TEST(ShellChecks, BareMailAddressesBecomeMailtoAddresses) {
    EXPECT_EQ(shell::addressToUrl("dl1abc@example.org"), "mailto:dl1abc@example.org");
    EXPECT_EQ(shell::addressToUrl("MailTo:dl1abc@example.org"), "MailTo:dl1abc@example.org");
    // An @ after an existing scheme must not trigger the mailto prefix.
    EXPECT_EQ(shell::addressToUrl("https://example.org/@user"), "https://example.org/@user");
    EXPECT_EQ(shell::addressToUrl("www.example.org"), "www.example.org");
}

TEST(ShellChecks, DocumentsMustExistAndBeNoPrograms) {
    zvtest::TempDir dir;
    dir.write("log.pdf", "%PDF");
    dir.write("liesmich", "text");
    dir.write("Start.BAT", "x");
    dir.write("run.desktop", "x");
    // Like "liesmich" it has no extension, so only the execute bit from mode 0744 tells them
    // apart.
    dir.write("tool", "x");
    ::chmod((dir.path() / "tool").c_str(), 0744);
    auto p = [&](const char* name) { return (dir.path() / name).string(); };
    EXPECT_TRUE(shell::isSafeDocument(p("log.pdf")));
    EXPECT_TRUE(shell::isSafeDocument(p("liesmich")));
    EXPECT_FALSE(shell::isSafeDocument(p("Start.BAT")));
    EXPECT_FALSE(shell::isSafeDocument(p("run.desktop")));
    EXPECT_FALSE(shell::isSafeDocument(p("tool")));
    EXPECT_FALSE(shell::isSafeDocument(p("fehlt.pdf")));
    // The directory exists, but is not a file.
    EXPECT_FALSE(shell::isSafeDocument(dir.path().string()));
    EXPECT_FALSE(shell::isSafeDocument(""));
}
