/*
 * Plays the moves on a copy of the board while writing them out, since a new line names the tile's
 * cell at that moment. `dragging` and `which` remember the open line: a further step of the same
 * tile or car appends its target, anything else starts a line. A tile stepping from cell 40 to 41
 * and 42 gives "tile 40 41 42".
 */
#include "solver/solution_script.h"

#include <variant>

#include "board/model/apply.h"
#include "engine/overloaded.h"

std::vector<std::string> SolutionScript(const BoardState& state, const std::vector<Move>& moves) {
    std::vector<std::string> lines;
    BoardState board = state;
    // What the last line drags, so that the next step of the same tile or car extends it.
    enum class Dragging { Nothing, Tile, Car } dragging = Dragging::Nothing;
    std::int32_t which = -1;
    for (const Move& move : moves) {
        std::visit(
            engine::Overloaded{
                [&](const TileStep& step) {
                    if (dragging != Dragging::Tile || which != step.tile.value) {
                        lines.push_back("tile " +
                                        std::to_string(board.tiles[step.tile.value].cell.value));
                        dragging = Dragging::Tile;
                        which = step.tile.value;
                    }
                    lines.back() += " " + std::to_string(step.target.value);
                },
                [&](const CarStep& step) {
                    if (dragging != Dragging::Car || which != step.path.value) {
                        lines.push_back("car " +
                                        std::to_string(board.path(step.path).documentIndex));
                        dragging = Dragging::Car;
                        which = step.path.value;
                    }
                    lines.back() += " " + std::to_string(step.target.value);
                },
                [&](const AltStart& start) {
                    lines.push_back("altstart " +
                                    std::to_string(board.path(start.path).documentIndex) + " " +
                                    std::to_string(start.cell.value));
                    // Closes the line, so a later step of the same car starts a drag of its own.
                    dragging = Dragging::Nothing;
                },
            },
            move);
        // Comes last, because a new tile line needs the cell from before the step.
        ApplyInPlace(board, move);
    }
    return lines;
}
