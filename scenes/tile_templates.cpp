/*
 * Makes the templates for everything a movable tile shows besides its road: drag feedback, grass,
 * debris and path overlays, plus the materials and the editor's mirror label. Meshes, symbols and
 * sounds are mostly made once, outside the template functions, and captured by them, so the
 * objects built from a template share them. Tiles and overlays are measured in the tile's own
 * units, while the drag feedback undoes the tile's scale and is measured in world units.
 * UseTileTemplates hands the sets to a road layer.
 */
#include "scenes/tile_templates.h"

#include <array>
#include <string>

#include "board/tile_drag_handler.h"
#include "engine/assets/mesh_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/effects.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "models/board_models.h"
#include "models/palette.h"
#include "models/symbols.h"
#include "paths/nav_road_editor.h"

namespace {

using engine::Rgba;
using engine::Vec3;

constexpr float kTileSpan = 2 * NavRoadEditor::kTileHalfSpan;
// With a span of 2 and the 12-unit cell this is 6.
constexpr float kTileScale = kCellSize / kTileSpan;
constexpr float kSlabDepth = 0.1f;  // the grass tile's collider, below its surface

// The feedback works in world units under a tile scaled up to its cell.
constexpr float kRangeSpriteSize = 10;  // a scale of 2 (maxMove + 1) spans the reach
constexpr float kSymbolSize = 4;
constexpr float kArrowSize = 3;
constexpr float kArrowOffset = 8;
constexpr float kMarkerHeight = 0.05f;

const Rgba kRangeColor{1, 1, 1, 0.12f};  // faint: it lies over the neighbours' roads
const Rgba kMirrorColor{0.55f, 0.95f, 1, 0.95f};
constexpr float kMirrorMarkSize = 3.2f;
constexpr float kMirrorMarkOffset = 3.8f;  // toward a corner, off the middle of the road
const Rgba kMoveColor{1, 0.85f, 0.2f, 0.6f};
const Rgba kBlockedColor{0.9f, 0.15f, 0.1f, 0.9f};
const Rgba kArrowColor{1, 1, 1, 0.85f};
const Rgba kOverlayColor{0.3f, 0.75f, 1, 0.8f};

// Adds a child at a position in the parent's space. The texture may be left out, as for the range,
// the move marker, the mirror mark and the overlay strips, which are set apart by size and color
// alone.
engine::SpriteRenderer& AddSprite(engine::GameObject& parent, const std::string& name, Vec3 at,
                                  engine::Vec2 size, Rgba color,
                                  std::shared_ptr<engine::Texture> texture = nullptr) {
    engine::GameObject& child = parent.CreateChild(name);
    child.transform().localPosition = at;
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.size = size;
    sprite.color = color;
    sprite.sprite = std::move(texture);
    return sprite;
}

// Created on first use and then shared by the grass tiles of every variant.
std::shared_ptr<engine::Material> GrassMaterial() {
    static auto material = std::make_shared<engine::Material>("Grass");
    return material;
}

std::shared_ptr<engine::Mesh> CrateMesh() {
    engine::MeshBuilder b("Crate");
    // These measures appear again as the collider size in DebrisTemplate, so the two must change
    // together.
    b.Box({0, 0.15f, 0}, {0.45f, 0.3f, 0.35f}, models::palette::kWood);
    b.Box({0.1f, 0.35f, 0.05f}, {0.2f, 0.1f, 0.2f}, models::palette::kWood);
    return b.Build();
}

std::shared_ptr<engine::Mesh> ConeMesh() {
    engine::MeshBuilder b("Cone");
    b.Box({0, 0.01f, 0}, {0.16f, 0.02f, 0.16f}, {0.95f, 0.45f, 0.1f});
    // Starts at 0.02, the height of the base plate, so that the cone stands on it.
    b.Frustum({0, 0.02f, 0}, 0.06f, 0.01f, 0.2f, {0.95f, 0.45f, 0.1f}, 8);
    return b.Build();
}

std::shared_ptr<engine::Mesh> StonesMesh() {
    engine::MeshBuilder b("Stones");
    b.Ellipsoid({0.03f, 0.03f, 0}, {0.07f, 0.04f, 0.06f}, models::palette::kStone, 3, 5, 0.2f, 3);
    b.Ellipsoid({-0.06f, 0.02f, 0.05f}, {0.05f, 0.03f, 0.04f}, models::palette::kStone, 3, 5, 0.2f,
                4);
    return b.Build();
}

engine::Template DebrisTemplate(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                bool blocks) {
    // Mesh and material are captured as shared pointers, so each piece built from this template
    // uses the same two.
    auto material = std::make_shared<engine::Material>(name);
    return engine::Template(name, [mesh, material, blocks](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(mesh, material);
        // The road layer switches it off: debris never stops a tile.
        if (blocks) root.AddComponent<engine::BoxCollider>().size = {0.45f, 0.3f, 0.35f};
    });
}

// Strips from the tile's centre toward the open sides of a shape, unrotated.
std::vector<Vec3> OpenSides(RoadType type) {
    // Sides lie in the ground plane, with top as +z. The arrows of the drag feedback use the same
    // axes.
    const Vec3 right{1, 0, 0}, left{-1, 0, 0}, top{0, 0, 1}, bottom{0, 0, -1};
    switch (type) {
        case RoadType::I:
            return {top, bottom};
        case RoadType::L:
            return {right, top};
        case RoadType::T:
            return {right, top, bottom};
        case RoadType::X:
            return {left, right, top, bottom};
        case RoadType::End:
            return {bottom};
    }
    // For a value that no case names: no open sides, so no strips.
    return {};
}

// Draws one strip for each open side, so a T gets three and an X four, meeting at the centre.
engine::Template OverlayTemplate(RoadType type) {
    return engine::Template(
        std::string("Path ") + RoadTypeName(type), [type](engine::GameObject& root) {
            constexpr float width = 0.25f, half = NavRoadEditor::kTileHalfSpan;
            for (Vec3 side : OpenSides(type)) {
                // The sprite's two sizes run along x and z here, so the long one has to change
                // places with the direction.
                const bool alongX = side.x != 0;
                // With a half span of 1 the strip's centre lies at 0.5 and it reaches from the
                // middle to the edge. These are tile units, so the height is divided by the scale:
                // 0.05 / 6 becomes 0.05 again once scaled up.
                AddSprite(root, "Strip", side * (half / 2) + Vec3(0, kMarkerHeight / kTileScale, 0),
                          alongX ? engine::Vec2{half, width} : engine::Vec2{width, half},
                          kOverlayColor);
            }
        });
}

}  // namespace

