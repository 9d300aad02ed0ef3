#pragma once
// Command groups of the tileways tool. Each group lives in its own file and registers itself:
//
//     namespace { [[maybe_unused]] const bool registered = RegisterCommandGroup("my",
//     AddMyCommands); }
//
// A command that fails prints its own message through FailCommand, which ends the program with
// the given exit code.

#include <string_view>

#include <CLI/CLI.hpp>

using CommandGroupSetup = void (*)(CLI::App& app);

// Groups are added in the order of their names, so the help text is stable.
bool RegisterCommandGroup(std::string_view name, CommandGroupSetup setup);
void AddCommandGroups(CLI::App& app);

// Exit codes: 1 for wrong usage (CLI11's own errors), 2 for input that cannot be used.
inline constexpr int kExitUsage = 1;
inline constexpr int kExitBadInput = 2;

// Prints "tileways: <message>" as one line to stderr, control characters escaped (Printable),
// and ends the command with `exitCode`.
[[noreturn]] void FailCommand(std::string_view message, int exitCode = kExitBadInput);
