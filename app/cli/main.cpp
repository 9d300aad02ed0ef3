// The tileways command-line tool; its commands come from the command groups beside this file.

#include <CLI/CLI.hpp>

#include "app/cli/command_groups.h"

int main(int argc, char** argv) {
    CLI::App app{"Tileways: inspect and convert levels, and more."};
    app.require_subcommand(1);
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
