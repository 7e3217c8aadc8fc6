// Downloads against a python3 server of the test's own on 127.0.0.1: stored bytes, the
// memory of the last download, the time-out rule, failures that must leave no file,
// progress, and certificate checks over https.
#include "base/broadcast.h"
#include "base/filebase.h"
#include "base/strings.h"
#include "base/webservice.h"
#include "loopback_server.h"
#include "platform/download.h"
#include "platform/eventwait.h"
#include "platform/mainthread.h"
#include "support/hang_guard.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

using zvtest::LoopbackServer;
using zvtest::patternBytes;

// Stands in for the form's label and keeps each caption in order, so a test can look at the first,
// the last and those in between after the download is over.
class FakeLabel : public TInetLabel {
public:
    std::vector<std::string> captions;
    void SetCaption(const std::string& s) override { captions.push_back(s); }
};

// The starting values are ones no test here expects at the end, so a bar the download never
// touched shows up. `pos` holds just the latest position; `positions` keeps the whole history,
// which is needed to see the step before the final fill.
class FakeBar : public TInetProgressBar {
public:
    int max = 100, pos = -1;
    std::vector<int> positions;
    int Max() const override { return max; }
    void SetMax(int m) override { max = m; }
    int Position() const override { return pos; }
    void SetPosition(int p) override {
        pos = p;
        positions.push_back(p);
    }
};

// The python3 server is started once for the suite, while the work folder, the service with its
// memory of the last download, and the message list are new for each test. The server's request
// log therefore runs on across tests; queries such as `?memory` or `?case` keep one test's address
// apart from another's.
class DownloadTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        zvtest::clearProxyVariables();
        dir_ = new zvtest::TempDir();
        server_ = new LoopbackServer(dir_->path() / "server", false);
    }
    static void TearDownTestSuite() {
        // The server goes first because its folder lies inside the one that `dir_` owns.
        delete server_;
        delete dir_;
    }
    void SetUp() override {
        // A failed assertion here skips the test body, but TearDown still runs, then with
        // `listener_` at its initial 0.
        ASSERT_TRUE(server_->running()) << "python3 test server did not start";
        listener_ = zv::broadcast::subscribe([this](const zv::broadcast::WindowMessage& m) { messages_.push_back(m); });
    }
    // The listener holds `this`, so it has to be gone before the fixture object is destroyed.
    void TearDown() override { zv::broadcast::unsubscribe(listener_); }

    std::string file(const std::string& name) { return work_.file(name); }
    // Compares the whole logged entry, query included, so `/data/500` does not count as
    // `/data/500?memory`.
    size_t requestsTo(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server_->requests()) n += r == path;
        return n;
    }

    static zvtest::TempDir* dir_;
    static LoopbackServer* server_;
    // Members are destroyed in reverse order: `web_` goes before `work_`, so a download still
    // running is ended before its target folder disappears.
    zvtest::TempDir work_;
    TWebSS web_;
    std::vector<zv::broadcast::WindowMessage> messages_;
    int listener_ = 0;
};

zvtest::TempDir* DownloadTest::dir_ = nullptr;
LoopbackServer* DownloadTest::server_ = nullptr;

TEST_F(DownloadTest, StoresTheBytesUnchangedShowsProgressAndTellsTheWindows) {
    FakeLabel label;
    FakeBar bar;
    const std::string target = file("prefix.zip");
    // After the label and the bar come the expected size (0 here, as the server announces the
    // length itself) and the switch that forces a new read.
    ASSERT_TRUE(web_.ReadFile(server_->url("/data/3000"), target, false, "", 0, &label, &bar, 0, false));
    EXPECT_EQ(work_.read("prefix.zip"), patternBytes(3000));
    // An assertion rather than an expectation, since the next lines index the list. A finished
    // read sends one message, with `wp` 1 for success; the failure test further down sees 0.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].number, 33227u);
    EXPECT_EQ(messages_[0].wp, 1);
    // The announced length becomes the bar's maximum; the label counts up to it and the
    // bar is full at the end.
    EXPECT_EQ(bar.max, 3000);
    EXPECT_EQ(bar.pos, 3000);
    ASSERT_FALSE(label.captions.empty());
    // The label is cleared before counting starts, so caption 0 carries no numbers.
    EXPECT_EQ(label.captions.front(), "");
    EXPECT_EQ(label.captions.back(), "3000 von 3000 Byte");
}

