/*
 * Runs a small python web server as a child process for download tests and talks to it through
 * files in one folder. The constructor writes the script, makes a certificate if TLS is wanted,
 * starts python3 and waits until the port file names a port. After that url() builds addresses
 * from the port, route() rewrites the routes file that the script reads again on every GET, and
 * requests() reads the log the script appends to. The destructor ends the child and waits for it.
 * A failed start shows as port 0, so callers ask running() before they use an address.
 */
#include "loopback_server.h"

#include "support/hang_guard.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

// Handed to posix_spawnp so that the child inherits this process's environment. POSIX leaves the
// declaration to the program.
extern char** environ;

namespace zvtest {
namespace {

// The port is written under a temporary name and renamed, so the waiting constructor cannot read
// half a number; by then the socket is listening and, with a certificate, wrapped for TLS. A path
// is logged before it is answered, which makes stalled requests visible too. Answers shorter than
// their Content-Length set close_connection, because on a kept-alive HTTP/1.1 connection the
// client would go on waiting for the rest.
const char* kScript = R"PY(
import http.server, os, socket, ssl, sys, threading, time

port_file, log_file, cert, key = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
parent = os.getppid()

def end_with_parent():
    # A test program that ended without stopping it (killed) leaves no server behind.
    while os.getppid() == parent:
        time.sleep(1)
    os._exit(0)

threading.Thread(target=end_with_parent, daemon=True).start()

def pattern(n):
    return bytes((i * 7 + 3) % 256 for i in range(n))

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *args):
        pass
    def head(self, status, length=None, extra=None):
        self.send_response(status)
        if length is not None:
            self.send_header('Content-Length', str(length))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
    def stall(self):
        # Silence far longer than any client waits; logged when it ends, so that a test
        # sees whether a client gave up before.
        time.sleep(600)
        with open(log_file, 'a') as f:
            f.write('ended ' + self.path + '\n')
    def find_route(self, p):
        routes_file = os.path.join(os.path.dirname(log_file), 'routes.json')
        if not os.path.exists(routes_file):
            return None
        import json
        with open(routes_file) as f:
            routes = json.load(f)
        best = None
        for prefix, r in routes.items():
            if p.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
                best = (prefix, r)
        return best[1] if best else None
    def serve_route(self, r):
        body = b''
        if r.get('file'):
            with open(r['file'], 'rb') as f:
                body = f.read()
        extra = {'Location': r['location']} if r.get('location') else None
        length = len(body) + int(r.get('missing', 0))
        if r.get('missing'):
            self.close_connection = True
        self.head(int(r.get('status', 200)), length, extra)
        self.wfile.write(body)
    def do_GET(self):
        with open(log_file, 'a') as f:
            f.write(self.path + '\n')
        p = self.path
        route = self.find_route(p)
        if route is not None:
            self.serve_route(route)
            return
        if p.startswith('/data/'):
            n = int(p.split('/')[2].split('?')[0])
            self.head(200, n)
            self.wfile.write(pattern(n))
        elif p.startswith('/big/'):
            n = int(p.split('/')[2])
            block = pattern(65536)
            self.head(200, n)
            while n > 0:
                self.wfile.write(block[:min(n, len(block))])
                n -= len(block)
        elif p.startswith('/nolength/'):
            self.close_connection = True
            self.head(200, None, {'Connection': 'close'})
            self.wfile.write(pattern(int(p.split('/')[2])))
        elif p == '/missing':
            body = b'<html>not here</html>'
            self.head(404, len(body))
            self.wfile.write(body)
        elif p == '/short':
            self.close_connection = True
            self.head(200, 1000)
            self.wfile.write(pattern(500))
        elif p == '/stall':
            self.head(200, 100)
            self.wfile.write(pattern(10))
            self.wfile.flush()
            self.stall()
        elif p == '/silent':
            self.stall()
        elif p == '/loop':
            self.head(302, 0, {'Location': '/loop'})
        elif p.startswith('/to/'):
            self.head(302, 0, {'Location': p[4:]})
        else:
            self.head(400, 0)

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
if cert:
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
)PY";

