/*
 * Builds the road tiles as templates: a root with layer, scale and a flat collider, and a child
 * with the mesh. A template keeps only its shape and variant; its function adds the parts to the
 * root it is given and fetches the mesh from a cache, so that equal tiles share one mesh and all
 * of them one material.
 */
#include "scenes/road_templates.h"

#include <array>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "models/board_models.h"

namespace {

constexpr float kTileSpan = 2;  // the root's own width; the walls of movable tiles expect it
// 12 / 2 = 6 for the 12-unit cell.
constexpr float kTileScale = kCellSize / kTileSpan;
constexpr float kSlabDepth = 0.1f;  // collider below the road surface, in the root's units

// Meshes are shared by every tile of a shape and variant.
std::shared_ptr<engine::Mesh> CachedMesh(RoadType type, int variant) {
    static std::array<std::array<std::shared_ptr<engine::Mesh>, models::kRoadVariants>, 5> meshes;
    // The remainder folds higher variants onto the existing slots. The slot is filled on first
    // use, and at() throws for a shape beyond the five rows.
    auto& mesh = meshes.at(static_cast<std::size_t>(type)).at(variant % models::kRoadVariants);
    if (!mesh) mesh = models::RoadTileMesh(type, variant);
    return mesh;
}

std::shared_ptr<engine::Material> TileMaterial() {
    static auto material = std::make_shared<engine::Material>("Tile");
    return material;
}

}  // namespace

engine::Template RoadTileTemplate(RoadType type, int variant) {
    std::string name = std::string("Road ") + RoadTypeName(type) + " " + std::to_string(variant);
    return engine::Template(name, [type, variant](engine::GameObject& root) {
        root.layer = engine::Layers::NameToLayer("Road");
        root.transform().localScale = engine::Vec3::One() * kTileScale;
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.size = {kTileSpan, kSlabDepth, kTileSpan};
        // Lowered by half its depth, the box reaches from -0.1 to 0, so its top lies level with
        // the root's origin.
        collider.center = {0, -kSlabDepth / 2, 0};

        engine::GameObject& model = root.CreateChild("Model");
        // Cancels the root's scale (6 * 1/6 = 1), so the mesh is shown in the size it was modelled
        // in.
        model.transform().localScale = engine::Vec3::One() / kTileScale;
        model.AddComponent<engine::MeshRenderer>(CachedMesh(type, variant), TileMaterial());
    });
}

std::vector<RoadTile> RoadTileTemplates() {
    std::vector<RoadTile> tiles;
    for (RoadType type : {RoadType::I, RoadType::L, RoadType::T, RoadType::X, RoadType::End}) {
        RoadTile tile{type, {}};
        for (int v = 0; v < models::kRoadVariants; ++v)
            tile.templates.push_back(RoadTileTemplate(type, v));
        tiles.push_back(std::move(tile));
    }
    return tiles;
}
