/*
 * Marks the cells where a car's move was declined and clears the markers together after a pause.
 * Cars are hooked up as the goal evaluator announces them, so this must subscribe before they
 * register. moveUIs holds the live markers by position and keeps a second one off the same spot.
 */
#include "paths/move_ui_handler.h"

#include "engine/camera.h"
#include "engine/ui/rect_transform.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"

void MoveUIHandler::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (GoalEvaluator* rule = round ? round->goalEvaluator() : nullptr)
        rule->onGoalAdded.Add(this, [this](CarNavigator* car) { OnCarAdded(car); });
}

void MoveUIHandler::OnCarAdded(CarNavigator* car) {
    // A null car announces a universal block, which has no path to decline.
    if (!car) return;
    car->onPathDeclined.Add(this, [this](CarNavigator* refused, engine::Vec3 from,
                                         engine::Vec3 to) { DeclineMove(refused, from, to); });
}

void MoveUIHandler::DeclineMove(CarNavigator*, engine::Vec3, engine::Vec3 newPos) {
    if (!enabled() || moveUIs.contains(newPos) || !root) return;
    // Each new marker restarts the shared wait, so earlier ones stay until hideDelay after the
    // latest.
    if (m_hideRoutine) StopRoutine(*m_hideRoutine);
    engine::GameObject& marker = falseMoveTemplate.Instantiate(*root);
    PlaceOnScreen(marker, newPos);
    moveUIs[newPos] = &marker;
    m_hideRoutine = StartRoutine(HideMarkers());
}

void MoveUIHandler::PlaceOnScreen(engine::GameObject& marker, engine::Vec3 cell) const {
    const engine::Camera* eye = engine::Camera::main(engine());
    if (!eye) return;
    const engine::Vec3 screen = eye->WorldToScreenPoint(cell);
    engine::RectTransform::Of(marker).SetScreenPosition({screen.x, screen.y});
}

engine::Routine MoveUIHandler::HideMarkers() {
    co_await engine::WaitForSeconds(hideDelay);
    for (auto& [cell, marker] : moveUIs)
        if (marker) engine().Destroy(*marker);
    moveUIs.clear();
    // Forgets the finished routine, so the next declined move does not try to stop it.
    m_hideRoutine.reset();
}
