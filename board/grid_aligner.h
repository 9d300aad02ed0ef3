#pragma once
// Fits the decorative grid object under the loaded level: centred on the cell under the middle
// of everything drawn, again whenever the round is about to start.

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class GridAligner : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::GameObject> sceneRoot;  // the level's scene content
    engine::Ref<engine::GameObject> grid;       // the decorative grid
    engine::Vec3 origScale = engine::Vec3::One();

    void AlignGrid();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};
