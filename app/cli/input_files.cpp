/*
 * Turns a command's argument into checked text. ReadInputText picks standard input, the web or a
 * local file and applies one byte limit to each; ParseInputLevel and RequirePlayableLevel then
 * work on that text. Each failure leaves through FailCommand, which throws, so callers get usable
 * input or do not continue.
 */
#include "app/cli/input_files.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "app/cli/command_groups.h"
#include "engine/http_fetch.h"
#include "engine/text_file.h"
#include "scenes/level_check.h"

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could compare as
        // less than 0x20 and be escaped.
        const auto ch = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
        const bool c1 = ch == 0xc2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (ch >= 0x20 && ch != 0x7f && !c1) {
            out += text[i];
            continue;
        }
        const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : ch;
        switch (code) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char escape[8];
                std::snprintf(escape, sizeof escape, c1 ? "\\u%04x" : "\\x%02x", code);
                out += escape;
            }
        }
    }
    return out;
}

bool IsWebArgument(std::string_view argument) {
    return argument.starts_with("http://") || argument.starts_with("https://");
}

namespace {

std::string ReadStandardInput(std::uintmax_t limit) {
    std::string text;
    char buffer[64 * 1024];
    // The last, partly filled block makes read() fail although it delivered bytes; gcount() keeps
    // that block from being lost.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        // Checked after each block, so endless input is stopped at no more than one buffer past
        // the limit. Exactly `limit` bytes are accepted.
        if (text.size() > limit)
            FailCommand("-: cannot read: standard input has more than " + std::to_string(limit) +
                        " bytes");
    }
    if (std::cin.bad()) FailCommand("-: cannot read standard input");
    return engine::DecodeText(text);
}

}  // namespace

std::string ReadInputText(const std::string& argument, std::uintmax_t limit, bool allowStdin) {
    // Stays outside the try: FailCommand throws a type derived from std::exception, which the last
    // handler below would catch and report a second time.
    if (allowStdin && argument == "-") return ReadStandardInput(limit);
    std::string problem;
    try {
        if (IsWebArgument(argument))
            return engine::DecodeText(engine::HttpGet(argument, engine::kFetchTimeout, limit));
        return engine::ReadLocalText(argument, limit);
    } catch (const engine::ReadError& error) {
        problem = error.missing() ? "no such file" : error.what();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    FailCommand(argument + ": cannot read: " + problem);
}

PuzzleLevel ParseInputLevel(const std::string& path, const std::string& text,
                            std::vector<std::string>* notes) {
    try {
        return ParseLevelDocument(text, notes);
    } catch (const LevelDocumentError& error) {
        FailCommand(path + ": invalid level document: " + error.what());
    }
}

void RequirePlayableLevel(const std::string& path, const std::string& text) {
    // An empty optional means that the level loads; otherwise it holds the message to show.
    if (std::optional<std::string> problem = LevelLoadProblem(text))
        FailCommand(path + ": the level cannot be played: " + *problem);
}
