// The tileways command-line tool; its commands come from the command groups beside this file.

#include <algorithm>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/cli/command_groups.h"
#include "app/cli/termination.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    InstallTerminationHandlers();
    CLI::App app{"Tileways: inspect and convert levels, and more."};
    app.require_subcommand(1);
    // A command reports its own failure in one line; the game's log is for looking closer. It
    // is switched before parsing, as commands run while they are parsed.
    bool log = false;
    app.add_flag("--log", log, "Also print the game's log on standard error");
    log = std::find(argv + 1, argv + argc, std::string_view("--log")) != argv + argc;
    engine::Log::SetConsole(log);
    AddCommandGroups(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::RuntimeError& failed) {
        return failed.get_exit_code();
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : kExitUsage;
    }
    return 0;
}
