#pragma once
// What every command does with its file arguments, so that they all read input the same way:
// whole and bounded, local files as local files, and one clear line on failure.
//
// An argument that starts with http:// or https:// is fetched; "-" is standard input where a
// command allows it; anything else is a file on this machine, read only when it is a regular
// file (a name holding "://" included: it is never sent anywhere).

#include <cstdint>
#include <string>
#include <string_view>

#include "board/level_document.h"

// Control characters (and DEL and the C1 range) as escapes such as \x1b or \n, so a message
// that quotes input stays one line and cannot steer the terminal.
std::string Printable(std::string_view text);

// True for the arguments that are fetched rather than read from disk.
bool IsWebArgument(std::string_view argument);

// The text named by `argument`, at most `limit` bytes. Standard input only with `allowStdin`.
// Otherwise fails the command with "ARGUMENT: cannot read: REASON".
std::string ReadInputText(const std::string& argument, std::uintmax_t limit,
                          bool allowStdin = false);

// The level document in `text`; otherwise fails the command with "FILE: invalid level
// document: ...". `notes` receives what the reader dropped (repeated cells).
PuzzleLevel ParseInputLevel(const std::string& path, const std::string& text,
                            std::vector<std::string>* notes = nullptr);

// Fails the command with "FILE: the level cannot be played: <the game's message>" unless the
// game's own load (every layer's checks, as in play) takes the document.
void RequirePlayableLevel(const std::string& path, const std::string& text);
