#pragma once
// The feedback of a movable tile while it is handled: a range area over the tile's reach, arrows
// toward the cells it may enter, a move marker, lock and key symbols, the mark of its mirror
// pair, a "blocked" marker with a sound when a move is refused, and a slide sound for every
// step. It only listens to its tile; it never moves anything.

#include <array>
#include <memory>
#include <vector>

#include "board/tile_navigator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/layers.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"

class TileDragHandler : public engine::Component {
public:
    // Neighbour order of the arrows: left (-x), right (+x), top (+z), bottom (-z).
    static constexpr std::size_t kArrowCount = 4;

    engine::Ref<TileNavigator> navigator;  // set by the creator
    float rangeYOffset = 0;
    engine::Ref<engine::GameObject> range;
    engine::Ref<engine::GameObject> move;
    engine::Ref<engine::GameObject> locked;  // carries the lock symbol's sprite
    engine::Ref<engine::GameObject> key;     // carries the key symbol's sprite
    engine::Ref<engine::GameObject> blocked;
    // A sprite on a mirror-linked tile, in play: both tiles of a pair carry the same symbol.
    engine::Ref<engine::GameObject> mirrorMark;
    std::array<engine::Ref<engine::SpriteRenderer>, kArrowCount> arrows;
    bool editMode = false;  // set by the creator
    engine::LayerMask roadLayer;
    engine::Ref<engine::AudioSource> audioSrc;
    std::vector<std::shared_ptr<const engine::AudioClip>> slideClips;
    std::shared_ptr<const engine::AudioClip> declineClip;
    float pulseDuration = 0.5f;
    int pulseCount = 3;
    float hideDelay = 2;
    engine::Rgba colorOrig;
    bool isShown = false;
    engine::Vec3 edgePosition;

    void Init();
    void OnLock(TileNavigator* tile);
    void MoveStart(TileNavigator* tile);
    void MoveEnd(TileNavigator* tile);
    void RefreshEdge(TileNavigator* tile, engine::Vec3 oldPos, engine::Vec3 newPos);
    void MoveDeclined(TileNavigator* tile, engine::Vec3 oldPos, engine::Vec3 newPos);
    void MoveSound(TileNavigator* tile, engine::Vec3 oldPos, engine::Vec3 newPos);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<TileDragHandler>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

    engine::Random randomizer;

private:
    void UpdateEdgeSize();
    void PlaceRange();
    void UpdateArrows(engine::Vec3 pos);
    void ApplyLockOffset();
    void RestoreLockColor();
    engine::SpriteRenderer* LockSprite() const;
    void ShowMirrorMark(const TileNavigator& tile);
    engine::Routine LockPulse();
    engine::Routine HideBlocked();
};