engine::Template TileDragTemplate() {
    // Every tile shows the same symbols and plays the same sounds: drawn and synthesized once.
    auto lockSymbol = models::SymbolTexture(models::MarkerSymbol::Square);
    auto keySymbol = models::SymbolTexture(models::MarkerSymbol::Diamond);
    auto blockedSymbol = models::SymbolTexture(models::MarkerSymbol::Cross);
    auto arrowSymbol = models::SymbolTexture(models::MarkerSymbol::Triangle);
    auto slide = engine::synth::Slide();
    auto decline = engine::synth::Decline();
    return engine::Template("Tile feedback", [=](engine::GameObject& root) {
        // Under a tile scaled by 6 this brings the scale back to 1, so the sizes and offsets below
        // are world units.
        root.transform().localScale = Vec3::One() / kTileScale;
        auto& drag = root.AddComponent<TileDragHandler>();
        drag.rangeYOffset = kMarkerHeight;
        // Must name the layer that RoadTileTemplate gives its roots.
        drag.roadLayer = engine::LayerMask::GetMask({"Road"});

        auto& range =
            AddSprite(root, "Range", {}, {kRangeSpriteSize, kRangeSpriteSize}, kRangeColor);
        drag.range = &range.gameObject();
        // Covers exactly one cell. The flat markers are stacked in steps of 0.05, this one at 0.1,
        // the blocked sign at 0.15 and the mirror mark at 0.2, so that they do not share a plane
        // where they overlap.
        auto& move =
            AddSprite(root, "Move", {0, 2 * kMarkerHeight, 0}, {kCellSize, kCellSize}, kMoveColor);
        drag.move = &move.gameObject();
        auto& lock = AddSprite(root, "Lock", {0, 0, 0}, {kSymbolSize, kSymbolSize}, Rgba::White(),
                               lockSymbol);
        drag.locked = &lock.gameObject();
        auto& key =
            AddSprite(root, "Key", {0, 0, 0}, {kSymbolSize, kSymbolSize}, Rgba::White(), keySymbol);
        drag.key = &key.gameObject();
        auto& blocked = AddSprite(root, "Blocked", {0, 3 * kMarkerHeight, 0},
                                  {kSymbolSize * 2, kSymbolSize * 2}, kBlockedColor, blockedSymbol);
        drag.blocked = &blocked.gameObject();
        // Sits toward the left top corner. At 3.8 with a size of 3.2 it reaches from 2.2 to 5.4 on
        // both axes, inside the cell's edge at 6.
        auto& mirror = AddSprite(root, "Mirror mark",
                                 {-kMirrorMarkOffset, 4 * kMarkerHeight, kMirrorMarkOffset},
                                 {kMirrorMarkSize, kMirrorMarkSize}, kMirrorColor);
        drag.mirrorMark = &mirror.gameObject();

        const std::array<Vec3, TileDragHandler::kArrowCount> directions{
            Vec3{-1, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}};
        // Runs in step with the directions and with drag.arrows: left, right, top, bottom. The
        // symbol points to +z when unturned, and a turn of 90 about y points it to +x; reordering
        // one list means reordering all.
        const std::array<float, TileDragHandler::kArrowCount> turns{-90, 90, 0, 180};
        for (std::size_t i = 0; i < directions.size(); ++i) {
            // The centre is 8 from the middle and the arrow 3 long, so it covers 6.5 to 9.5 and
            // stays clear of the tile, whose edge is at 6.
            auto& arrow = AddSprite(root, "Arrow", directions[i] * kArrowOffset,
                                    {kArrowSize, kArrowSize}, kArrowColor, arrowSymbol);
            arrow.transform().localRotation = engine::Quat::Euler(0, turns[i], 0);
            drag.arrows[i] = &arrow;
        }
        // The area and the markers start hidden. The arrows are not in this list: they stay active
        // and are handed over as renderers, not as objects.
        for (engine::GameObject* shown :
             {&range.gameObject(), &move.gameObject(), &lock.gameObject(), &key.gameObject(),
              &blocked.gameObject(), &mirror.gameObject()})
            shown->SetActive(false);

        // Sits on the root, so hiding a marker does not affect it.
        auto& audio = root.AddComponent<engine::AudioSource>();
        drag.audioSrc = &audio;
        drag.slideClips = {slide};
        drag.declineClip = decline;
    });
}

