#include "scenes/path_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "models/board_models.h"
#include "models/figure_models.h"
#include "models/symbols.h"
#include "paths/alt_start_block.h"
#include "paths/car_navigator.h"
#include "paths/car_paint.h"
#include "paths/finish_block.h"
#include "paths/marker_animator.h"
#include "paths/path_palette.h"
#include "paths/path_symbol.h"
#include "paths/required_block.h"
#include "paths/start_block.h"
#include "paths/universal_block.h"

namespace {

using models::MarkerSymbol;

constexpr float kPadSize = kCellSize * 0.75f;
constexpr float kSymbolShare = 0.22f;  // of the cell
constexpr float kSymbolCorner = 4.6f;  // from the cell's centre along x and z
constexpr float kLift = 0.05f;         // above the road, below the cars
constexpr int kTextureSize = 64;
constexpr int kSamples = 3;  // per pixel and axis, for smooth edges
constexpr float kCheckerAlpha = 0.35f;

// Where a pad is drawn, by its distance inward from the outline (the symbol's scale): a dark
// rim round the outside, the path's color inward of it, and on a start pad a dark rim round
// the hole the car stands in, so the car never sits on its own color.
constexpr float kPadOutline = 0.92f;
constexpr float kPadRim = 0.85f;
constexpr float kRingInner = 0.58f;
constexpr float kRingHole = 0.52f;
constexpr float kRimAlpha = 0.85f;
constexpr float kShadowAlpha = 0.7f;
constexpr float kShadowGrowth = 1.5f;  // of the car's footprint

// A start pad is a ring, a finish pad a checkered plate, both in white (the path's color tints
// them) with dark rims that the tint leaves dark.
std::shared_ptr<engine::Texture> PadTexture(MarkerSymbol shape, bool checkered) {
    auto texture = std::make_shared<engine::Texture>(
        std::string(checkered ? "Finish pad " : "Start pad ") + std::to_string(int(shape)),
        kTextureSize, kTextureSize);
    auto within = [shape](float x, float y, float scale) {
        return models::SymbolCovers(shape, x / scale, y / scale);
    };
    for (int py = 0; py < kTextureSize; ++py)
        for (int px = 0; px < kTextureSize; ++px) {
            engine::Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    float x = ((px + (sx + 0.5f) / kSamples) / kTextureSize) * 2 - 1;
                    float y = 1 - ((py + (sy + 0.5f) / kSamples) / kTextureSize) * 2;
                    engine::Rgba c{0, 0, 0, 0};
                    if (!within(x, y, kPadOutline)) {
                        c = {0, 0, 0, 0};
                    } else if (!within(x, y, kPadRim)) {
                        c = {0, 0, 0, kRimAlpha};
                    } else if (checkered) {
                        const bool light = (px / 8 + py / 8) % 2 == 1;
                        c = {1, 1, 1, light ? kCheckerAlpha : 1};
                    } else if (within(x, y, kRingInner)) {
                        c = within(x, y, kRingHole) ? engine::Rgba{0, 0, 0, 0}
                                                    : engine::Rgba{0, 0, 0, kRimAlpha};
                    } else {
                        c = {1, 1, 1, 1};
                    }
                    // Premultiplied while summing, so dark and clear samples blend right.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const float n = kSamples * kSamples;
            const float alpha = sum.a / n;
            texture->SetPixel(px, py,
                              alpha > 0
                                  ? engine::Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha}
                                  : engine::Rgba{0, 0, 0, 0});
        }
    return texture;
}

// The soft dark footprint a car stands on: it keeps the car apart from whatever is under it.
std::shared_ptr<engine::Texture> ShadowTexture() {
    auto texture = std::make_shared<engine::Texture>("Car shadow", kTextureSize, kTextureSize);
    for (int py = 0; py < kTextureSize; ++py)
        for (int px = 0; px < kTextureSize; ++px) {
            const float x = ((px + 0.5f) / kTextureSize) * 2 - 1;
            const float y = ((py + 0.5f) / kTextureSize) * 2 - 1;
            const float r = std::sqrt(x * x + y * y);
            const float fade = engine::Clamp01((1 - r) / 0.25f);
            texture->SetPixel(px, py, {0, 0, 0, kShadowAlpha * fade});
        }
    return texture;
}

engine::LayerMask RoadMask() {
    return engine::LayerMask::GetMask({"Road"});
}

// A flat sprite child of `parent`, drawn above the road.
engine::SpriteRenderer& AddFlatSprite(engine::GameObject& parent, const std::string& name,
                                      float size, int order) {
    engine::GameObject& object = parent.CreateChild(name);
    object.transform().localPosition = {0, kLift, 0};
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.size = {size, size};
    sprite.sortingOrder = order;
    return sprite;
}

// The symbol of the marker's color, as a child of `parent`.
engine::SpriteRenderer& AddSymbol(engine::GameObject& parent, engine::SpriteRenderer& marker,
                                  engine::Vec3 position, float size) {
    engine::SpriteRenderer& symbol = AddFlatSprite(parent, "Symbol", size, 2);
    symbol.transform().localPosition = position;
    auto& follower = symbol.gameObject().AddComponent<PathSymbol>();
    follower.marker = &marker;
    follower.symbol = &symbol;
    return symbol;
}

