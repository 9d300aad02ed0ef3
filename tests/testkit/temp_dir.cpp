#include "tests/testkit/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace testkit {

TempDir::TempDir() {
    std::string pattern = "/tmp/tileways-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::system_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
}

// Tests may leave read-only folders behind; open them up so the removal can finish.
TempDir::~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    auto openUp = [&ignored](const fs::path& folder) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    };
    openUp(path_);
    // Each folder is opened up when visited, before the iterator goes into it.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) openUp(it->path());
    }
    fs::remove_all(path_, ignored);
}

}  // namespace testkit
