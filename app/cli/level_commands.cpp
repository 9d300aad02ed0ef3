// tileways level info FILE: a JSON summary of a level document.
// tileways level convert FILE --grid WxH [-o OUT]: the document rewritten for another grid.

#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <system_error>

#include "app/cli/command_groups.h"
#include "board/level_document.h"
#include "board/level_grid_conversion.h"
#include "board/level_summary.h"
#include "engine/http_fetch.h"
#include "engine/text_file.h"

namespace {

// File names go into one-line messages.
std::string Printable(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    return text;
}

// A local file must be a regular file of a sane size before it is read whole.
std::string LocalFileProblem(const std::string& location) {
    std::error_code error;
    auto status = std::filesystem::status(location, error);
    if (!std::filesystem::exists(status)) return "cannot read: no such file";
    if (!std::filesystem::is_regular_file(status)) return "cannot read: not a regular file";
    auto size = std::filesystem::file_size(location, error);
    if (error) return "cannot read: " + error.message();
    if (size > kMaxDocumentBytes)
        return "invalid level document: the file has " + std::to_string(size) +
               " bytes, more than the limit of " + std::to_string(kMaxDocumentBytes);
    return {};
}

std::string ReadLevelText(const std::string& location) {
    std::string problem = engine::IsUrl(location) ? std::string() : LocalFileProblem(location);
    if (problem.empty()) {
        try {
            return engine::ReadText(location);
        } catch (const std::filesystem::filesystem_error& error) {
            problem = "cannot read: " + error.code().message();
        } catch (const std::exception& error) {
            problem = std::string("cannot read: ") + error.what();
        }
    }
    FailCommand(Printable(location) + ": " + problem);
}

PuzzleLevel ReadLevel(const std::string& location) {
    std::string text = ReadLevelText(location);
    std::string problem;
    try {
        return ParseLevelDocument(text);
    } catch (const LevelDocumentError& error) {
        problem = error.what();
    }
    FailCommand(Printable(location) + ": invalid level document: " + problem);
}

std::string JsonText(const nlohmann::ordered_json& json, int indent = -1) {
    return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PrintInfo(const std::string& location) {
    PuzzleLevel level = ReadLevel(location);
    nlohmann::ordered_json summary = {{"file", location}};
    summary.update(SummarizeLevel(level));
    std::cout << JsonText(summary, 2) << '\n';
}

const std::regex kGridPattern{R"(([0-9]{1,9})x([0-9]{1,9}))"};

GridDimensions ParseGrid(const std::string& text) {
    std::smatch match;
    std::regex_match(text, match, kGridPattern);
    return {std::stoi(match[1]), std::stoi(match[2])};
}

std::string CheckGrid(const std::string& text) {
    if (!std::regex_match(text, kGridPattern)) return "expected WxH, for example 19x15";
    GridDimensions grid = ParseGrid(text);
    if (grid.x < 1 || grid.y < 1 || grid.x > kMaxGridSide || grid.y > kMaxGridSide)
        return "each side must be from 1 to " + std::to_string(kMaxGridSide);
    return {};
}

void Convert(const std::string& location, const std::string& gridText, const std::string& out) {
    LevelGridConversion conversion = ConvertLevelGrid(ReadLevel(location), ParseGrid(gridText));
    for (const auto& lines : {conversion.dropped, conversion.notes})
        for (const std::string& line : lines)
            std::cerr << "tileways: " << Printable(location) << ": " << line << '\n';
    std::string text = WriteLevelDocument(conversion.level);
    if (out.empty()) {
        std::cout << text << '\n';
        return;
    }
    std::string problem;
    try {
        engine::WriteText(out, text);
        return;
    } catch (const std::filesystem::filesystem_error& error) {
        problem = error.code().message();
    }
    FailCommand(Printable(out) + ": cannot write: " + problem);
}

void AddLevelCommands(CLI::App& app) {
    CLI::App* level = app.add_subcommand("level", "Inspect and convert level documents");
    level->require_subcommand(1);

    CLI::App* info = level->add_subcommand("info", "Print a JSON summary of a level document");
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
