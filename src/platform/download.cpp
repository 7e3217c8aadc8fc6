#include "platform/download.h"

#include "platform/shell.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace zv::download {
namespace {

std::string gCaFile;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

struct Transfer {
    const Request* request = nullptr;
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    std::int64_t received = 0;
    bool started = false;
    bool statusRefused = false;
    bool writeFailed = false;
    bool stalled = false;
    std::int64_t lastSeen = -1;
    Clock::time_point lastChange = Clock::now();
};

void letEventsRun() {
    auto* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread() && !QCoreApplication::closingDown())
        QCoreApplication::processEvents();
}

bool statusOk(long status) { return status >= 200 && status <= 299; }

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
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
    if (bytes > 0 && std::fwrite(data, 1, bytes, t->file) != bytes) {
        t->writeFailed = true;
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

} // namespace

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
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec) || request.target.filename().empty()) {
        result.outcome = Outcome::NoFolder;
        return result;
    }
    // Whatever happens below, the target name holds no old or partial answer afterwards
    // unless this download succeeds (a caller may take any file it finds there).
    std::filesystem::remove(request.target, ec);
    if (!isFetchableUrl(request.url)) {
        result.outcome = Outcome::Refused;
        return result;
    }
    std::filesystem::path part = folder / ("." + request.target.filename().string() + ".download");
    initCurlOnce();

    Transfer t;
    t.request = &request;
    t.file = std::fopen(part.c_str(), "wb");
    if (!t.file) {
        result.outcome = Outcome::WriteFailed;
        return result;
    }
    t.curl = curl_easy_init();
    if (!t.curl) {
        std::fclose(t.file);
        std::filesystem::remove(part, ec);
        return result;
    }
    bool https = lowerAscii(request.url.substr(0, 8)) == "https://";
    long timeout = request.timeoutMs > 0 ? request.timeoutMs : 60000;
    curl_easy_setopt(t.curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(t.curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(t.curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!gCaFile.empty()) curl_easy_setopt(t.curl, CURLOPT_CAINFO, gCaFile.c_str());
    curl_easy_setopt(t.curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &onWrite);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(t.curl);
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_easy_cleanup(t.curl);
    bool closed = std::fclose(t.file) == 0;
    result.received = t.received;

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

    if (result.ok()) {
        std::filesystem::rename(part, request.target, ec);
        if (ec) result.outcome = Outcome::WriteFailed;
    }
    if (!result.ok()) std::filesystem::remove(part, ec);
    return result;
}

} // namespace zv::download