TEST_F(DownloadTest, WithoutLengthTheExpectedSizeGrowsWithTheData) {
    FakeLabel label;
    FakeBar bar;
    ASSERT_TRUE(web_.ReadFile(server_->url("/nolength/25000"), file("a.bin"), false, "", 0, &label, &bar, 0, false));
    EXPECT_EQ(work_.read("a.bin"), patternBytes(25000));
    // asize 0 stands for 10 thousand bytes; the maximum stays there, the label follows
    // the growing total, and the bar is filled at the end.
    EXPECT_EQ(bar.max, 10000);
    EXPECT_EQ(label.captions.back(), "25000 von 25000 Byte");
    EXPECT_EQ(bar.pos, 10000);
    // Up to 10000 bytes the label names 10000 as expected, beyond it the total; the bar
    // then stays at 0 (the total modulo itself) until it is filled at the end.
    for (size_t i = 1; i < label.captions.size(); ++i) {
        // Starts from caption 1 because caption 0 is the empty one. With 4000 bytes received the
        // text must read "4000 von 10000 Byte", with 12000 it must read "12000 von 12000 Byte".
        long got = 0, expected = 0;
        ASSERT_EQ(std::sscanf(label.captions[i].c_str(), "%ld von %ld Byte", &got, &expected), 2);
        EXPECT_EQ(expected, got <= 10000 ? 10000 : got) << label.captions[i];
    }
    // Without two entries `size() - 2` would wrap around, being unsigned, and index far outside
    // the vector.
    ASSERT_GE(bar.positions.size(), 2u);
    EXPECT_EQ(bar.positions[bar.positions.size() - 2], 0);
}

TEST_F(DownloadTest, TheSameAddressIsAnsweredFromMemoryAndAnotherNameMovesTheFile) {
    const std::string url = server_->url("/data/500?memory");
    const std::string first = file("first.dat");
    ASSERT_TRUE(web_.ReadFile(url, first, false, "", 0, nullptr, nullptr, 0, false));
    ASSERT_TRUE(web_.ReadFile(url, first, false, "", 0, nullptr, nullptr, 0, false));
    // Both calls succeeded, yet the server saw one request, so the second answer came from the
    // remembered address and the file still in place.
    EXPECT_EQ(requestsTo("/data/500?memory"), 1u);
    EXPECT_EQ(messages_.size(), 1u) << "an answer from memory sends no message";

    // Another name: the earlier file is moved, not fetched again.
    const std::string second = file("second.dat");
    // The memory goes by address, not by target name. The one stored copy is renamed, which is why
    // `first.dat` must be gone afterwards.
    ASSERT_TRUE(web_.ReadFile(url, second, false, "", 0, nullptr, nullptr, 0, false));
    EXPECT_EQ(requestsTo("/data/500?memory"), 1u);
    EXPECT_FALSE(TFileBaseSS::fileexists(first));
    EXPECT_EQ(work_.read("second.dat"), patternBytes(500));

    // Forcing a new read fetches again.
    ASSERT_TRUE(web_.ReadFile(url, second, false, "", 0, nullptr, nullptr, 0, true));
    EXPECT_EQ(requestsTo("/data/500?memory"), 2u);
}

