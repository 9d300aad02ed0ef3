/*
 * Builds the settings window inside a dimming panel, laying out its rows from the top by a running
 * offset. The controls made here are handed by pointer to a SettingsHandler on the dimming panel,
 * which works with the stored settings; only the Back button is dealt with here. The panel is left
 * hidden, and a caller opens it by activating the game object of the returned handler.
 */
#include "scenes/settings_panel.h"

#include "catalogue/shown_texts.h"
#include "scenes/ui_kit.h"

namespace {

using namespace ui_kit;

constexpr Vec2 kWindow{560, 520};
constexpr float kInset = 40;
constexpr float kRow = 46;
constexpr int kNameLimit = 24;

}  // namespace

SettingsHandler& AddSettingsPanel(engine::GameObject& canvas, SettingsManager& settings) {
    // Dims the screen behind the window and keeps the pointer from it.
    engine::GameObject& shade = Panel(canvas, "Settings", kFill, {}, {}, kShade);
    engine::GameObject& window = Panel(shade, "Window", kMiddle, {}, kWindow, kPanel);
    Panel(window, "Accent", kTopWide, {}, {0, 6}, kAccent);
    // The place stretches with the window, so the negative width takes an inset off each side: 560
    // - 80 = 480.
    engine::Text& title = Caption(window, shown_texts::kSettings, kTopWide, {0, -20},
                                  {-2 * kInset, 50}, 34, engine::TextAnchor::MiddleLeft);
    title.fontStyle = engine::FontStyle::Bold;

    auto& panel = shade.AddComponent<SettingsHandler>();
    panel.setMan = &settings;
    // 480, of which the captions below take 200 and leave 280 for the list and the name field.
    const float width = kWindow.x - 2 * kInset;
    float top = -92;
    panel.timer = &CheckBox(window, shown_texts::kTimer, {kInset, top}, width);
    // The subtraction happens before the value is used, so the four boxes lie at -92, -138, -184
    // and -230.
    panel.nightMode = &CheckBox(window, shown_texts::kNightMode, {kInset, top -= kRow}, width);
    panel.visuals = &CheckBox(window, shown_texts::kVisualAids, {kInset, top -= kRow}, width);
    panel.shake = &CheckBox(window, shown_texts::kCameraShake, {kInset, top -= kRow}, width);

    // The taller rows get extra space: the language lands at -286 and the name at -338.
    top -= kRow + 10;
    Caption(window, shown_texts::kLanguage, kTopLeft, {kInset, top}, {200, 36}, 20);
    engine::GameObject& language =
        Panel(window, "Language list", kTopLeft, {kInset + 200, top}, {width - 200, 36}, kCard);
    auto& list = language.AddComponent<engine::Dropdown>();
    list.fontSize = 20;
    panel.localization = &list;

    top -= kRow + 6;
    Caption(window, shown_texts::kPlayerName, kTopLeft, {kInset, top}, {200, 36}, 20);
    engine::GameObject& name =
        Panel(window, "Player name", kTopLeft, {kInset + 200, top}, {width - 200, 36}, kCard);
    auto& field = name.AddComponent<engine::InputField>();
    field.fontSize = 20;
    field.characterLimit = kNameLimit;
    panel.userName = &field;

    engine::Button& back =
        TextButton(window, shown_texts::kBack, kBottomMiddle, {0, 28}, {220, 52}, kPrimary);
    back.onClick.Add(&panel, [&shade] { shade.SetActive(false); });
    shade.SetActive(false);
    return panel;
}
