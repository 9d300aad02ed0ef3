#pragma once
// Places the camera so that the whole board and its props fill the view: once when it first
// becomes active and again just before the round starts, when the shuffled tiles lie where
// they will be played. The board is the drawn box of everything under its root, grown by the
// cells its movable tiles can reach. Only the camera's position changes, never its rotation.
//
// The board is fit into a part of the view (what the HUD leaves free) so that its projected box
// touches that part's limiting sides at `fill` of their length and is centred along the other.
// A new screen shape or a new free part places the camera again.

#include <optional>

#include "board/puzzle_game_handler.h"
#include "core/events.h"
#include "core/handler_listener.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/bounds.h"
#include "engine/ui/rect.h"

class CameraInitPlace : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::Camera> cam;            // the main camera when not set
    engine::Ref<engine::GameObject> sceneRoot;  // the board's root
    engine::Ref<engine::GameObject> propRoot;   // the props' root; may be absent
    float distanceMultiplier = 1;
    // In viewport units (0..1 from the bottom-left corner): where the board goes.
    engine::Rect viewArea{0, 0, 1, 1};
    float fill = 0.92f;  // of viewArea's limiting side, so the board's edge keeps a margin
    EmptyEvent onCameraInitialized;
    engine::Bounds sceneBounds;  // of the board, its centre at height 0

    // Moves the camera until the board's box fills its part of the view. Nothing happens
    // without a camera or without anything drawn under the board's root.
    void PlaceCameraToCoverScene();
    void PlaceCameraBeforeStart();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CameraInitPlace>(*this);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::optional<engine::Bounds> BoardBounds() const;
    // Puts the camera where sceneBounds fills viewArea, for the camera's aspect now.
    void Fit(engine::Camera& camera);

    bool m_placed = false;
    float m_placedAspect = 0;
    engine::Rect m_placedArea;
};
