/*
 * Overrides environment variables for a scope by saving the old value and putting it back, so
 * overlapping overrides must end in reverse order.
 */
#include "tests/testkit/environment.h"

#include <cstdlib>

namespace testkit {

namespace {

void Assign(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before Assign, which may invalidate getenv's pointer; a previously unset variable
    // leaves previous_ empty and is unset again.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    Assign(name_, value);
}

ScopedEnv::~ScopedEnv() {
    Assign(name_, previous_);
}

// Members make the folders first and restore the variables before removing them.
TempDataFolders::TempDataFolders()
    : appEnv_("TILEWAYS_APP_DATA", app_.Path().string()),
      userEnv_("TILEWAYS_USER_DATA", user_.Path().string()) {}

}  // namespace testkit