TEST_F(DownloadTest, TheLowerCasedRememberedNameFindsTheFileInAMixedCaseFolder) {
    std::filesystem::create_directory(work_.path() / "Update");
    const std::string url = server_->url("/data/200?case");
    const std::string target = file("Update/Prefix.ZIP");
    ASSERT_TRUE(web_.ReadFile(url, target, false, "", 0, nullptr, nullptr, 0, false));
    // The remembered name is lower-cased as a whole. On a case-sensitive file system that spelling
    // names no existing file, so the next call has to find `Update/Prefix.ZIP` regardless of case.
    EXPECT_EQ(web_.LastInetFile(), ToStrings::AnsiLowerCase(target));
    ASSERT_TRUE(web_.ReadFile(url, target, false, "", 0, nullptr, nullptr, 0, false));
    // Still one request: had the lookup missed the file, the service would have fetched it again
    // and the count would be 2.
    EXPECT_EQ(requestsTo("/data/200?case"), 1u);
    EXPECT_EQ(work_.read("Update/Prefix.ZIP"), patternBytes(200));
}

// Unlike `/data/500?memory` above, where forcing caused a second request, an address with `qrz` in
// it has a memory of its own that the force switch does not bypass.
TEST_F(DownloadTest, ACallBookAddressIsAnsweredFromItsMemoryEvenWhenForced) {
    const std::string url = server_->url("/data/300?qrz=DL1ABC");
    ASSERT_TRUE(web_.ReadFile(url, file("call.xml"), false, "", 0, nullptr, nullptr, 0, false));
    ASSERT_TRUE(web_.ReadFile(url, file("call.xml"), false, "", 0, nullptr, nullptr, 0, true));
    EXPECT_EQ(requestsTo("/data/300?qrz=DL1ABC"), 1u);
}

TEST_F(DownloadTest, ACallBookAddressThatFailedIsNotRemembered) {
    const std::string url = server_->url("/missing?qrz");
    EXPECT_FALSE(web_.ReadFile(url, file("call.xml"), false, "", 0, nullptr, nullptr, 0, false));
    EXPECT_EQ(web_.LastInetUrlQrz(), "");
    // An older file of that name must not answer for the address later.
    work_.write("call.xml", "old");
    // If the failed address had been remembered, the file just written would pass for its answer
    // and this call would return true.
    EXPECT_FALSE(web_.ReadFile(url, file("call.xml"), false, "", 0, nullptr, nullptr, 0, false));
}

// Zero or a negative value means the default of 60000 ms, and a positive value is taken as asked.
// The call-book host gets 50000 ms whatever is asked, shorter or longer, and its name is matched
// without regard to case.
TEST(DownloadTimeout, Rule) {
    struct Case {
        const char* url;
        int asked;
        int expected;
    } cases[] = {
        {"https://example.org/a.zip", 0, 60000},
        {"https://example.org/a.zip", -5, 60000},
        {"https://example.org/a.zip", 1000, 1000},
        {"https://xmldata.qrz.com/x", 0, 50000},
        {"https://xmldata.QRZ.com/x", 1000, 50000},
        {"https://xmldata.qrz.com/x", 90000, 50000},
    };
    for (const auto& c : cases) EXPECT_EQ(InetTimeoutMs(c.url, c.asked), c.expected) << c.url << " " << c.asked;
}

