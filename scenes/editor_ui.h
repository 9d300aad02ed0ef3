#pragma once
// Building blocks of the editor's and the QR screens' UI: rects placed by anchor, panels,
// labels, buttons, text inputs and drop-downs, in canvas units of a 1280 x 720 screen. Every
// caption is a text key shown translated.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "scenes/ui_rects.h"

// Drop-down options and input placeholders are text keys too, shown translated in the
// current language.
class LocalizedWidget : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dropdown;
    std::vector<std::string> optionKeys;
    engine::Ref<engine::InputField> input;
    std::string placeholderKey;

protected:
    void Start() override;

private:
    void Apply();
};

namespace editor_ui {

inline constexpr engine::Rgba kPanel{0.05f, 0.08f, 0.11f, 0.86f};
inline constexpr engine::Rgba kButton{0.16f, 0.42f, 0.62f, 0.95f};
inline constexpr engine::Rgba kChosen{0.95f, 0.62f, 0.15f, 0.98f};
inline constexpr engine::Rgba kField{0.92f, 0.94f, 0.96f, 1};
inline constexpr engine::Rgba kCaption{0.72f, 0.8f, 0.88f, 1};
inline constexpr engine::Rgba kMessage{1, 0.86f, 0.35f, 1};
inline constexpr int kTextSize = 15;

using Anchor = ui_rects::Anchor;
using ui_rects::kCentre;
using ui_rects::kFill;
using ui_rects::kTopLeft;
using ui_rects::kTopRight;
using ui_rects::kTopStretch;
inline constexpr Anchor kBottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Anchor kLeftStretch{{0, 0}, {0, 1}, {0, 0.5f}};
inline constexpr Anchor kRightStretch{{1, 0}, {1, 1}, {1, 0.5f}};

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
using ui_rects::AddRect;
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, Anchor anchor,
                          engine::Vec2 position, engine::Vec2 size);
// A label; with `key` it shows the key translated, else the text set later.
engine::Text& Label(engine::GameObject& parent, std::string_view key, Anchor anchor,
                    engine::Vec2 position, engine::Vec2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
engine::Button& Button(engine::GameObject& parent, std::string_view key, Anchor anchor,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick);
engine::InputField& Input(engine::GameObject& parent, const std::string& name,
                          std::string_view placeholderKey, Anchor anchor, engine::Vec2 position,
                          engine::Vec2 size);
// A caption above a drop-down of the options (translated keys).
engine::Dropdown& Choice(engine::GameObject& parent, std::string_view captionKey,
                         const std::vector<std::string>& optionKeys, Anchor anchor,
                         engine::Vec2 position, float width);

}  // namespace editor_ui
