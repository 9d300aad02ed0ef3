// tileways generate [--seed N] [--grass|--no-grass] [--shuffled] [-o FILE]: a new random level
// document, as the random-level scene makes one; the same seed gives the same bytes.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_document.h"
#include "catalogue/level_generator.h"
#include "engine/text_file.h"
#include "scenes/random_level_scene.h"

namespace {

struct GenerateRequest {
    std::uint64_t seed = 0;
    bool grass = true;
    bool shuffled = false;
    std::string out;
};

std::string Generate(const GenerateRequest& request) {
    // This one generator feeds all the draws of GenerateLevel, which is what ties the level to the
    // seed.
    engine::Random random(request.seed);
    LevelGenerator generator;
    // A static member, shared by every LevelGenerator, so it is assigned on each call and before
    // the level is generated.
    LevelGenerator::addNonWalkable = request.grass;
    generator.GenerateLevel(random);
    PuzzleLevel level = generator.levelData;
    if (request.shuffled) {
        try {
            // Shuffling starts again from the same seed, so the seed and the two flags describe
            // the whole result.
            level = ShuffleLevel(level, request.seed);
        } catch (const std::runtime_error& error) {
            FailCommand(std::string("the generated level cannot be shuffled: ") + error.what(), 1);
        }
    }
    return WriteLevelDocument(level);
}

void Run(GenerateRequest& request, const CLI::App& command) {
    // Without a seed every run makes another level; the seed is told, so it can be made again.
    if (!command.count("--seed")) request.seed = std::random_device{}();
    const std::string text = Generate(request);
    if (request.out.empty()) {
        std::cout << text << '\n';
        return;
    }
    std::string problem;
    try {
        // The added newline matches the one sent to standard output, so both ways give the same
        // bytes.
        engine::WriteText(request.out, text + '\n');
        std::cout << Printable(request.out) << ": random level, seed " << request.seed
                  << (request.shuffled ? ", shuffled" : "") << '\n';
        return;
    } catch (const std::filesystem::filesystem_error& error) {
        // filesystem_error must be caught before its base std::exception. Its code gives the bare
        // reason, without the path that the message below already names.
        problem = error.code().message();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    FailCommand(Printable(request.out) + ": cannot write: " + problem);
}

void AddGenerateCommand(CLI::App& app) {
    // CLI11 keeps references to these fields and fills them during parsing, after this function
    // has returned, so they need static lifetime.
    static GenerateRequest request;
    CLI::App* generate = app.add_subcommand(
        "generate", "Make a random level document, as the random-level scene does");
    generate->add_option("--seed", request.seed, "Seed of the draws (default: a new one)");
    // The `!` makes --no-grass store false in the same field that --grass sets to true.
    generate->add_flag("--grass,!--no-grass", request.grass,
                       "Scatter movable grass tiles over half of the free cells (default)");
    generate->add_flag("--shuffled", request.shuffled,
                       "Store a scrambled start, as the game's automatic shuffle makes it");
    generate->add_option("-o,--output", request.out, "Write here instead of to standard output");
    generate->callback([generate] { Run(request, *generate); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("generate", AddGenerateCommand);

}  // namespace
