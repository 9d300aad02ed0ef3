/*
 * Collects setup functions by name in a sorted map while static initialisers run, then applies
 * each one to the CLI11 app. It also holds the exit by exception that a failing command takes.
 */
#include "app/cli/command_groups.h"

#include "app/cli/input_files.h"

#include <iostream>
#include <map>
#include <string>

namespace {

// Filled during static initialisation, so it must exist before the first registration.
std::map<std::string, CommandGroupSetup>& Registry() {
    static std::map<std::string, CommandGroupSetup> setups;
    return setups;
}

}  // namespace

bool RegisterCommandGroup(std::string_view name, CommandGroupSetup setup) {
    // emplace keeps the first entry, so a second registration under the same name has no effect.
    Registry().emplace(std::string(name), setup);
    return true;
}

void AddCommandGroups(CLI::App& app) {
    for (const auto& [name, setup] : Registry()) setup(app);
}

void FailCommand(std::string_view message, int exitCode) {
    std::cerr << "tileways: " << Printable(message) << '\n';
    throw CLI::RuntimeError(exitCode);
}
