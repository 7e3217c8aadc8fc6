// A small registry of our own in place of the Windows registry: two text files, one for
// the current user (under the user's configuration folder) and one machine-wide.
// Keys ("Software\...\6") and value names compare without regard to case, as in Windows.
// Values are Windows-1252 texts or integers; the files are UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zv::registry {

enum class Hive { CurrentUser, LocalMachine };

// Folders of the two files. Defaults: $XDG_CONFIG_HOME/rezarivo (else ~/.config/rezarivo)
// and /etc/xdg/rezarivo. Tests point them at temporary folders.
void setFolders(const std::string& userFolderUtf8, const std::string& machineFolderUtf8);
void resetFolders();
std::string fileOf(Hive hive); // UTF-8 path of a hive's file

struct Value {
    bool isInt = false;
    std::string text;
    std::int32_t number = 0;
};

// Whether the key exists in the hive.
bool keyExists(Hive hive, std::string_view key);
// A value of a key; nullopt when key or value is missing.
std::optional<Value> read(Hive hive, std::string_view key, std::string_view name);
// Writes a value, creating the key; false when the hive's file cannot be written.
bool write(Hive hive, std::string_view key, std::string_view name, const Value& value);
// Creates an empty key; false when the file cannot be written.
bool createKey(Hive hive, std::string_view key);

} // namespace zv::registry
