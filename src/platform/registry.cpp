/*
 * Keeps registry-like keys with integer or text values in one text file per hive. No data is
 * cached: each call that reads or changes a key loads the whole file and finds key and value
 * ignoring case, and a change writes the whole file back through save. Text is Windows-1252 in
 * memory and UTF-8 on disk, and escaping line breaks keeps each key and value on one line.
 */
#include "platform/registry.h"

#include "platform/atomicfile.h"

#include "platform/cp1252.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace zv::registry {
namespace {

// Empty means the default folder is used, which is why resetFolders just clears them.
std::string gUser, gMachine;

std::string defaultUserFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/rezarivo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/rezarivo";
    return ".rezarivo";
}

// Key -> (value name -> value); names are kept as first written, looked up case-free.
struct KeyData {
    std::string name;
    std::vector<std::pair<std::string, Value>> values;
};
using Hivedata = std::vector<KeyData>;

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        // The backslash must be doubled too: otherwise the text C:\new would read back with a line
        // break in place of its \n.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            // Any other escaped character stands for itself, which turns a doubled backslash into
            // one; a lone backslash at the end of the text is kept.
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// File format: "[key]" lines, then "name<TAB>S<TAB>text" or "name<TAB>I<TAB>number".
Hivedata load(Hive hive) {
    Hivedata data;
    std::ifstream in(fileOf(hive), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Accepts CRLF line ends; a carriage return belonging to a value is written as \r and so
        // is not lost.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = cp1252::fromUtf8(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            data.push_back({unescape(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        if (data.empty()) continue;
        auto t1 = line.find('\t');
        // For an integer named Size, t1 is 4, the type letter is at 5, the second tab at 6 and the
        // value starts at 7. An empty text passes this test; lines of another shape are skipped.
        if (t1 == std::string::npos || t1 + 2 >= line.size() || line[t1 + 2] != '\t') continue;
        Value v;
        v.isInt = line[t1 + 1] == 'I';
        std::string rest = unescape(line.substr(t1 + 3));
        // Text that does not start with a number reads as 0.
        if (v.isInt) v.number = static_cast<std::int32_t>(std::strtol(rest.c_str(), nullptr, 10));
        else v.text = rest;
        data.back().values.emplace_back(unescape(line.substr(0, t1)), v);
    }
    return data;
}

bool save(Hive hive, const Hivedata& data) {
    std::ostringstream out;
    for (const auto& k : data) {
        std::string head = "[";
        head.append(escape(k.name)).append("]");
        out << cp1252::toUtf8(head) << '\n';
        for (const auto& [name, v] : k.values) {
            std::string line = escape(name) + "\t" + (v.isInt ? "I" : "S") + "\t" +
                               (v.isInt ? std::to_string(v.number) : escape(v.text));
            out << cp1252::toUtf8(line) << '\n';
        }
    }
    const fs::path file(fileOf(hive));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Replaced whole: a crash or a full disk never leaves half a file.
    return files::replaceFile(file, out.str());
}

// The pointer leads into data and is valid only until a key is added, so write takes a new one
// after its push_back.
KeyData* findKey(Hivedata& data, std::string_view key) {
    for (auto& k : data)
        if (cp1252::equalsNoCase(k.name, key)) return &k;
    return nullptr;
}

} // namespace

void setFolders(const std::string& user, const std::string& machine) {
    gUser = user;
    gMachine = machine;
}

void resetFolders() {
    gUser.clear();
    gMachine.clear();
}

std::string fileOf(Hive hive) {
    if (hive == Hive::CurrentUser) return (gUser.empty() ? defaultUserFolder() : gUser) + "/registry.txt";
    return (gMachine.empty() ? std::string("/etc/xdg/rezarivo") : gMachine) + "/registry.txt";
}

bool keyExists(Hive hive, std::string_view key) {
    // A missing file loads as empty data, so the key is simply absent.
    Hivedata data = load(hive);
    return findKey(data, key) != nullptr;
}

std::optional<Value> read(Hive hive, std::string_view key, std::string_view name) {
    Hivedata data = load(hive);
    KeyData* k = findKey(data, key);
    if (!k) return std::nullopt;
    for (auto& [n, v] : k->values)
        if (cp1252::equalsNoCase(n, name)) return v;
    return std::nullopt;
}

bool write(Hive hive, std::string_view key, std::string_view name, const Value& value) {
    Hivedata data = load(hive);
    KeyData* k = findKey(data, key);
    if (!k) {
        data.push_back({std::string(key), {}});
        k = &data.back();
    }
    for (auto& [n, v] : k->values) {
        if (cp1252::equalsNoCase(n, name)) {
            // Only the value changes, and with it possibly the type; the name keeps its first
            // spelling.
            v = value;
            return save(hive, data);
        }
    }
    k->values.emplace_back(std::string(name), value);
    return save(hive, data);
}

bool createKey(Hive hive, std::string_view key) {
    Hivedata data = load(hive);
    if (!findKey(data, key)) data.push_back({std::string(key), {}});
    // Saved even when the key was there already, so the answer tells whether the file could be
    // written.
    return save(hive, data);
}

} // namespace zv::registry
