// tileways level info FILE: a JSON summary of a level document.
// tileways level convert FILE --grid WxH [-o OUT]: the document rewritten for another grid.

#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <system_error>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_document.h"
#include "board/level_grid_conversion.h"
#include "board/level_summary.h"
#include "engine/text_file.h"

namespace {

PuzzleLevel ReadLevel(const std::string& location, const std::string& text,
                      std::vector<std::string>* notes) {
    // Parsing comes first, so a malformed document is reported as invalid and only a well-formed
    // one is tried with the game's own load.
    PuzzleLevel level = ParseInputLevel(location, text, notes);
    RequirePlayableLevel(location, text);
    return level;
}

std::string JsonText(const nlohmann::ordered_json& json, int indent = -1) {
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw,
    // for example on a file name with odd bytes.
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PrintInfo(const std::string& location) {
    std::vector<std::string> notes;
    PuzzleLevel level = ReadLevel(location, ReadInputText(location, kMaxDocumentBytes), &notes);
    // An ordered object keeps insertion order, so "file" is printed ahead of the summary's keys.
    nlohmann::ordered_json summary = {{"file", location}};
    summary.update(SummarizeLevel(level));
    // push_back turns the null of a new key into an array, so without notes this adds no
    // "warnings" key.
    for (const std::string& note : notes) summary["warnings"].push_back(note);
    std::cout << JsonText(summary, 2) << '\n';
}

// At most nine digits a side: 999999999 still fits an int, so std::stoi in ParseGrid cannot
// overflow.
const std::regex kGridPattern{R"(([0-9]{1,9})x([0-9]{1,9}))"};

GridDimensions ParseGrid(const std::string& text) {
    std::smatch match;
    // The result of the match is not tested: the text must already have passed CheckGrid, as the
    // --grid option ensures. "19x15" gives {19, 15}.
    std::regex_match(text, match, kGridPattern);
    return {std::stoi(match[1]), std::stoi(match[2])};
}

// Returns the complaint, or an empty string to accept the text, as CLI11 validators do.
std::string CheckGrid(const std::string& text) {
    if (!std::regex_match(text, kGridPattern)) return "expected WxH, for example 19x15";
    GridDimensions grid = ParseGrid(text);
    if (grid.x < 1 || grid.y < 1 || grid.x > kMaxGridSide || grid.y > kMaxGridSide)
        return "each side must be from 1 to " + std::to_string(kMaxGridSide);
    return {};
}

void Convert(const std::string& location, const std::string& gridText, const std::string& out) {
    std::vector<std::string> notes;
    const GridDimensions grid = ParseGrid(gridText);
    LevelGridConversion conversion = ConvertLevelGrid(
        ReadLevel(location, ReadInputText(location, kMaxDocumentBytes), &notes), grid);
    // A level that does not fit is refused before anything is written. Only the first misfit is
    // quoted and the others are counted: three misfits end in "(and 2 more)".
    if (!conversion.misfits.empty()) {
        const std::size_t more = conversion.misfits.size() - 1;
        FailCommand(location + ": the level does not fit the " + gridText +
                    " grid: " + conversion.misfits.front() +
                    (more == 0 ? "" : " (and " + std::to_string(more) + " more)"));
    }
    // Both what the reader dropped and what the conversion dropped go to stderr, so standard
    // output carries nothing but the document.
    for (const auto& lines : {notes, conversion.dropped})
        for (const std::string& line : lines)
            std::cerr << "tileways: " << Printable(location + ": " + line) << '\n';
    std::string text = WriteLevelDocument(conversion.level);
    if (out.empty()) {
        std::cout << text << '\n';
        return;
    }
    std::string problem;
    try {
        engine::WriteText(out, text);
        std::cerr << "tileways: " << Printable(out) << ": written for the " << gridText
                  << " grid\n";
        return;
    } catch (const std::filesystem::filesystem_error& error) {
        problem = error.code().message();
    }
    FailCommand(out + ": cannot write: " + problem);
}

void AddLevelCommands(CLI::App& app) {
    CLI::App* level = app.add_subcommand("level", "Inspect and convert level documents");
    // Exactly one subcommand is needed; a bare `tileways level` is a usage error.
    level->require_subcommand(1);

    CLI::App* info = level->add_subcommand("info", "Print a JSON summary of a level document");
    // Static, as are the strings below: CLI11 writes to them during parsing, and the callbacks,
    // which capture nothing, read them afterwards.
    static std::string infoFile;
    info->add_option("FILE", infoFile, "Level file or URL")->required();
    info->callback([] { PrintInfo(infoFile); });

    CLI::App* convert =
        level->add_subcommand("convert", "Rewrite a level document for another grid size");
    static std::string convertFile;
    static std::string grid;
    static std::string out;
    convert->add_option("FILE", convertFile, "Level file or URL")->required();
    convert->add_option("--grid", grid, "New grid size, WxH (border ring included)")
        ->required()
        ->check(CLI::Validator(CheckGrid, "WxH"));
    convert->add_option("-o,--output", out, "Write here instead of to standard output");
    convert->callback([] { Convert(convertFile, grid, out); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("level", AddLevelCommands);

}  // namespace
