/*
 * Drives a gliding, fading arrow that shows a move the player has not made yet. The round's start
 * subscribes to tile and car moves and picks a lesson; a slid tile or a driven step marks its
 * lesson learnt and picks again, and a won or failed round ends the pointing. Choosing leaves a
 * lesson and two end points behind, and Update moves the arrow between them.
 */
#include "scenes/first_moves_guide.h"

#include <cmath>
#include <limits>

#include "board/grid_geometry.h"
#include "board/tile_navigator.h"
#include "engine/clone_map.h"
#include "engine/render/sprite_renderer.h"
#include "paths/car_navigator.h"
#include "paths/nav_road_editor.h"

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();
constexpr float kFadeIn = 0.15f;    // of a glide
constexpr float kFadeOut = 0.25f;   // of a glide
constexpr float kRestShare = 0.2f;  // of a glide's time, hidden before the next one

}  // namespace

void FirstMovesGuide::Awake() {
    if (arrow) arrow->SetActive(false);
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    // The tiles lie where the round starts them once it has started.
    round->onGameStarted().Add(this, [this] {
        Watch();
        Choose();
    });
    round->onGameWon().Add(this, [this] { m_lesson = Lesson::None; });
    round->onGameFailed().Add(this, [this] { m_lesson = Lesson::None; });
}

void FirstMovesGuide::Watch() {
    for (TileNavigator* tile : engine().FindObjectsOfType<TileNavigator>())
        tile->onTileMoved().Add(this, [this](TileNavigator*, engine::Vec3, engine::Vec3) {
            slideLearnt = true;
            Choose();
        });
    for (CarNavigator* car : engine().FindObjectsOfType<CarNavigator>(true))
        car->onPathAdded.Add(this, [this](CarNavigator*, engine::Vec3, engine::Vec3) {
            driveLearnt = true;
            Choose();
        });
}

// Sliding comes before driving; driving is also tried when sliding is not learnt but no tile lies
// aside. The glide restarts when the kind of lesson changes and otherwise keeps its time.
void FirstMovesGuide::Choose() {
    const Lesson before = m_lesson;
    if (!(!slideLearnt && ChooseSlide()) && !(!driveLearnt && ChooseDrive()))
        m_lesson = Lesson::None;
    if (m_lesson != before) m_time = 0;
}

bool FirstMovesGuide::ChooseSlide() {
    if (!roadEditor) return false;
    // The grid's key is the cell a tile belongs on; the cell it lies on is worked out from its
    // position. Locked tiles, tiles off the grid and tiles already home are passed over, and the
    // first one left is shown.
    for (const auto& [home, object] : roadEditor->GameGrid()) {
        const TileNavigator* tile = object ? object->GetComponent<TileNavigator>() : nullptr;
        std::int32_t cell = 0;
        if (!tile || tile->IsLocked() ||
            !GridGeometry::WorldToGridPosition(tile->transform().position(), cell, kGrid) ||
            cell == home)
            continue;
        m_lesson = Lesson::Slide;
        m_from = GridGeometry::GridToWorldPosition(cell, kGrid);
        m_to = GridGeometry::GridToWorldPosition(home, kGrid);
        return true;
    }
    return false;
}

bool FirstMovesGuide::ChooseDrive() {
    for (const CarNavigator* car : engine().FindObjectsOfType<CarNavigator>()) {
        if (!car->IsActivated()) continue;
        const engine::Vec3 at = car->transform().position();
        float nearest = std::numeric_limits<float>::max();
        for (engine::Vec3 finish : car->finishPos) {
            const float distance = engine::Vec3::Distance(at, finish);
            // A finish the car stands on is left out: with distances 0, 4 and 7 the arrow points
            // to the one at 4.
            if (distance < nearest && distance > 0) {
                nearest = distance;
                m_to = finish;
            }
        }
        if (nearest == std::numeric_limits<float>::max()) continue;
        m_lesson = Lesson::Drive;
        m_from = {at.x, 0, at.z};
        return true;
    }
    return false;
}

void FirstMovesGuide::Update() {
    if (!arrow) return;
    const bool shown = m_lesson != Lesson::None && handler && handler->enabled();
    if (arrow->activeSelf() != shown) arrow->SetActive(shown);
    if (!shown) return;
    m_time += time().deltaTime;
    const float cycle = glideTime * (1 + kRestShare);
    // With glideTime 1.4 a cycle is 1.68 s and u runs from 0 to 1.2: at 1.54 s it is 1.1 and the
    // arrow rests.
    const float u = std::fmod(m_time, cycle) / glideTime;  // past 1: resting, unseen
    const float t = engine::Clamp01(u);
    const engine::Vec3 along = engine::Vec3::Lerp(m_from, m_to, engine::SmoothStep01(t));
    arrow->transform().SetPosition(along + engine::Vec3::Up() * height);
    const engine::Vec3 way = m_to - m_from;
    // The sprite points along +z, so a way along +x gives atan2(1, 0), a turn of 90 degrees.
    arrow->transform().SetRotation(
        engine::Quat::Euler(0, std::atan2(way.x, way.z) * engine::kRadToDeg, 0));
    // The smaller ramp wins: t 0.075 gives 0.5 while fading in, t 0.9 gives 0.4 while fading out,
    // and from 0.15 to 0.75 the arrow is opaque.
    const float alpha = u > 1 ? 0 : engine::Clamp01(std::min(t / kFadeIn, (1 - t) / kFadeOut));
    if (auto* sprite = arrow->GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->color.a = alpha;
}

void FirstMovesGuide::RemapReferences(const engine::CloneMap& map) {
    map.Remap(roadEditor);
    map.Remap(arrow);
}
