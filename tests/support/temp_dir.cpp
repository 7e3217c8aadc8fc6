/*
 * Makes a uniquely named folder on construction, reads and writes raw bytes in it, and undoes
 * everything on destruction.
 */
#include "support/temp_dir.h"

#include "platform/paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace zvtest {

TempDir::TempDir(bool makeCurrent) : current_(makeCurrent) {
    std::string tmpl = (fs::temp_directory_path() / "zvtest-XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, so it needs a writable buffer.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (current_) {
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Leaves the folder before deleting it; the error code keeps the destructor from throwing.
    if (current_) fs::current_path(previous_, ec);
    // Without the owner's rights on the folder, remove_all could not empty it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return zv::paths::fromFs(path_) + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream f(zv::paths::toFs(file(name)), std::ios::binary | std::ios::trunc);
    f << bytes;
    return file(name);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream f(zv::paths::toFs(file(name)), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace zvtest
