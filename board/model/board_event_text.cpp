/*
 * Writes a board event as a line of text by visiting the variant with Texts, which has an overload
 * for each kind of event. A new alternative in BoardEvent needs its overload here before
 * std::visit compiles.
 */
#include "board/model/board_event_text.h"

namespace {

std::string Cells(CellId from, CellId to) {
    return std::to_string(from.value) + " " + std::to_string(to.value);
}

class Texts {
public:
    explicit Texts(const BoardState& state) : m_state(state) {}

    // The id looks up the path, but its documentIndex is printed: a path with id 0 and
    // documentIndex 2 appears as 2. The state must therefore share the layout the event came from.
    std::string Path(PathId path) const { return std::to_string(m_state.path(path).documentIndex); }
    std::string Goal(const std::optional<PathId>& path) const {
        return path ? Path(*path) : "universal";
    }

    // Tile events print only the cells, not which tile moved.
    std::string operator()(const TileMoved& e) const { return "tileMoved " + Cells(e.from, e.to); }
    std::string operator()(const MoveDeclined& e) const {
        return "moveDeclined " + Cells(e.from, e.to);
    }
    std::string operator()(const PathAdded& e) const {
        return "pathAdded " + Path(e.path) + " " + Cells(e.from, e.to);
    }
    std::string operator()(const PathRemoved& e) const {
        return "pathRemoved " + Path(e.path) + " " + Cells(e.from, e.to);
    }
    std::string operator()(const PathDeclined& e) const {
        return "pathDeclined " + Path(e.path) + " " + Cells(e.from, e.to);
    }
    std::string operator()(const NewStartPosition& e) const {
        return "newStart " + Path(e.path) + " " + std::to_string(e.cell.value);
    }
    std::string operator()(const PathActivated& e) const { return "pathActivated " + Path(e.path); }
    std::string operator()(const GoalAdded& e) const { return "goalAdded " + Goal(e.path); }
    std::string operator()(const GoalReached& e) const { return "goalReached " + Goal(e.path); }
    std::string operator()(const GoalLost& e) const { return "goalLost " + Goal(e.path); }
    // The delayed flag is left out, so a delayed message and an immediate one with the same text
    // give the same line.
    std::string operator()(const GoalMessage& e) const { return "message " + e.text; }
    std::string operator()(const CheckpointFlash& e) const {
        return "checkpointFlash " + std::to_string(e.cell.value);
    }

private:
    // Held by reference, so the state must outlive this object; BoardEventText uses it only within
    // one visit.
    const BoardState& m_state;
};

}  // namespace

std::string BoardEventText(const BoardState& state, const BoardEvent& event) {
    return std::visit(Texts(state), event);
}