TEST_F(DownloadTest, FailuresAnswerFalseLeaveNoFileAndEmptyTheMemory) {
    struct Case {
        const char* what;
        std::string url;
        // In milliseconds. The servers that stall or stay silent get 1000, so that the round ends
        // soon instead of waiting out the default.
        int timeout;
    } cases[] = {
        {"error page", server_->url("/missing"), 0},
        {"fewer bytes than announced", server_->url("/short"), 0},
        {"redirect loop", server_->url("/loop"), 0},
        {"stalled server", server_->url("/stall"), 1000},
        {"silent server", server_->url("/silent"), 1000},
        {"closed port", "http://127.0.0.1:1/x", 2000},
        {"unknown host", "http://unknown-host.invalid/x", 2000},
        {"not a web address", "ftp://127.0.0.1/x", 0},
        {"control character", server_->url("/data/10\n"), 0},
        {"redirect to another scheme", server_->url("/to/file:///etc/passwd"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        // Each round starts from a filled memory and one message already received. The read is
        // forced so that it really fetches and sends that message; the failure's own message is
        // then `messages_[1]`.
        ASSERT_TRUE(web_.ReadFile(server_->url("/data/10"), file("ok.dat"), false, "", 0, nullptr, nullptr, 0, true));
        // An older file under the target name must not survive the failure, or a caller could take
        // it for the new download.
        work_.write("out.dat", "older file");
        EXPECT_FALSE(web_.ReadFile(c.url, file("out.dat"), false, "", c.timeout, nullptr, nullptr, 0, false));
        // Given up by the client's own time-out, while the server still keeps silent.
        for (const std::string& r : server_->requests()) EXPECT_NE(r.rfind("ended ", 0), 0u) << r;
        EXPECT_FALSE(TFileBaseSS::fileexists(file("out.dat")));
        // Counting the folder's entries also catches a partial file left under some other name.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_.path()), {}), 1) << "only ok.dat is left";
        // The failure also wipes the memory of the good download made just before it, not merely
        // its own address.
        EXPECT_EQ(web_.LastInetUrl(), "");
        EXPECT_EQ(web_.DateiFehler, 0) << "the file was made";
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_EQ(messages_[1].wp, 0);
    }
}

TEST_F(DownloadTest, UrlDownloadFileAnswersZeroOnlyForASuccess) {
    // Success is 0 here, the reverse of ReadFile, where success is true.
    EXPECT_EQ(web_.UrlDownloadFile(server_->url("/data/77?udf"), file("u.dat")), 0);
    EXPECT_EQ(work_.read("u.dat"), patternBytes(77));
    // Aims at the file that the first call stored, so the next line shows that a failed call
    // removes an existing target as well.
    EXPECT_NE(web_.UrlDownloadFile(server_->url("/missing"), file("u.dat")), 0);
    EXPECT_FALSE(TFileBaseSS::fileexists(file("u.dat")));
    EXPECT_TRUE(messages_.empty()) << "no window message and no memory";
    EXPECT_EQ(web_.LastInetUrl(), "");
}

TEST_F(DownloadTest, ATargetInAMissingFolderFailsAtOnce) {
    // The log already holds requests of earlier tests, so only a comparison with this count tells
    // whether one was added.
    const size_t before = server_->requests().size();
    EXPECT_FALSE(web_.ReadFile(server_->url("/data/10?folder"), file("nowhere/a.dat"), false, "", 0, nullptr, nullptr,
                               0, false));
    EXPECT_EQ(server_->requests().size(), before) << "no request is made";
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "nowhere"));
    // The system's reason, for the message; the server was never asked.
    EXPECT_EQ(web_.DateiFehler, ENOENT);
    EXPECT_FALSE(web_.KeineVerbindung);
    // A download that makes its file tells none.
    ASSERT_TRUE(web_.ReadFile(server_->url("/data/10?folder2"), file("a.dat"), false, "", 0, nullptr, nullptr, 0, false));
    // The same service object held ENOENT a moment ago, so this also shows that a new download
    // resets the value.
    EXPECT_EQ(web_.DateiFehler, 0);
}

// Each test starts its own TLS server with its own certificate. The trusted file is set through a
// free function, not on a service object, so it would outlast the test; TearDown sets it again so
// that the next test does not begin with this one's certificate.
class HttpsDownloadTest : public testing::Test {
protected:
    void SetUp() override { zvtest::clearProxyVariables(); }
    void TearDown() override { zv::download::setTrustedCaFile(""); }
    zvtest::TempDir dir_;
};

