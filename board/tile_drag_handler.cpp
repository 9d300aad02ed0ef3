/*
 * Turns the events of one tile into visuals and sounds. Start subscribes to the tile, then Init
 * works out the range area, the usable arrows and the symbols from the tile's origin, reach and
 * lock state; it runs again whenever the tile reports a changed origin, reach or axis.
 * UpdateEdgeSize leaves the area's centre in edgePosition, and PlaceRange must come after it.
 * Picking the tile up shows the feedback, each step refreshes it and letting go hides it. The lock
 * pulse and the delayed hiding of the blocked marker are routines that StopAllRoutines ends
 * together.
 */
#include "board/tile_drag_handler.h"

#include <set>

#include "board/grid_geometry.h"
#include "engine/physics/physics_world.h"
#include "models/symbols.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

// The symbols' height fit looks straight down through the tile from this far above it.
constexpr float kLockRayHeight = 10;
// Starting 10 above the tile, a length of 20 also finds a road up to 10 below it.
constexpr float kLockRayLength = 20;
constexpr float kEditLift = 0.1f;
constexpr float kPlayLift = 0.01f;

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetHeight(const engine::Ref<engine::GameObject>& object, float y) {
    if (!object) return;
    engine::Vec3 position = object->transform().position();
    position.y = y;
    object->transform().SetPosition(position);
}

}  // namespace

void TileDragHandler::Start() {
    TileNavigator* tile = navigator.Get();
    if (!tile) return;
    tile->onTileMoved().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
        RefreshEdge(t, from, to);
    });
    tile->onMoveDeclined().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
        MoveDeclined(t, from, to);
    });
    tile->onTileOrigChanged().Add(this, [this](TileNavigator*) { Init(); });
    tile->onTileLockChanged().Add(this, [this](TileNavigator* t) { OnLock(t); });
    // In edit mode a tile shows no pick-up feedback and makes no slide sound; its range, arrows
    // and lock symbols still follow it.
    if (!editMode) {
        tile->onTileMoveStart().Add(this, [this](TileNavigator* t) { MoveStart(t); });
        tile->onTileMoveEnd().Add(this, [this](TileNavigator* t) { MoveEnd(t); });
        tile->onTileMoved().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
            MoveSound(t, from, to);
        });
    }
    // The tile may have raised its lock event before this subscription existed, so Init reads the
    // present state itself.
    Init();
}

void TileDragHandler::Init() {
    TileNavigator* tile = navigator.Get();
    if (!tile) return;
    const engine::Vec3 origin = tile->OrigPos();
    // Start again from the origin each time: UpdateEdgeSize shifts this value with += and -=, and
    // the shifts would add up over repeated calls.
    edgePosition = {origin.x, rangeYOffset, origin.z};
    if (engine::SpriteRenderer* sprite = LockSprite()) colorOrig = sprite->color;
    UpdateEdgeSize();
    PlaceRange();

    // The switch below only turns arrows off, so those disabled for an earlier moveType must come
    // back first.
    for (auto& arrow : arrows)
        if (arrow) arrow->SetEnabled(true);
    auto disable = [this](std::size_t a, std::size_t b) {
        if (arrows[a]) arrows[a]->SetEnabled(false);
        if (arrows[b]) arrows[b]->SetEnabled(false);
    };
    // Arrows 0 and 1 point along x, 2 and 3 along z; a tile bound to one axis loses the pair of
    // the other.
    switch (tile->moveType) {
        case TileMovement::Z:
            disable(0, 1);
            break;
        case TileMovement::X:
            disable(2, 3);
            break;
        case TileMovement::None:
            disable(0, 1);
            disable(2, 3);
            break;
        default:
            break;
    }
    OnLock(tile);
    ApplyLockOffset();
    ShowMirrorMark(*tile);
}

