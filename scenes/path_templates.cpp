#include "scenes/path_templates.h"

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
constexpr float kSymbolShare = 0.45f;  // of the pad
constexpr float kLift = 0.05f;         // above the road, below the cars
constexpr int kTextureSize = 64;
constexpr int kSamples = 3;  // per pixel and axis, for smooth edges
constexpr float kCheckerAlpha = 0.35f;

// A white pad of the symbol's outline; finish pads are checkered in full and faint white.
std::shared_ptr<engine::Texture> PadTexture(MarkerSymbol shape, bool checkered) {
    auto texture = std::make_shared<engine::Texture>(
        std::string(checkered ? "Finish pad " : "Start pad ") + std::to_string(int(shape)),
        kTextureSize, kTextureSize);
    for (int py = 0; py < kTextureSize; ++py)
        for (int px = 0; px < kTextureSize; ++px) {
            float covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    float x = ((px + (sx + 0.5f) / kSamples) / kTextureSize) * 2 - 1;
                    float y = 1 - ((py + (sy + 0.5f) / kSamples) / kTextureSize) * 2;
                    if (models::SymbolCovers(shape, x * 0.92f, y * 0.92f)) covered += 1;
                }
            covered /= kSamples * kSamples;
            const bool light = checkered && ((px / 8 + py / 8) % 2 == 1);
            texture->SetPixel(px, py, {1, 1, 1, covered * (light ? kCheckerAlpha : 1)});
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

// The pad in the path color with the color's symbol on it: the marker is the first sprite.
engine::SpriteRenderer& AddMarker(engine::GameObject& parent,
                                  const std::shared_ptr<engine::Texture>& pad) {
    engine::SpriteRenderer& marker = AddFlatSprite(parent, "Marker", kPadSize, 1);
    marker.sprite = pad;
    AddSymbol(marker.gameObject(), marker, {0, 0.01f, 0}, kPadSize * kSymbolShare);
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

// A ring round the car, shown while the car takes drags, and the symbol on its roof, where
// the car does not hide it.
engine::Template CarTemplate(PathTheme theme) {
    return engine::Template(
        theme == PathTheme::Knights ? "Knight" : "Car", [theme](engine::GameObject& root) {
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
            engine::SpriteRenderer& ring = AddFlatSprite(root, "Marker", kCellSize * 0.9f, 0);
            ring.sprite = models::SymbolTexture(MarkerSymbol::Ring);
            AddSymbol(root, ring, {0, shape.bounds().max().y + 0.3f, 0}, kPadSize * 0.4f);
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