// Starts a program with its output thrown away.
pid_t spawn(const std::vector<std::string>& args) {
    // The pointers lead into the strings of args, which therefore must stay unchanged until the
    // spawn call returns. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The p variant looks the program up in PATH, so "python3" and "openssl" need no folder.
    // Failure comes back as an error number in rc, and the caller sees it as -1.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

} // namespace

// Uses the same formula as pattern() in the script; the two must change together or comparisons of
// downloads fail. The bytes start 3, 10, 17; index 36 gives 255 and index 37 gives 262 mod 256 =
// 6.
std::string patternBytes(int n) {
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<char>((i * 7 + 3) % 256);
    return s;
}

bool runProgram(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code, so WIFEXITED is asked first and such an end
    // counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void clearProxyVariables() {
    // Environment names are case-sensitive, so both spellings have to go. The change holds for
    // this process and for the children it spawns afterwards.
    for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy",
                          "no_proxy", "NO_PROXY"})
        unsetenv(v);
}

LoopbackServer::LoopbackServer(const std::filesystem::path& folder, bool https) : dir_(folder), https_(https) {
    std::filesystem::create_directories(dir_);
    // The temporary stream is closed at the end of this statement, so the script is completely
    // written before python3 opens it.
    std::ofstream(dir_ / "server.py") << kScript;
    // Both stay empty for plain HTTP; they are still passed as arguments, and the script skips TLS
    // when the certificate name is empty.
    std::string cert, key;
    if (https) {
        cert = (dir_ / "cert.pem").string();
        key = (dir_ / "key.pem").string();
        // The key is left without a passphrase (-nodes) so that the script can load it unattended.
        // The IP entry in subjectAltName is what TLS clients compare with an address such as
        // 127.0.0.1.
        if (!runProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                         "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}))
            return;
    }
    std::filesystem::path portFile = dir_ / "port";
    // The order must match sys.argv[1] to sys.argv[4] in the script: port file, log file,
    // certificate, key.
    pid_ = spawn({"python3", (dir_ / "server.py").string(), portFile.string(), (dir_ / "requests.log").string(),
                  cert, key});
    if (pid_ < 0) return;
    // Until the server names its port or ends; on a busy machine python3 may take many
    // seconds to start, so the bound is only the guard against a hang.
    const auto bis = std::chrono::steady_clock::now() + kHangGuard;
    // When the time runs out, port_ stays 0 but pid_ is kept, so the destructor still ends the
    // slow child.
    while (port_ == 0 && std::chrono::steady_clock::now() < bis) {
        std::ifstream f(portFile);
        if (!(f >> port_)) port_ = 0;
        if (port_ != 0) break;
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs and its pid once it has ended. The
        // child is then already reaped, and pid_ goes back to -1 so that the destructor does not
        // signal a number the system may have given to another process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

LoopbackServer::~LoopbackServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child, and it has really ended before the caller goes on, for instance
        // to remove the folder.
        waitpid(pid_, &status, 0);
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::route(const std::string& pathPrefix, const Route& r) {
    // A second call with the same prefix replaces the first route. The whole map is written out
    // again, so earlier routes stay in force.
    routes_[pathPrefix] = r;
    auto quote = [](const std::string& v) {
        std::string q = "\"";
        for (char c : v) {
            if (c == '"' || c == '\\') q += '\\';
            q += c;
        }
        return q + "\"";
    };
    std::string json = "{";
    for (const auto& [prefix, route] : routes_) {
        // A length above 1 means that an entry already follows the opening brace, so a comma is
        // due.
        if (json.size() > 1) json += ",";
        json += quote(prefix) + ":{\"status\":" + std::to_string(route.status) + ",\"file\":" + quote(route.file) +
                ",\"location\":" + quote(route.location) + ",\"missing\":" + std::to_string(route.missing) + "}";
    }
    json += "}";
    std::ofstream(dir_ / "routes.json.tmp") << json;
    // The rename swaps the file in one step; a request served at the same moment reads either the
    // old routes or the new ones, not a half-written file.
    std::filesystem::rename(dir_ / "routes.json.tmp", dir_ / "routes.json");
}

// Gives an empty list while the log does not exist yet. The "ended" lines of finished silences are
// in the same file and so appear here as well.
std::vector<std::string> LoopbackServer::requests() const {
    std::vector<std::string> lines;
    std::ifstream f(dir_ / "requests.log");
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
}

} // namespace zvtest
