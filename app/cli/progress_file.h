#pragma once
// Reading the progress file for the tools, without writing it: a file that cannot be used
// fails the command and stays as it is.

#include <optional>
#include <string>

#include "catalogue/progress.h"

// None when no progress is stored yet; fails the command for a file that cannot be read or
// is no progress file.
std::optional<Progress> ReadProgressFile(const std::string& file);
