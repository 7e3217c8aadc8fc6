// A small web server for download tests: python3 on a free port of 127.0.0.1, plain
// or with a self-signed certificate for 127.0.0.1 made by openssl at test time. It
// logs every requested path, is stopped by its process id when the object goes and ends
// by itself when the process that started it has ended.
//
// Paths it answers:
//   /data/<n>[...]     200, Content-Length n, bytes (i * 7 + 3) mod 256
//   /big/<n>          the same, sent in blocks of 64 KiB (for large sizes)
//   /nolength/<n>      200 without Content-Length, n bytes as above, then closes
//   /missing           404 with a short error page
//   /short             Content-Length 1000, 500 bytes, then closes
//   /stall             Content-Length 100, 10 bytes, then silence
//   /silent            no answer at all
// The silences last ten minutes; then "ended <path>" is logged and the request ends.
//   /loop              302 to itself
//   /to/<address>      302 to the address
// Routes set by route() come first: the longest path prefix that matches a requested
// path (query included) answers with its status, the bytes of its file, a Location and
// a Content-Length that announces `missing` bytes more than are sent.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zvtest {

class LoopbackServer {
public:
    LoopbackServer(const std::filesystem::path& folder, bool https);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return port_ > 0; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server).
    std::string url(const std::string& path) const;
    struct Route {
        int status = 200;
        std::string file;      // file-system path of the body; empty: no body
        std::string location;  // Location header, for redirects
        int missing = 0;       // bytes announced but never sent
    };
    void route(const std::string& pathPrefix, const Route& r);
    // Paths requested so far, in order.
    std::vector<std::string> requests() const;
    // PEM file of the server's certificate (TLS server only).
    std::string certificate() const { return (dir_ / "cert.pem").string(); }

private:
    std::filesystem::path dir_;
    bool https_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::map<std::string, Route> routes_;
};

// The bytes /data/<n> answers.
std::string patternBytes(int n);
// A program run with its arguments (no shell); true when it exited with 0.
bool runProgram(const std::vector<std::string>& args);
// Clears the proxy variables so that requests to 127.0.0.1 go straight to the server.
void clearProxyVariables();

} // namespace zvtest
