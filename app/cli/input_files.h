#pragma once
// Reading the files named on the command line: whole, bounded, with one clear line on failure.

#include <cstdint>
#include <string>

#include "board/level_document.h"

// Control characters of a name as '?', so an error message stays one line.
std::string Printable(std::string text);

// The whole text of a regular file of at most `limit` bytes; otherwise fails the command with
// "FILE: cannot read: ...".
std::string ReadInputFile(const std::string& path, std::uintmax_t limit);

// The level document in `text`; otherwise fails the command with "FILE: invalid level document".
PuzzleLevel ParseInputLevel(const std::string& path, const std::string& text);