// The pad in the path color with the color's symbol beside it, in a corner of the cell where
// no car covers it: the marker is the first sprite.
engine::SpriteRenderer& AddMarker(engine::GameObject& parent,
                                  const std::shared_ptr<engine::Texture>& pad) {
    engine::SpriteRenderer& marker = AddFlatSprite(parent, "Marker", kPadSize, 1);
    marker.sprite = pad;
    AddSymbol(marker.gameObject(), marker, {-kSymbolCorner, 0.01f, kSymbolCorner},
              kCellSize * kSymbolShare);
    return marker;
}

template <class Block>
Block& AddBlock(engine::GameObject& root) {
    auto& block = root.AddComponent<Block>();
    block.roadLayer = RoadMask();
    return block;
}

engine::Template StartTemplate(engine::Template car, std::shared_ptr<engine::Texture> pad) {
    return engine::Template("Start", [car, pad](engine::GameObject& root) {
        auto& start = AddBlock<StartBlock>(root);
        start.carTemplate = car;
        AddMarker(root, pad);
        engine::SpriteRenderer& rules = AddFlatSprite(root, "Rules", kPadSize * 0.3f, 3);
        rules.transform().localPosition = {kPadSize * 0.4f, kLift + 0.02f, kPadSize * 0.4f};
        rules.sprite = models::SymbolTexture(MarkerSymbol::Circle);
        rules.color = engine::Rgba::Black();
        start.rulesSprite = &rules;
    });
}

engine::Template AltStartTemplate(std::shared_ptr<engine::Texture> pad) {
    return engine::Template("Alternative start", [pad](engine::GameObject& root) {
        AddBlock<AltStartBlock>(root);
        root.layer = engine::Layers::NameToLayer("Block");
        auto& hitArea = root.AddComponent<engine::BoxCollider>();
        hitArea.size = {kPadSize, 0.3f, kPadSize};
        hitArea.center = {0, 0.15f, 0};
        AddMarker(root, pad);
    });
}

template <class Block>
engine::Template GoalTemplate(const std::string& name, std::shared_ptr<engine::Texture> pad,
                              engine::Rgba color) {
    return engine::Template(name, [pad, color](engine::GameObject& root) {
        AddBlock<Block>(root).pathColor = color;
        AddMarker(root, pad).color = color;
    });
}

// The first child takes the order scale; the flash grows from nothing when the checkpoint is
// the one a car should have taken.
engine::Template CheckpointTemplate(std::shared_ptr<engine::Texture> pad) {
    return engine::Template("Checkpoint", [pad](engine::GameObject& root) {
        AddBlock<RequiredBlock>(root);
        engine::GameObject& order = root.CreateChild("Order");
        AddMarker(order, pad);
        engine::SpriteRenderer& flash = AddFlatSprite(order, "Flash", kPadSize, 4);
        flash.sprite = models::SymbolTexture(MarkerSymbol::Ring);
        auto& animator = order.AddComponent<MarkerAnimator>();
        animator.sprite = &flash;
        animator.scaleMinMax = {0, 1.6f};
        animator.animLength = 0.6f;
    });
}

}  // namespace

// A dark footprint under the car, shown while the car takes drags: the car stands out from its
// pad, the road and the grass whatever its color. Its symbol is on the pad beside it.
engine::Template CarTemplate(PathTheme theme) {
    auto shadowTexture = ShadowTexture();
    return engine::Template(
        theme == PathTheme::Knights ? "Knight" : "Car",
        [theme, shadowTexture](engine::GameObject& root) {
            root.AddComponent<CarNavigator>();
            auto& body = root.AddComponent<engine::BoxCollider>();  // takes the drags
            body.size = {7, 5, 8};
            body.center = {0, 2.5f, 0};
            engine::GameObject& model = root.CreateChild("Model");
            const bool knight = theme == PathTheme::Knights;
            const engine::Model shape = knight ? models::KnightModel(engine::Rgba::White())
                                               : models::CarModel(engine::Rgba::White());
            engine::AddModel(model, shape);
            model.AddComponent<CarPaint>().partNames = {knight ? "Figure" : "Body"};
            const engine::Vec3 size = shape.bounds().size;
            engine::SpriteRenderer& shadow = AddFlatSprite(root, "Marker", 1, 5);
            shadow.size = {size.x * kShadowGrowth, size.z * kShadowGrowth};
            shadow.sprite = shadowTexture;
            shadow.transform().localPosition = {0, kLift + 0.03f, 0};
        });
}

std::vector<PathSprites> PathMarkerSprites() {
    std::vector<PathSprites> sprites;
    for (MarkerSymbol shape : {MarkerSymbol::Square, MarkerSymbol::Circle, MarkerSymbol::Diamond})
        sprites.push_back({PadTexture(shape, false), PadTexture(shape, true), {1, 0.55f, 1}});
    return sprites;
}

void UsePathTemplates(StartFinishEditor& layer, PathTheme theme) {
    std::vector<PathSprites> sprites = PathMarkerSprites();
    const PathSprites& first = sprites.front();
    layer.pathColors = PathPaletteColors();
    layer.pathSprites = sprites;
    layer.startTemplate = StartTemplate(CarTemplate(theme), first.start);
    layer.altStartTemplate = AltStartTemplate(first.start);
    layer.finishTemplate = GoalTemplate<FinishBlock>("Finish", first.finish, engine::Rgba::White());
    layer.altFinishTemplate =
        GoalTemplate<FinishBlock>("Alternative finish", first.finish, engine::Rgba::White());
    layer.requiredTemplate = CheckpointTemplate(first.finish);
    layer.universalTemplate =
        GoalTemplate<UniversalBlock>("Universal goal", first.finish, engine::Rgba::White());
}
