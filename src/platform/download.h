// Download of one web address into a local file over libcurl.
//
// Only http and https are fetched, also after redirects, and a redirect never leads
// from https to http. Certificates and host names are always checked against the
// system's CA store (or the CA file of setTrustedCaFile). The answer of the server
// counts only with a final status of 200-299; a transfer that breaks off (read error,
// fewer bytes than announced) is a failure. The bytes are written into a new file beside
// the target (zv::files::ReplacementFile) and put under the target name only when
// complete and flushed to the disk; after any failure no file exists under that name.
//
// Time-out: the connection must be made within it, and the transfer fails when no byte
// arrives for that long. The progress hook is called after every received block and
// the program's events are handled once there, so windows repaint during the transfer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::download {

enum class Outcome {
    Ok,
    Refused,       // not an http or https address, or control characters in it
    NoFolder,      // the target's folder does not exist
    OpenFailed,    // no connection, unknown host, TLS failure, redirect loop, time-out
    HttpStatus,    // final status outside 200-299
    Broken,        // read error or fewer bytes than Content-Length
    WriteFailed,   // the file could not be written
};

struct Request {
    std::string url;                   // the address as given (UTF-8 / ASCII)
    std::filesystem::path target;      // file-system path of the file to write
    int timeoutMs = 60000;
    std::string userAgent = "rezarivo";
    // Called once when the answer's headers are in: the announced length (-1: none).
    std::function<void(std::int64_t contentLength)> onStart;
    // Called after every block written with the running total.
    std::function<void(std::int64_t received)> onBlock;
};

struct Result {
    Outcome outcome = Outcome::OpenFailed;
    long httpStatus = 0;
    std::int64_t received = 0;
    // NoFolder or WriteFailed: why the file could not be made (errno).
    int error = 0;
    bool ok() const { return outcome == Outcome::Ok; }
};

Result fetch(const Request& request);

// One GET whose answer is handed over whatever its status, for callers that judge the
// status themselves. The address, redirect and certificate rules are those of fetch.
struct GetRequest {
    std::string url;
    int connectTimeoutMs = 60000;  // 0 or less: 60000
    int responseTimeoutMs = 60000; // no byte for that long ends the transfer
    std::string userAgent = "rezarivo";
    // Every block of the body with the announced length (-1: none) and the running
    // total; false stops the transfer.
    std::function<bool(std::string_view block, std::int64_t contentLength, std::int64_t received)> onData;
    // Asked about once a second while nothing arrives; true stops the transfer.
    std::function<bool()> cancelled;
};

struct Response {
    bool answered = false;   // a final status line arrived and the body was read in full
    long status = 0;
    std::string statusText;  // the reason phrase of the final status line ("OK")
    std::int64_t contentLength = -1;
    std::int64_t received = 0;
    bool stopped = false;    // onData or cancelled stopped it
};

Response get(const GetRequest& request);

// A network interface as the connection test sees it.
struct Interface {
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};
// True when an interface other than loopback is up, running and has an address.
bool hasConnection(const std::vector<Interface>& interfaces);
// hasConnection over the machine's interfaces.
bool isOnline();

// A CA file (PEM, UTF-8 path) used in place of the system's CA store; empty restores the
// system store. A setting of this layer: no outside input reaches it.
void setTrustedCaFile(const std::string& pathUtf8);

// True for an absolute http or https address with a host and no control characters.
bool isFetchableUrl(const std::string& url);

} // namespace zv::download
