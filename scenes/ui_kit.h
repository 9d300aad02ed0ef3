#pragma once
// The look of the game's own screens (menu, loading screen, settings, pause): one palette and
// a few builders for panels, labels and buttons on a 1280 x 720 reference canvas.

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "scenes/ui_rects.h"

namespace ui_kit {

using engine::Rgba;
using engine::Vec2;

inline constexpr Rgba kBackdrop{0.06f, 0.11f, 0.13f, 1};
inline constexpr Rgba kBackdropGlow{0.10f, 0.24f, 0.22f, 1};
inline constexpr Rgba kPanel{0.09f, 0.15f, 0.18f, 0.96f};
inline constexpr Rgba kCard{0.16f, 0.25f, 0.30f, 1};
inline constexpr Rgba kCardPicture{0.30f, 0.55f, 0.30f, 1};
inline constexpr Rgba kRoad{0.30f, 0.32f, 0.34f, 1};
inline constexpr Rgba kAccent{0.98f, 0.76f, 0.22f, 1};
inline constexpr Rgba kPrimary{0.18f, 0.55f, 0.42f, 1};
inline constexpr Rgba kSecondary{0.20f, 0.34f, 0.44f, 1};
inline constexpr Rgba kDanger{0.62f, 0.22f, 0.22f, 1};
inline constexpr Rgba kText{0.95f, 0.97f, 0.96f, 1};
inline constexpr Rgba kMuted{0.66f, 0.76f, 0.78f, 1};
inline constexpr Rgba kShade{0, 0, 0, 0.62f};

using Place = ui_rects::Anchor;
using ui_rects::kFill;
using ui_rects::kTopLeft;
using ui_rects::kTopRight;
inline constexpr Place kMiddle = ui_rects::kCentre;
inline constexpr Place kTopMiddle = ui_rects::kTopCentre;
inline constexpr Place kTopWide = ui_rects::kTopStretch;
inline constexpr Place kMiddleWide{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
inline constexpr Place kBottomLeft{{0, 0}, {0, 0}, {0, 0}};
inline constexpr Place kBottomMiddle{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline constexpr Place kBottomWide{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Place kLeftTall{{0, 0}, {0, 1}, {0, 0.5f}};

// An empty rect; `size` adds to the anchors' span, `at` moves the pivot off the anchors.
engine::GameObject& Box(engine::GameObject& parent, std::string name, Place place, Vec2 at,
                        Vec2 size);
// A colored rect that keeps the pointer from what lies behind it.
engine::GameObject& Panel(engine::GameObject& parent, std::string name, Place place, Vec2 at,
                          Vec2 size, Rgba color);
engine::Text& Label(engine::GameObject& parent, std::string name, Place place, Vec2 at, Vec2 size,
                    int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
// A label that shows `key` translated and follows language changes.
engine::Text& Caption(engine::GameObject& parent, std::string_view key, Place place, Vec2 at,
                      Vec2 size, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
// A colored button with a bold, translated caption filling it.
engine::Button& TextButton(engine::GameObject& parent, std::string_view key, Place place, Vec2 at,
                           Vec2 size, Rgba color, int fontSize = 22);
// A check box with its translated caption on the right.
engine::Toggle& CheckBox(engine::GameObject& parent, std::string_view key, Vec2 at, float width);
// A full-screen canvas with the game's reference size.
engine::GameObject& ScreenCanvas(engine::Scene& scene, std::string name, int sortingOrder = 0);

}  // namespace ui_kit
