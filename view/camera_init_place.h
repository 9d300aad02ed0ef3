#pragma once
// Places the camera so that the whole board and its props fill the view: once when it first
// becomes active and again just before the round starts, when the shuffled tiles lie where
// they will be played. Only the camera's position changes, never its rotation.

#include <optional>

#include "board/puzzle_game_handler.h"
#include "core/events.h"
#include "core/handler_listener.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/bounds.h"

class CameraInitPlace : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::Camera> cam;            // the main camera when not set
    engine::Ref<engine::GameObject> sceneRoot;  // the board's root
    engine::Ref<engine::GameObject> propRoot;   // the props' root; may be absent
    float distanceMultiplier = 1;
    EmptyEvent onCameraInitialized;
    engine::Bounds sceneBounds;  // of the board, its centre at height 0

    // Moves the camera back along its view until the board's box fills the view. Nothing
    // happens without a camera or without anything drawn under the board's root, nor for a
    // camera looking along the board's depth, from where no distance shows the whole board.
    void PlaceCameraToCoverScene();
    void PlaceCameraBeforeStart();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CameraInitPlace>(*this);
    }

protected:
    void Start() override;

private:
    std::optional<engine::Bounds> BoardBounds() const;
};
