/*
 * Builds rules from two presses. PlaceTile keeps the first cell as the master in currentPair, and
 * a second press on another path completes the pair, files it in pairGrid under both cells and
 * applies it to the start blocks. Clearing either cell undoes the whole pair. SaveLevel flattens
 * the pairs into id lists, and LoadLevel replays those lists pair by pair, master before slave.
 */
#include "paths/rules_editor.h"

#include <set>
#include <string>

#include "board/level_document.h"
#include "paths/start_block.h"
#include "paths/start_finish_editor.h"

void RulesEditor::OnInit() {
    if (startFinish) startFinish->onClear.Add(this, [this](std::int32_t id) { ClearFromPath(id); });
}

void RulesEditor::Reset() {
    TileEditor::Reset();
    currentPair.reset();
    pairGrid.clear();
}

engine::GameObject* RulesEditor::PlaceTile(std::int32_t id) {
    // Clearing first lets a press replace an old rule. If the cell belonged to a finished pair,
    // the pending pair is cancelled too, so this press then starts a new pair as its master.
    ClearTile(id);
    StartBlock* start = StartAt(id);
    // Only cells of paths take rules, and a rule links two different paths.
    if (!start || (currentPair && start == StartAt(currentPair->masterId))) {
        // A refused press leaves currentPair waiting, so the slave can still be chosen with
        // another press.
        levelGrid.erase(id);
        return nullptr;
    }
    levelGrid[id] = cellType();
    if (currentPair) {
        // The move empties currentPair, so the next press begins a new pair.
        std::shared_ptr<RulePair> pair = std::move(currentPair);
        pair->slaveId = id;
        // Both cells share one object, which lets ClearTile find the partner from either side.
        pairGrid[pair->masterId] = pair;
        pairGrid[pair->slaveId] = pair;
        ApplyRule(*pair);
        return nullptr;
    }
    // The kind is fixed at the first press; changing ruleType before the second does not affect
    // the pending pair.
    if (ruleType != MirrorMovement::None) {
        auto mirror = std::make_shared<MirrorPair>();
        mirror->mirrorType = ruleType;
        currentPair = mirror;
    } else {
        currentPair = std::make_shared<PrerequisitePair>();
    }
    currentPair->masterId = id;
    return nullptr;
}

void RulesEditor::ClearTile(std::int32_t id) {
    // Pressing the pending pair's master again starts that pair afresh.
    if (currentPair && currentPair->masterId == id) CancelPendingPair();
    auto found = pairGrid.find(id);
    if (found == pairGrid.end()) return;
    // This copy keeps the pair alive while its two map entries are erased; ClearRule still needs
    // it afterwards.
    std::shared_ptr<RulePair> pair = found->second;
    for (std::int32_t cell : {pair->masterId, pair->slaveId}) {
        pairGrid.erase(cell);
        levelGrid.erase(cell);
    }
    ClearRule(*pair);
    CancelPendingPair();
}

void RulesEditor::CancelPendingPair() {
    if (currentPair) levelGrid.erase(currentPair->masterId);
    currentPair.reset();
}

void RulesEditor::ApplyRule(RulePair& pair) {
    StartBlock* master = StartAt(pair.masterId);
    StartBlock* slave = StartAt(pair.slaveId);
    if (!master || !slave) return;
    if (auto* mirror = dynamic_cast<MirrorPair*>(&pair)) {
        // A mirror is set on both starts, a prerequisite only on the slave, which is the one that
        // waits.
        master->SetMirror(slave, mirror->mirrorType);
        slave->SetMirror(master, mirror->mirrorType);
    } else {
        slave->SetPrerequisite(master);
    }
}

void RulesEditor::ClearRule(RulePair& pair) {
    StartBlock* master = StartAt(pair.masterId);
    StartBlock* slave = StartAt(pair.slaveId);
    if (dynamic_cast<MirrorPair*>(&pair)) {
        // Either start may already be gone, so each side is reset independently.
        if (master) master->SetMirror(nullptr, MirrorMovement::None);
        if (slave) slave->SetMirror(nullptr, MirrorMovement::None);
    } else if (slave) {
        slave->SetPrerequisite(nullptr);
    }
}

void RulesEditor::ClearFromPath(std::int32_t id) {
    const StartFinishPair* path = startFinish ? startFinish->GetPair(id) : nullptr;
    if (!path) return;
    // A rule is filed under the cell that was pressed, which can be any cell of the path, so all
    // of them are tried.
    for (std::int32_t cell : path->cells()) ClearTile(cell);
}

StartBlock* RulesEditor::StartAt(std::int32_t id) const {
    const StartFinishPair* path = startFinish ? startFinish->GetPair(id) : nullptr;
    return path ? path->start.Get() : nullptr;
}

bool RulesEditor::SaveLevel(PuzzleLevel& levelData) {
    std::set<const RulePair*> seen;
    for (const auto& [id, pair] : pairGrid) {
        // Each finished pair appears twice in the map and is written at its lower cell id. A pair
        // with master 9 and slave 4 is met at 4 but still saved as 9, 4.
        if (!seen.insert(pair.get()).second) continue;
        if (const auto* mirror = dynamic_cast<const MirrorPair*>(pair.get())) {
            // A mirror pair adds two ids to m but one kind to t, so pair k is m[2k], m[2k + 1] and
            // t[k], as LoadLevel reads it.
            levelData.m.insert(levelData.m.end(), {pair->masterId, pair->slaveId});
            levelData.t.push_back(mirror->mirrorType);
        } else {
            levelData.p.insert(levelData.p.end(), {pair->masterId, pair->slaveId});
        }
    }
    return true;
}

bool RulesEditor::LoadLevel(const PuzzleLevel& levelData) {
    // Checking before Reset means that a throw leaves the present rules untouched, and the reads
    // of t[k] below depend on it.
    CheckMirrorKinds(levelData);
    const std::size_t mirrorPairs = levelData.m.size() / 2;
    Reset();
    ruleType = MirrorMovement::None;
    // Writing the bound as i + 1 handles an empty list and ignores an odd id at the end.
    for (std::size_t i = 0; i + 1 < levelData.p.size(); i += 2)
        LoadPair(levelData.p[i], levelData.p[i + 1], levelData.d);
    for (std::size_t k = 0; k < mirrorPairs; ++k) {
        ruleType = levelData.t[k];
        LoadPair(levelData.m[2 * k], levelData.m[2 * k + 1], levelData.d);
    }
    return true;
}

void RulesEditor::LoadPair(std::int32_t master, std::int32_t slave, GridDimensions grid) {
    AddTileConvert(master, grid);
    AddTileConvert(slave, grid);
    // A pair with a cell off this grid or off every path must not pair with the next one.
    CancelPendingPair();
}

void RulesEditor::RemapReferences(const engine::CloneMap& map) {
    TileEditor::RemapReferences(map);
    map.Remap(startFinish);
}