std::vector<engine::Template> GrassTileTemplates() {
    std::vector<engine::Template> templates;
    for (int variant = 0; variant < models::kGrassVariants; ++variant) {
        // Built here and captured, so that the tiles of a variant share one mesh.
        auto mesh = models::GrassTileMesh(variant);
        templates.emplace_back("Grass " + std::to_string(variant),
                               [mesh](engine::GameObject& root) {
                                   // The same build as a road tile: scaled root, collider with its
                                   // top at the origin, and a child that cancels the scale. Unlike
                                   // there, no layer is set.
                                   root.transform().localScale = Vec3::One() * kTileScale;
                                   auto& collider = root.AddComponent<engine::BoxCollider>();
                                   collider.size = {kTileSpan, kSlabDepth, kTileSpan};
                                   collider.center = {0, -kSlabDepth / 2, 0};
                                   engine::GameObject& model = root.CreateChild("Model");
                                   model.transform().localScale = Vec3::One() / kTileScale;
                                   model.AddComponent<engine::MeshRenderer>(mesh, GrassMaterial());
                               });
    }
    return templates;
}

std::vector<engine::Template> DebrisTemplates() {
    // The position in this list is the id that bigDebrisMaxId is compared with, so the crate has
    // to stay first. It is also the only one with a collider.
    return {DebrisTemplate("Crate", CrateMesh(), true), DebrisTemplate("Cone", ConeMesh(), false),
            DebrisTemplate("Stones", StonesMesh(), false)};
}

std::vector<PathTile> PathOverlayTemplates() {
    std::vector<PathTile> overlays;
    for (RoadType type : {RoadType::I, RoadType::L, RoadType::T, RoadType::X, RoadType::End})
        overlays.push_back({type, OverlayTemplate(type)});
    return overlays;
}

// Makes new materials on every call. The first shares its name with the material in the road
// templates but is a separate object, so changing one does not change the other.
std::vector<std::shared_ptr<engine::Material>> TileMaterials() {
    return {std::make_shared<engine::Material>("Tile"),
            std::make_shared<engine::Material>("Tile Warm", engine::MaterialKind::Lit,
                                               Rgba{1, 0.95f, 0.85f}),
            std::make_shared<engine::Material>("Tile Cool", engine::MaterialKind::Lit,
                                               Rgba{0.9f, 0.95f, 1})};
}

engine::Template MirrorLabelTemplate() {
    return engine::Template("Mirror label", [](engine::GameObject& root) {
        auto& text = root.AddComponent<engine::Text>();
        text.fontSize = 40;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = Rgba::White();
    });
}

// Only sets fields of the layer; the road tiles themselves come from RoadTileTemplates. Nearly all
// parts are built anew for each call, so layers set up separately do not share their meshes and
// symbols.
void UseTileTemplates(NavRoadEditor& layer) {
    layer.tileDragTemplate = TileDragTemplate();
    layer.debrisTemplates = DebrisTemplates();
    // Ids start at 0, so with -1 not even the crate counts as big.
    layer.bigDebrisMaxId =
        -1;  // all by the kerb: nothing lies in the middle of the road, under a car
    layer.allowDebris = true;
    layer.tileMaterials = TileMaterials();
    layer.nonWalkTemplates = GrassTileTemplates();
    layer.pathTileTemplates = PathOverlayTemplates();
}