void TileDragHandler::ShowMirrorMark(const TileNavigator& tile) {
    if (!mirrorMark) return;
    const bool shown = !editMode && tile.mirrorEnabled();  // the editor labels pairs itself
    mirrorMark->SetActive(shown);
    if (!shown) return;
    // Pairs are numbered in the order their first tile stands in the scene, which no move or
    // shuffle changes.
    int pair = 0;
    // Holds both tiles of every pair already numbered, so a pair is not counted again at its
    // second tile. With the scene order A, B, A2, B2, where A pairs with A2 and B with B2, the
    // search for B2 counts A's pair, then stops at B, its partner: index 1, the same as for B.
    std::set<const TileNavigator*> counted;
    for (const TileNavigator* other : engine().FindObjectsOfType<TileNavigator>()) {
        if (!other->mirrorEnabled() || counted.count(other)) continue;
        if (other == &tile || other == tile.mirrorTile.Get()) break;
        counted.insert(other);
        counted.insert(other->mirrorTile.Get());
        ++pair;
    }
    if (auto* sprite = mirrorMark->GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->sprite = models::SymbolTexture(models::SymbolForIndex(pair));
}

// Sizes the range in cells and moves its centre to match. The half width c is maxMove + 1, so
// maxMove 2 gives c = 3 and a full width of 6. With edges.left = 1 the area keeps 1 cell to the
// left and 3 to the right: scale.x becomes 4, and the centre moves right by 4 / 2 - 1 = 1 cell.
void TileDragHandler::UpdateEdgeSize() {
    TileNavigator* tile = navigator.Get();
    const float c = static_cast<float>(tile->maxMove + 1);
    engine::Vec3 scale{2 * c, 2 * c, 2 * c};
    if (!editMode) {
        // Cut the area at the board's border and shift its centre inward.
        const EdgeDistances edges = GridGeometry::EdgeDistance(tile->transform().position(), kGrid);
        if (c > edges.left) {
            scale.x = edges.left + c;
            edgePosition.x += ((edges.left + c) / 2 - edges.left) * kCellSize;
        }
        if (c > edges.right) {
            scale.x = edges.right + c;
            edgePosition.x -= ((edges.right + c) / 2 - edges.right) * kCellSize;
        }
        if (c > edges.bottom) {
            scale.z = edges.bottom + c;
            edgePosition.z += ((edges.bottom + c) / 2 - edges.bottom) * kCellSize;
        }
        if (c > edges.top) {
            scale.z = edges.top + c;
            edgePosition.z -= ((edges.top + c) / 2 - edges.top) * kCellSize;
        }
    }
    // A tile bound to one axis gets a strip along it.
    if (tile->moveType == TileMovement::Z) {
        // Takes back a sideways shift made by the border cut, so the strip stays centred on the
        // origin.
        edgePosition.x = tile->OrigPos().x;
        scale.x = 2;
    } else if (tile->moveType == TileMovement::X) {
        edgePosition.z = tile->OrigPos().z;
        scale.z = 2;
    }
    if (range) range->transform().localScale = scale;
}

// Sets a world position that steps do not change, so the area stays around the origin while the
// tile moves away from it.
void TileDragHandler::PlaceRange() {
    if (range) range->transform().SetPosition(edgePosition);
}

// The key symbol is tinted with lockColor, the path colour that uses up the key; with white, any
// path colour does.
void TileDragHandler::OnLock(TileNavigator* tile) {
    Show(locked, tile->IsCodeLocked());
    Show(key, tile->IsKey());
    if (key)
        if (auto* sprite = key->GetComponentInChildren<engine::SpriteRenderer>(true))
            sprite->color = tile->lockColor;
}

void TileDragHandler::MoveStart(TileNavigator* tile) {
    Show(locked, tile->IsCodeLocked());
    if (tile->IsCodeLocked()) {
        // End a pulse that is still running before the colour is reset, or two pulses would write
        // to the same sprite.
        StopAllRoutines();
        RestoreLockColor();
        StartRoutine(LockPulse());
    }
    PlaceRange();
    // A locked tile cannot be moved, so it gets neither the range nor the move marker.
    Show(range, !tile->IsLocked());
    Show(move, !tile->IsLocked());
    UpdateArrows(transform().position());
    Show(blocked, false);
    isShown = true;
}

// Stopping the routines can leave the lock symbol half faded and cancels the pending hiding of the
// blocked marker, so both are put right here by hand.
void TileDragHandler::MoveEnd(TileNavigator* tile) {
    Show(locked, tile->IsCodeLocked());
    StopAllRoutines();
    RestoreLockColor();
    Show(range, false);
    Show(move, false);
    Show(blocked, false);
    isShown = false;
}

// A step that succeeded also takes down the marker of an earlier refusal at once, without waiting
// for hideDelay.
void TileDragHandler::RefreshEdge(TileNavigator*, engine::Vec3, engine::Vec3 newPos) {
    PlaceRange();
    UpdateArrows(newPos);
    Show(blocked, false);
}

void TileDragHandler::MoveDeclined(TileNavigator*, engine::Vec3, engine::Vec3) {
    // Every refusal is seen and heard, not only a mirrored one.
    StopAllRoutines();
    // While the marker shows, a further refusal only keeps it up.
    const bool alreadyShown = blocked && blocked->activeSelf();
    if (!alreadyShown && audioSrc && declineClip) audioSrc->PlayOneShot(declineClip);
    Show(blocked, true);
    // The old wait was stopped above, so the marker stays for hideDelay seconds after the latest
    // refusal, not the first.
    StartRoutine(HideBlocked());
}

void TileDragHandler::MoveSound(TileNavigator*, engine::Vec3, engine::Vec3) {
    if (!audioSrc || slideClips.empty()) return;
    audioSrc->PlayOneShot(slideClips[randomizer.Next(static_cast<int>(slideClips.size()))]);
}

// Arrow i belongs to neighbour i, so the order of the arrows array must match GetNeighbourIds. An
// arrow goes dark when IsPosAllowed refuses its cell. A position off the grid leaves the arrows as
// they were.
void TileDragHandler::UpdateArrows(engine::Vec3 pos) {
    TileNavigator* tile = navigator.Get();
    std::int32_t id = 0;
    if (!GridGeometry::WorldToGridPosition(pos, id, kGrid)) return;
    const auto neighbours = GridGeometry::GetNeighbourIds(id, kGrid);
    for (std::size_t i = 0; i < kArrowCount; ++i)
        if (arrows[i]) arrows[i]->SetEnabled(tile->IsPosAllowed(neighbours[i]));
}

// Puts both symbols just above the road surface under the tile: a hit at height 0.2 gives 0.3 in
// the editor and 0.21 in play. When the round's visuals are on and the tile does not carry the
// locked tag, they lie at the hit height itself. If the ray misses, the heights stay unchanged.
void TileDragHandler::ApplyLockOffset() {
    engine::RaycastHit hit;
    const engine::Vec3 origin = transform().position() + engine::Vec3::Up() * kLockRayHeight;
    if (!engine::Physics(engine()).Raycast(origin, engine::Vec3::Down(), kLockRayLength, roadLayer,
                                           hit))
        return;
    const TileNavigator* tile = navigator.Get();
    float lift = editMode ? kEditLift : kPlayLift;
    const PuzzleGameHandler* round = tile->handler.Get();
    if (round && round->enableVisuals && tile->gameObject().tag != TileNavigator::kLockedTag)
        lift = 0;
    SetHeight(locked, hit.point.y + lift);
    SetHeight(key, hit.point.y + lift);
}

engine::SpriteRenderer* TileDragHandler::LockSprite() const {
    return locked ? locked->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

void TileDragHandler::RestoreLockColor() {
    if (engine::SpriteRenderer* sprite = LockSprite()) sprite->color = colorOrig;
}

// Each pulse fades the symbol from colorOrig to transparent, and the next begins at full colour
// again. By default 3 pulses of 0.5 seconds take about 1.5 seconds.
engine::Routine TileDragHandler::LockPulse() {
    engine::SpriteRenderer* sprite = LockSprite();
    if (!sprite) co_return;
    // The sprite can be destroyed while the routine waits for the next frame, so it is held by a
    // Ref and tested after each wait.
    engine::Ref<engine::SpriteRenderer> pulsing(sprite);
    engine::Rgba faded = colorOrig;
    faded.a = 0;
    for (int pulse = 0; pulse < pulseCount; ++pulse) {
        for (float t = 0; t < pulseDuration; t += time().deltaTime) {
            if (!pulsing) co_return;
            pulsing->color =
                engine::Rgba::Lerp(colorOrig, faded, engine::SmoothStep01(t / pulseDuration));
            co_await engine::EndOfFrame();
        }
    }
    // The last frame of a fade is nearly transparent; without this the symbol would stay almost
    // invisible.
    if (pulsing) pulsing->color = colorOrig;
}

engine::Routine TileDragHandler::HideBlocked() {
    co_await engine::WaitForSeconds(hideDelay);
    Show(blocked, false);
}

// Clone copies the references as they are, so until this runs the copy points at the original's
// objects. A new Ref field needs a line here; the audio clips are shared and need none.
void TileDragHandler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(navigator);
    map.Remap(range);
    map.Remap(move);
    map.Remap(locked);
    map.Remap(key);
    map.Remap(blocked);
    map.Remap(mirrorMark);
    for (auto& arrow : arrows) map.Remap(arrow);
    map.Remap(audioSrc);
}
