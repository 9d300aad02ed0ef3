// tileways solve LEVEL [--budget SECONDS] [--hint]: the shortest solution of a level from its
// start, as a replay script whose last line tells its par (the moves it takes, as the game
// counts them); with --hint only its first action. A level that cannot be won says
// "unsolvable", one the budget does not settle "unknown"; both exit with status 1.

#include <cmath>
#include <iostream>
#include <string>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_document.h"
#include "scenes/level_solving.h"
#include "solver/solution_script.h"

namespace {

constexpr double kMaxBudget = 3600;

struct SolveRequest {
    std::string level;
    double budget = 10;
    bool hint = false;
};

void Run(const SolveRequest& request) {
    const PuzzleLevel level =
        ParseInputLevel(request.level, ReadInputText(request.level, kMaxDocumentBytes));
    BoardState board = [&] {
        try {
            return StartedBoard(level);
        } catch (const LevelDocumentError& error) {
            FailCommand(Printable(request.level) + ": the level cannot be played: " + error.what());
        }
    }();
    SolverBudget budget;
    budget.seconds = request.budget;
    const SolverResult result = Solve(board, budget);
    if (result.outcome != SolverResult::Outcome::Solved) {
        std::cout << OutcomeName(result.outcome) << std::endl;
        throw CLI::RuntimeError(1);
    }
    std::vector<std::string> script = SolutionScript(board, result.moves);
    if (request.hint) {
        // The first step alone: one cell of the first drag.
        if (!result.moves.empty()) std::cout << SolutionScript(board, {result.moves[0]})[0] << '\n';
        return;
    }
    for (const std::string& line : script) std::cout << line << '\n';
    std::cout << "# par " << result.par << '\n';
}

void AddSolveCommand(CLI::App& app) {
    static SolveRequest request;
    CLI::App* solve = app.add_subcommand(
        "solve", "Find the shortest solution of a level and print it as a replay script");
    solve->add_option("LEVEL", request.level, "Level file")->required();
    solve->add_option("--budget", request.budget, "Seconds the search may take (default 10)")
        ->check(CLI::Range(0.001, kMaxBudget));
    solve->add_flag("--hint", request.hint, "Print only the next action");
    solve->callback([] { Run(request); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("solve", AddSolveCommand);

}  // namespace
