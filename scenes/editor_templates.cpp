/*
 * Builds helper objects for the editor layers in code: a thin collider plane and a grid plane for
 * a layer, and the template of a line with a color gradient. Both planes have the same size, so
 * the drawn grid covers just the area of the collider. The grid's texture is drawn pixel by pixel
 * and holds a single cell.
 */
#include "scenes/editor_templates.h"

#include <memory>

#include "engine/assets/primitives.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr engine::Rgba kLineStart{1.0f, 0.85f, 0.2f};
constexpr engine::Rgba kLineEnd{1.0f, 0.45f, 0.1f};
constexpr float kLineWidth = 1.5f;

constexpr float kPlaneSize = 10;
constexpr int kCellPixels = 32;
constexpr engine::Rgba kGridLine{1, 1, 1, 0.45f};

// One cell of the grid: a thin frame, clear inside; the material repeats it per cell.
std::shared_ptr<engine::Texture> GridCellTexture() {
    auto texture = std::make_shared<engine::Texture>("Grid Cell", kCellPixels, kCellPixels);
    texture->repeat = true;
    texture->Fill(engine::Rgba::Clear());
    // Each step sets one pixel on all four sides: i = 5 gives (5, 0), (0, 5), (5, 31) and (31, 5).
    for (int i = 0; i < kCellPixels; ++i)
        for (int edge : {0, kCellPixels - 1}) {
            texture->SetPixel(i, edge, kGridLine);
            texture->SetPixel(edge, i, kGridLine);
        }
    return texture;
}

}  // namespace

void AddLayerPlanes(engine::GameObject& layerObject, TileEditor& layer) {
    engine::GameObject& collider = layerObject.CreateChild("Collider Plane");
    collider.AddComponent<engine::BoxCollider>().size = {kPlaneSize, 0.01f, kPlaneSize};

    engine::GameObject& grid = layerObject.CreateChild("Grid Plane");
    auto material = std::make_shared<engine::Material>("Grid", engine::MaterialKind::Transparent);
    material->texture = GridCellTexture();
    grid.AddComponent<engine::MeshRenderer>(engine::PlaneMesh({kPlaneSize, kPlaneSize}), material);
    // The grid starts hidden, while the collider plane stays active.
    grid.SetActive(false);

    // The layer only points at its planes; they are children of layerObject, which must be the
    // object that goes with this layer.
    layer.colliderPlane = &collider;
    layer.gridPlane = &grid;
}

engine::Template LineHelperTemplate() {
    return engine::Template("Line Helper", [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.width = kLineWidth;
        line.startColor = kLineStart;
        line.endColor = kLineEnd;
    });
}