TEST_F(HttpsDownloadTest, ASelfSignedCertificateIsRefusedUnlessTrusted) {
    LoopbackServer tls(dir_.path() / "tls", true);
    ASSERT_TRUE(tls.running()) << "openssl or python3 missing";
    TWebSS web;
    const std::string target = dir_.file("a.dat");
    // The refusal has to be tried first, while the server's certificate has not yet been made
    // known.
    EXPECT_FALSE(web.ReadFile(tls.url("/data/64"), target, false, "", zvtest::kHangGuardMs, nullptr, nullptr, 0, false));
    EXPECT_FALSE(TFileBaseSS::fileexists(target));

    // Server, address and target stay the same, so the different outcome comes from the
    // certificate alone.
    zv::download::setTrustedCaFile(tls.certificate());
    EXPECT_TRUE(web.ReadFile(tls.url("/data/64"), target, false, "", zvtest::kHangGuardMs, nullptr, nullptr, 0, false));
    EXPECT_EQ(dir_.read("a.dat"), patternBytes(64));
}

TEST_F(HttpsDownloadTest, ARedirectFromHttpsToHttpIsNotFollowed) {
    LoopbackServer tls(dir_.path() / "tls", true);
    LoopbackServer plain(dir_.path() / "plain", false);
    ASSERT_TRUE(tls.running() && plain.running());
    // With the certificate trusted, the first hop succeeds and the failure below can be put down
    // to the redirect.
    zv::download::setTrustedCaFile(tls.certificate());
    TWebSS web;
    // The server redirects to whatever follows `/to/`, here the full http address of the second
    // server.
    EXPECT_FALSE(web.ReadFile(tls.url("/to/" + plain.url("/data/10")), dir_.file("a.dat"), false, "",
                              zvtest::kHangGuardMs, nullptr, nullptr, 0, false));
    // The result alone would not show it: the empty log proves that the http server was never
    // asked.
    EXPECT_TRUE(plain.requests().empty());
}

// The reports of the service, which it otherwise keeps to itself.
class ProtokollWebSS : public TWebSS {
public:
    std::vector<std::string> reports;
    void ssProt(const std::string& s, bool) override { reports.push_back(s); }
};

