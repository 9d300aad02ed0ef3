#pragma once
// Marks the cells where a car's step was refused, on the screen over the board. The markers of
// quick successive refusals stay together until a while after the last one.

#include <optional>
#include <unordered_map>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class CarNavigator;

class MoveUIHandler : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::GameObject> root;  // screen-space container of the markers
    engine::Template falseMoveTemplate;
    float hideDelay = 2;
    std::unordered_map<engine::Vec3, engine::Ref<engine::GameObject>, engine::Vec3Hash,
                       engine::Vec3ExactEqual>
        moveUIs;  // cell -> marker

    void OnCarAdded(CarNavigator* car);
    void DeclineMove(CarNavigator* car, engine::Vec3 oldPos, engine::Vec3 newPos);

protected:
    void Awake() override;

private:
    void PlaceOnScreen(engine::GameObject& marker, engine::Vec3 cell) const;
    engine::Routine HideMarkers();

    std::optional<engine::RoutineId> m_hideRoutine;
};
