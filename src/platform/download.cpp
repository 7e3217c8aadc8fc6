/*
 * Runs blocking HTTP transfers on libcurl in two forms, and tests whether the machine has a usable
 * network interface. Both forms check the address, initialise libcurl once, apply the same options
 * and then wait in curl_easy_perform while callbacks do the work. One form streams the body into a
 * replacement file and sorts the ending into an outcome; the other passes each block to the caller
 * and leaves the status to it. The callbacks share a stack object with the waiting function, and
 * it carries the reason for a stop back out. The CA file path is the one setting common to all
 * transfers.
 */
#include "platform/download.h"

#include "platform/atomicfile.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <mutex>

namespace zv::download {
namespace {

// Read each time a handle is configured, so a change reaches later transfers but not one already
// running.
std::string gCaFile;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// State shared between fetch and its callbacks. libcurl reports only that a callback stopped the
// transfer; the flags here keep why, so that fetch can choose the outcome.
struct Transfer {
    const Request* request = nullptr;
    CURL* curl = nullptr;
    zv::files::ReplacementFile* file = nullptr;
    std::int64_t received = 0;
    bool started = false;
    bool statusRefused = false;
    bool writeFailed = false;
    bool stalled = false;
    // No real byte count is -1, so the first progress call always counts as a change and starts
    // the idle clock.
    std::int64_t lastSeen = -1;
    Clock::time_point lastChange = Clock::now();
};

void letEventsRun() {
    auto* app = QCoreApplication::instance();
    // Events are handled only on the application object's own thread; a fetch on a worker thread
    // skips this. Handlers run in the middle of the transfer, so they must not destroy what the
    // running request refers to.
    if (app && app->thread() == QThread::currentThread() && !QCoreApplication::closingDown())
        QCoreApplication::processEvents();
}

bool statusOk(long status) { return status >= 200 && status <= 299; }

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The status is judged at the first body block, before any byte is written. An answer without
    // a body may never come here, which is why fetch checks the status again.
    if (!t->started) {
        t->started = true;
        long status = 0;
        curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
        if (!statusOk(status)) {
            // An error page is no download: stop before anything is stored.
            t->statusRefused = true;
            return 0;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (t->request->onStart) t->request->onStart(static_cast<std::int64_t>(length));
    }
    // libcurl may deliver an empty block for an empty body; it is not written and is no write
    // failure.
    if (bytes > 0 && !t->file->write(data, bytes)) {
        t->writeFailed = true;
        // Any return value other than the block's size makes libcurl end the transfer with an
        // error.
        return 0;
    }
    t->received += static_cast<std::int64_t>(bytes);
    if (t->request->onBlock) t->request->onBlock(t->received);
    letEventsRun();
    return bytes;
}

// Ends a transfer on which no byte arrived for the time-out (a silent server).
int onProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    auto now = Clock::now();
    if (dlnow != t->lastSeen) {
        t->lastSeen = dlnow;
        t->lastChange = now;
        return 0;
    }
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastChange).count();
    // With a limit of 60000, an idle time of exactly 60000 ms goes on and 60001 ends the transfer.
    // The non-zero return makes libcurl abort.
    if (idle > t->request->timeoutMs) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The rules every transfer shares: http and https only, no step down from https to
// http on a redirect, certificates and host names checked.
void configure(CURL* curl, const std::string& url, int connectTimeoutMs, const std::string& userAgent) {
    bool https = lowerAscii(url.substr(0, 8)) == "https://";
    long timeout = connectTimeoutMs > 0 ? connectTimeoutMs : 60000;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The scheme of the first address picks the set: a start on https leaves only https for
    // redirects.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file set, the option stays untouched and libcurl uses its default store.
    if (!gCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, gCaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

// Counterpart of Transfer for get; the response is filled in by the callbacks while the transfer
// runs.
struct GetTransfer {
    const GetRequest* request = nullptr;
    CURL* curl = nullptr;
    Response response;
    bool stalled = false;
    std::int64_t lastSeen = -1;
    Clock::time_point lastChange = Clock::now();
};

// Status lines come one per answer (redirects included); the last one counts.
size_t onGetHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<GetTransfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.size() > 5 && line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        t->response.statusText.clear();
        // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the text is "Not Found". A
        // line without a second space leaves the text empty.
        const size_t a = line.find(' ');
        const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        if (b != std::string_view::npos) t->response.statusText = std::string(line.substr(b + 1));
    }
    return bytes;
}

size_t onGetData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<GetTransfer*>(user);
    const size_t bytes = size * count;
    // Asked at the first block, and again at later ones while the length is unknown.
    if (t->response.contentLength < 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        t->response.contentLength = static_cast<std::int64_t>(length);
    }
    // Counted before the hook is called, so the total includes the block being handed over, even
    // one the hook then refuses.
    t->response.received += static_cast<std::int64_t>(bytes);
    if (t->request->onData &&
        !t->request->onData(std::string_view(data, bytes), t->response.contentLength, t->response.received)) {
        t->response.stopped = true;
        return 0;
    }
    return bytes;
}

int onGetProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<GetTransfer*>(user);
    // Asked on every progress call, before the idle test, so a cancel also works while bytes are
    // arriving.
    if (t->request->cancelled && t->request->cancelled()) {
        t->response.stopped = true;
        return 1;
    }
    auto now = Clock::now();
    if (dlnow != t->lastSeen) {
        t->lastSeen = dlnow;
        t->lastChange = now;
        return 0;
    }
    const int limit = t->request->responseTimeoutMs > 0 ? t->request->responseTimeoutMs : 60000;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastChange).count() > limit) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

} // namespace

Response get(const GetRequest& request) {
    GetTransfer t;
    t.request = &request;
    if (!isFetchableUrl(request.url)) return t.response;
    initCurlOnce();
    t.curl = curl_easy_init();
    if (!t.curl) return t.response;
    configure(t.curl, request.url, request.connectTimeoutMs, request.userAgent);
    curl_easy_setopt(t.curl, CURLOPT_HEADERFUNCTION, &onGetHeader);
    curl_easy_setopt(t.curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &onGetData);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFOFUNCTION, &onGetProgress);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(t.curl);
    // Must be read before the handle is cleaned up. A transfer stopped halfway can thus have
    // status 200 and still not count as answered.
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.response.status);
    curl_easy_cleanup(t.curl);
    t.response.answered = code == CURLE_OK && t.response.status > 0;
    return t.response;
}

// All four conditions must hold on the same entry; an empty list means no connection.
bool hasConnection(const std::vector<Interface>& interfaces) {
    for (const auto& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress) return true;
    return false;
}

bool isOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    std::vector<Interface> interfaces;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        Interface i;
        i.up = (a->ifa_flags & IFF_UP) != 0;
        i.running = (a->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // The system lists one entry per address, so an interface can appear several times, and an
        // entry may have no address at all. Other address families do not count.
        i.hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        interfaces.push_back(i);
    }
    freeifaddrs(list);
    return hasConnection(interfaces);
}

void setTrustedCaFile(const std::string& pathUtf8) { gCaFile = pathUtf8; }

bool isFetchableUrl(const std::string& url) {
    if (!shell::isSafeUrl(url)) return false;
    std::string l = lowerAscii(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

Result fetch(const Request& request) {
    Result result;
    std::error_code ec;
    std::filesystem::path folder = request.target.parent_path();
    // A bare name such as "a.txt" has an empty parent, meaning the current folder.
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec) || request.target.filename().empty()) {
        result.outcome = Outcome::NoFolder;
        // ENOTDIR covers a parent that is no folder and also a target without a file name, such as
        // "dir/".
        result.error = std::filesystem::exists(folder, ec) ? ENOTDIR : ENOENT;
        return result;
    }
    // Whatever happens below, the target name holds no old or partial answer afterwards
    // unless this download succeeds (a caller may take any file it finds there).
    std::filesystem::remove(request.target, ec);
    if (!isFetchableUrl(request.url)) {
        result.outcome = Outcome::Refused;
        return result;
    }
    // The bytes go into a new file beside the target, which takes the target's name only
    // when complete and on the disk (removed again otherwise).
    zv::files::ReplacementFile file(request.target);
    initCurlOnce();

    Transfer t;
    t.request = &request;
    t.file = &file;
    if (!file.create()) {
        // Taken at once, before another call can change errno.
        result.error = errno;
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    t.curl = curl_easy_init();
    if (!t.curl) return result;
    configure(t.curl, request.url, request.timeoutMs, request.userAgent);
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &onWrite);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(t.curl);
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_easy_cleanup(t.curl);
    // Finished before the outcome is chosen, because a failure here turns a complete transfer into
    // WriteFailed.
    const bool closed = file.finish();
    result.received = t.received;

    // The order matters: refusing a status or failing a write also makes libcurl report an error,
    // so these causes are tested before the general ones. A time-out after the first block gives
    // Broken, one before it OpenFailed.
    if (t.statusRefused || (code == CURLE_OK && !statusOk(result.httpStatus)))
        result.outcome = Outcome::HttpStatus;
    else if (t.writeFailed || (code == CURLE_OK && !closed))
        result.outcome = Outcome::WriteFailed;
    else if (code == CURLE_OK)
        result.outcome = Outcome::Ok;
    else if (!t.started && !t.stalled && code != CURLE_PARTIAL_FILE && code != CURLE_RECV_ERROR)
        result.outcome = Outcome::OpenFailed;
    else
        result.outcome = t.started ? Outcome::Broken : Outcome::OpenFailed;

    // Only a successful transfer reaches the target name, and a failed commit takes the success
    // back.
    if (result.ok() && !file.commit()) result.outcome = Outcome::WriteFailed;
    return result;
}

} // namespace zv::download
