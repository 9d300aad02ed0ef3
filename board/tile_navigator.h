#pragma once
// A movable road tile. A drag over the tile becomes single-cell steps toward the pointer, each
// checked against the tile's axis, its reach around its origin, free cells, props and locks. A
// mirror partner steps along, mirrored, and steps back when this tile cannot follow. Every step
// and refusal is announced: the occupancy and goal rules, the drag feedback and the HUD follow
// the tile through its events.

#include <cstdint>
#include <vector>

#include "board/drag_step.h"
#include "board/level_types.h"
#include "board/puzzle_game_handler.h"
#include "core/events.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/input/pointer_handlers.h"

class CarNavigator;
class TileNavigator;

using TileEvent = engine::Event<TileNavigator*>;
using TileMovedEvent = engine::Event<TileNavigator*, engine::Vec3, engine::Vec3>;  // old, new

class TileNavigator : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler>,
                      public engine::IDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    static constexpr const char* mirrorDescription = "Tile movement is being mirrored";
    static constexpr const char* lockSimpleDesc = "Tile movement is locked";
    static constexpr const char* lockColorDesc = "Tile movement is color locked";
    // Tiles with this tag are fixed road; cars tag the tile they stand on.
    static constexpr const char* kLockedTag = "Locked";
    static constexpr const char* kUntaggedTag = "Untagged";

    TileMovement moveType = TileMovement::XZ;
    std::int32_t maxMove = 2;                             // cells from the origin, per axis
    bool walkable = true;                                 // grass tiles move but carry no road
    std::vector<engine::Ref<TileNavigator>> lockedTiles;  // the tiles this key keeps locked
    engine::Rgba lockColor = engine::Rgba::White();       // white opens for any car
    engine::Ref<TileNavigator> mirrorTile;
    MirrorMovement mirrorType = MirrorMovement::None;

    using MovedSubscriptions =
        Orvanta::Ludexa::EventSubscriptions<TileNavigator*, engine::Vec3, engine::Vec3>;
    using TileSubscriptions = Orvanta::Ludexa::EventSubscriptions<TileNavigator*>;
    MovedSubscriptions onTileMoved() { return MovedSubscriptions(m_onTileMoved); }
    MovedSubscriptions onMoveDeclined() { return MovedSubscriptions(m_onMoveDeclined); }
    TileSubscriptions onTileOrigChanged() { return TileSubscriptions(m_onTileOrigChanged); }
    TileSubscriptions onTileMoveStart() { return TileSubscriptions(m_onTileMoveStart); }
    TileSubscriptions onTileMoveEnd() { return TileSubscriptions(m_onTileMoveEnd); }
    TileSubscriptions onTileLockChanged() { return TileSubscriptions(m_onTileLockChanged); }

    bool mirrorEnabled() const { return static_cast<bool>(mirrorTile); }
    engine::Vec3 OrigPos() const { return origPos; }
    bool IsLocked() const;
    bool IsCodeLocked() const { return locked; }
    bool IsKey() const { return !lockedTiles.empty(); }
    bool IsColorLocked() const;
    void Lock(bool value);
    // The cell the tile stands on.
    std::int32_t CurrentId() const { return lastDragId; }

    // One step toward a world position, the mirror partner included.
    bool HandleMove(engine::Vec3 worldPos);
    // One step of this tile alone; true when it now stands on the cell of worldPos.
    bool MoveTo(engine::Vec3 worldPos);
    bool MirrorMove(engine::Vec3 step);
    bool IsPosAllowed(std::int32_t localId) const;

    // The current cell becomes the origin the reach is measured from.
    void UpdateOrigPos();
    void UpdateMaxMove(std::int32_t newMax);
    void UpdateMoveType(TileMovement newType);
    void RefreshLockState();
    // A car stands on (true) or leaves (false) this tile.
    void UpdateLockState(bool toLock, const CarNavigator& agent);

    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    void OnPointerEnter(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Registers with the round's rules, which must exist already: the game layer loads first.
    void Awake() override;

    std::int32_t lastDragId = -1;
    engine::Vec3 origPos;
    bool locked = false;

private:
    bool IsRoundRunning() const;
    engine::Vec3 DragTarget(engine::Vec3 hitPoint) const;
    void LockChangeStep();
    void MoveStart();
    void MoveEnd();

    TileMovedEvent m_onTileMoved;
    TileMovedEvent m_onMoveDeclined;
    TileEvent m_onTileOrigChanged;
    TileEvent m_onTileMoveStart;
    TileEvent m_onTileMoveEnd;
    TileEvent m_onTileLockChanged;
    bool m_dragging = false;
    HeldDrag m_held;
};