// The synchronous call reports success only for 200 OK but keeps what the server answered: after a
// 404 it returns false and `sync.dat` holds the error page. When no full answer arrives, there is
// no file and the report says `iResponse=nil`.
TEST_F(DownloadTest, SynchronousLoadKeepsTheAnswerAndAcceptsOnly200Ok) {
    struct Case {
        const char* what;
        std::string url;
        bool ok;
        const char* datei; // the file's content afterwards; nullptr: no file
        // The report up to the file name; the target path is appended when comparing.
        std::string report;
    } cases[] = {
        {"200", server_->url("/data/300?sync"), true, nullptr, "LadeDatei ja 200 OK "},
        {"error page", server_->url("/missing"), false, "<html>not here</html>", "LadeDatei nein 404 Not Found "},
        {"broken transfer", server_->url("/short"), false, nullptr, "LadeDatei nein iResponse=nil "},
        {"closed port", "http://127.0.0.1:1/x", false, nullptr, "LadeDatei nein iResponse=nil "},
        {"not a web address", "file:///etc/passwd", false, nullptr, "LadeDatei nein iResponse=nil "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProtokollWebSS web;
        std::unique_ptr<THttpClient> client;
        const std::string target = file("sync.dat");
        // The cases share one target name, so a file left by an earlier case would spoil the
        // checks for a missing file.
        std::filesystem::remove(work_.path() / "sync.dat");
        EXPECT_EQ(web.LadeDateiSynchron(client, c.url, target), c.ok);
        ASSERT_NE(client, nullptr) << "the client is made and handed back";
        // `ok` is asked first because the successful case also has a null `datei`, although a file
        // of 300 bytes is expected there.
        if (c.ok) EXPECT_EQ(work_.read("sync.dat"), patternBytes(300));
        else if (c.datei) EXPECT_EQ(work_.read("sync.dat"), c.datei);
        else EXPECT_FALSE(TFileBaseSS::fileexists(target));
        // Checks for exactly one report, and so must come before the second call below, which may
        // add another.
        EXPECT_EQ(web.reports, std::vector<std::string>{c.report + target});
        // A client that is there is used as it is.
        THttpClient* vorher = client.get();
        web.LadeDateiSynchron(client, c.url, target);
        EXPECT_EQ(client.get(), vorher);
    }
    EXPECT_TRUE(messages_.empty()) << "no window message";
}

// Runs the calls the download's worker hands to the main thread until the download has
// ended (bounded: the server ends by itself long before).
void warteAufEnde(TWebSS& web) {
    const auto bis = std::chrono::steady_clock::now() + zvtest::kHangGuard;
    while (web.Async_Laeuft() && std::chrono::steady_clock::now() < bis) {
        // Sleeps only when nothing was waiting, so queued calls are run without delay and the loop
        // does not spin. It has to be called on the main thread, or the callbacks would run on the
        // wrong one.
        if (zv::mainthread::runPending() == 0) zv::eventwait::waitMs(10);
    }
    // The download may end between the last round's runPending and the loop's check; calls queued
    // in that gap are run here.
    zv::mainthread::runPending();
}

TEST_F(DownloadTest, AsynchronousDownloadReportsItsBlocksAndItsEndOnTheMainThread) {
    std::vector<std::int64_t> gelesen;
    std::int64_t laenge = 0;
    int enden = 0;
    THttpResponse antwort;
    const std::string target = file("async.dat");
    const int n = 300000;
    // The callbacks write to locals of this test by reference, which holds because the test waits
    // for the end before it returns. The first one gets the total length and the bytes received so
    // far.
    ASSERT_TRUE(web_.Async_DownloadFile(
        server_->url("/big/" + std::to_string(n)), target,
        [&](std::int64_t l, std::int64_t r) {
            EXPECT_TRUE(zv::mainthread::isMainThread());
            laenge = l;
            gelesen.push_back(r);
        },
        [&] {
            EXPECT_TRUE(zv::mainthread::isMainThread());
            ++enden;
            // Copied inside the callback to show that the response is already complete when the
            // end is reported.
            antwort = web_.FAsync_AsyncResponse;
        },
        zvtest::kHangGuardMs));
    // The first download has not been waited for yet, so this start must be refused; the last line
    // of the test checks that it made no file either.
    EXPECT_FALSE(web_.Async_DownloadFile(server_->url("/data/1"), file("b.dat"), nullptr, nullptr, 0))
        << "one download at a time";
    warteAufEnde(web_);
    EXPECT_FALSE(web_.Async_Laeuft());
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(work_.read("async.dat"), patternBytes(n));
    EXPECT_EQ(antwort.StatusCode, 200);
    EXPECT_EQ(antwort.StatusText, "OK");
    EXPECT_TRUE(antwort.Vollstaendig);
    EXPECT_EQ(antwort.Received, n);
    EXPECT_EQ(laenge, n);
    ASSERT_FALSE(gelesen.empty());
    // The values are running totals, not block sizes, so they may not fall and the last one equals
    // the full length.
    EXPECT_TRUE(std::is_sorted(gelesen.begin(), gelesen.end()));
    EXPECT_EQ(gelesen.back(), n);
    EXPECT_EQ(web_.FAsync_Client.ConnectionTimeout, zvtest::kHangGuardMs);
    EXPECT_GT(web_.FAsync_LSpeed.load(), 0);
    EXPECT_FALSE(TFileBaseSS::fileexists(file("b.dat")));
}

TEST_F(DownloadTest, AsynchronousDownloadCanBeCancelledByTheReceiver) {
    bool ende = false;
    const std::string target = file("stall.dat");
    // The server sends 10 of 100 bytes, then nothing: the receiver cancels.
    ASSERT_TRUE(web_.Async_DownloadFile(
        server_->url("/stall"), target, [&](std::int64_t, std::int64_t) { web_.FAsync_LCancel = true; },
        [&] { ende = true; }, zvtest::kHangGuardMs));
    // The receiver is called from in here, on the main thread, and sets the cancel flag there for
    // the worker to notice.
    warteAufEnde(web_);
    // The end is reported after a cancellation too; `Abgebrochen` and `Vollstaendig` tell the
    // receiver how it ended.
    EXPECT_TRUE(ende);
    EXPECT_TRUE(web_.FAsync_AsyncResponse.Abgebrochen);
    EXPECT_FALSE(web_.FAsync_AsyncResponse.Vollstaendig);
    EXPECT_FALSE(TFileBaseSS::fileexists(target)) << "no partial file";
}

TEST_F(DownloadTest, AsynchronousDownloadThatCannotStartAnswersFalse) {
    // Refused starts must leave this file alone, unlike ReadFile, which removes an older target
    // even for an address it does not accept. Once a transfer has started and then breaks, the
    // older file is gone here as well.
    work_.write("alt.dat", "older file");
    EXPECT_FALSE(web_.Async_DownloadFile("ftp://127.0.0.1/x", file("alt.dat"), nullptr, nullptr, 0));
    EXPECT_FALSE(web_.Async_DownloadFile(server_->url("/data/1"), file("nowhere/a.dat"), nullptr, nullptr, 0));
    EXPECT_FALSE(web_.Async_Laeuft());
    EXPECT_EQ(work_.read("alt.dat"), "older file");

    // A broken transfer ends with no file under the name.
    ASSERT_TRUE(web_.Async_DownloadFile(server_->url("/short"), file("alt.dat"), nullptr, nullptr, zvtest::kHangGuardMs));
    warteAufEnde(web_);
    EXPECT_FALSE(web_.FAsync_AsyncResponse.Vollstaendig);
    EXPECT_FALSE(TFileBaseSS::fileexists(file("alt.dat")));
}

TEST_F(DownloadTest, AServiceThatGoesAwayEndsItsDownloadAndCallsNothingLater) {
    // Declared outside the block so that a callback arriving late would still write to a living
    // variable and be noticed.
    bool gerufen = false;
    {
        TWebSS web;
        // Other tests also use `/stall`, so the loop below waits for the count to change, not for
        // it to reach 1.
        const size_t vorher = requestsTo("/stall");
        ASSERT_TRUE(web.Async_DownloadFile(
            server_->url("/stall"), file("gone.dat"), [&](std::int64_t, std::int64_t) { gerufen = true; },
            [&] { gerufen = true; }, zvtest::kHangGuardMs));
        // Let the request reach the server before the service goes.
        const auto bis = std::chrono::steady_clock::now() + zvtest::kHangGuard;
        while (requestsTo("/stall") == vorher && std::chrono::steady_clock::now() < bis) zv::eventwait::waitMs(10);
    }
    // The service is destroyed by now, and nothing above called runPending. Any call still queued
    // would run here and set the flag.
    zv::mainthread::runPending();
    EXPECT_FALSE(gerufen);
    EXPECT_FALSE(TFileBaseSS::fileexists(file("gone.dat")));
}

TEST(DownloadOnline, AConnectionNeedsAnInterfaceOtherThanLoopbackThatIsUp) {
    using I = zv::download::Interface;
    struct Case {
        const char* what;
        // The four flags stand for up, carrier, loopback and address, as the cases show. One
        // interface that is up with carrier and address and is not loopback is enough: the wired
        // case passes although loopback is listed first.
        std::vector<I> interfaces;
        bool online;
    } cases[] = {
        {"none", {}, false},
        {"loopback only", {{true, true, true, true}}, false},
        {"wired", {{true, true, true, true}, {true, true, false, true}}, true},
        {"down", {{false, false, false, true}}, false},
        {"up, no carrier", {{true, false, false, true}}, false},
        {"no address", {{true, true, false, false}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(zv::download::hasConnection(c.interfaces), c.online) << c.what;
}

} // namespace
