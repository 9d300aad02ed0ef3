/*
 * Turns replay text into a list of actions and holds that list against a level. ParseReplayScript
 * cuts the text into lines, drops comments and gives the words of each remaining line to a
 * LineParser, which picks the action by its first word and either returns it complete or throws.
 * The number of paths is not known from the text, so CheckReplayScript has to run afterwards with
 * the level; it reports a bad path through the line number stored in each action.
 */
#include "scenes/replay_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "board/grid_geometry.h"

namespace {

// A wait longer than this is a typing error rather than a plan.
constexpr float kMaxWaitSeconds = 3600;

// Extraction skips runs of whitespace, so indentation, tabs and the \r of a CRLF line end vanish,
// and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Succeeds only if the whole word is consumed: "12a" stops early and fails, as does "1.5" for an
// integer. A number too large for its type comes back as an error instead of wrapping round.
template <class Number>
bool ParseNumber(const std::string& word, Number& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// Word 0 is the verb, so arguments count from 1. The list must not be empty, since Parse reads its
// front unchecked; ParseReplayScript skips lines without words.
class LineParser {
public:
    LineParser(int line, std::vector<std::string> words)
        : m_line(line), m_words(std::move(words)) {}

    ReplayAction Parse() const {
        const std::string& verb = m_words.front();
        ReplayAction action;
        action.line = m_line;
        if (verb == "tile") {
            action.kind = ReplayAction::Kind::Tile;
            // "tile 14" has two words, fewer than 1 + 2, and is refused: a press needs at least
            // one cell to drag to.
            action.cells = Cells(1, 2, "tile C1 C2 [C3 ...]");
        } else if (verb == "car") {
            action.kind = ReplayAction::Kind::Car;
            action.path = Path("car P C1 [C2 ...]");
            action.cells = Cells(2, 1, "car P C1 [C2 ...]");
        } else if (verb == "altstart") {
            action.kind = ReplayAction::Kind::AltStart;
            action.path = Path("altstart P C");
            action.cells = Cells(2, 1, "altstart P C");
            // Cells takes one cell or more, so this caps the count: "altstart 0 14 15" has four
            // words and fails here.
            Expect(3, "altstart P C");
        } else if (verb == "wait") {
            action.kind = ReplayAction::Kind::Wait;
            // Has to come before the next line, which would read past the end of the list for a
            // bare "wait".
            Expect(2, "wait S");
            action.seconds = Seconds(m_words[1]);
        } else if (verb == "restart") {
            action.kind = ReplayAction::Kind::Restart;
            Expect(1, "restart");
        } else {
            Fail("unknown action \"" + verb + "\" (expected tile, car, altstart, wait or restart)");
        }
        return action;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw ReplayScriptError(m_line, message);
    }

    void Expect(std::size_t count, const char* usage) const {
        if (m_words.size() != count) Fail(std::string("expected ") + usage);
    }

    // Checks only the lower bound; the upper one depends on the level and is left to
    // CheckReplayScript.
    int Path(const char* usage) const {
        int path = 0;
        if (m_words.size() < 2 || !ParseNumber(m_words[1], path) || path < 0)
            Fail(std::string("expected ") + usage + " with a path index from 0");
        return path;
    }

    std::vector<std::int32_t> Cells(std::size_t first, std::size_t atLeast,
                                    const char* usage) const {
        if (m_words.size() < first + atLeast) Fail(std::string("expected ") + usage);
        std::vector<std::int32_t> cells;
        for (std::size_t i = first; i < m_words.size(); ++i) {
            std::int32_t cell = 0;
            if (!ParseNumber(m_words[i], cell)) Fail("\"" + m_words[i] + "\" is no cell id");
            std::int32_t id = 0;
            const GridDimensions grid = GridGeometry::BorderedGridSize();
            // The range test comes first, so that only ids within the grid are converted. Whether
            // a cell is playable is then decided by the result of converting its world position
            // back; the id written by that call is not used.
            if (cell < 0 || cell >= grid.x * grid.y ||
                !GridGeometry::WorldToGridPosition(GridGeometry::GridToWorldPosition(cell, grid),
                                                   id, grid))
                Fail("cell " + m_words[i] + " is not a playable cell of the board");
            cells.push_back(cell);
        }
        return cells;
    }

    float Seconds(const std::string& word) const {
        float seconds = 0;
        // from_chars also reads "inf" and "nan" for a float. NaN would slip through both
        // comparisons, as they are false for it, hence the finite test.
        if (!ParseNumber(word, seconds) || !std::isfinite(seconds) || seconds < 0 ||
            seconds > kMaxWaitSeconds)
            Fail("\"" + word + "\" is no number of seconds from 0 to 3600");
        return seconds;
    }

    int m_line;
    std::vector<std::string> m_words;
};

}  // namespace

ReplayScriptError::ReplayScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line) {}

std::vector<ReplayAction> ParseReplayScript(std::string_view text) {
    std::vector<ReplayAction> actions;
    int number = 0;
    std::size_t start = 0;
    // With <= a last line without a line break is still read, and empty text passes once with an
    // empty line. After the last line start is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        if (auto comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        std::vector<std::string> words = Words(line);
        if (!words.empty()) actions.push_back(LineParser(number, std::move(words)).Parse());
    }
    return actions;
}

void CheckReplayScript(const std::vector<ReplayAction>& actions, const PuzzleLevel& level) {
    for (const ReplayAction& action : actions)
        if (action.path >= static_cast<int>(level.s.size()))
            throw ReplayScriptError(action.line, "the level has no path " +
                                                     std::to_string(action.path) + " (it has " +
                                                     std::to_string(level.s.size()) + ")");
}
