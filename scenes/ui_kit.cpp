/*
 * Builds the screens' parts on top of each other: Box makes a bare rect, Panel adds a colored
 * image, Label a text, and Caption a label tied to a translation key. TextButton and CheckBox are
 * put together from these. Each builder returns the part a caller goes on to set up, such as the
 * button for its click or the text for its style, and the parts hang below the given parent.
 */
#include "scenes/ui_kit.h"

#include "catalogue/localized_string.h"

namespace ui_kit {

namespace {

// Side of the square and height of its row alike.
constexpr float kCheckSide = 30;

}  // namespace

engine::GameObject& Box(engine::GameObject& parent, std::string name, Place place, Vec2 at,
                        Vec2 size) {
    return ui_rects::AddRect(parent, name, place, at, size);
}

engine::GameObject& Panel(engine::GameObject& parent, std::string name, Place place, Vec2 at,
                          Vec2 size, Rgba color) {
    engine::GameObject& panel = Box(parent, std::move(name), place, at, size);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    // Makes the panel catch the pointer. The shades rely on it to cover what lies behind them; a
    // plain Box has no image and gets no such target.
    image.raycastTarget = true;
    return panel;
}

engine::Text& Label(engine::GameObject& parent, std::string name, Place place, Vec2 at, Vec2 size,
                    int fontSize, engine::TextAnchor alignment) {
    auto& label = Box(parent, std::move(name), place, at, size).AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = kText;
    return label;
}

engine::Text& Caption(engine::GameObject& parent, std::string_view key, Place place, Vec2 at,
                      Vec2 size, int fontSize, engine::TextAnchor alignment) {
    // The key serves twice, as the object's name and as the source of the shown text. Label itself
    // sets no text.
    engine::Text& label = Label(parent, std::string(key), place, at, size, fontSize, alignment);
    LocalizedString::AddTo(label, key);
    return label;
}

engine::Button& TextButton(engine::GameObject& parent, std::string_view key, Place place, Vec2 at,
                           Vec2 size, Rgba color, int fontSize) {
    engine::GameObject& object =
        Panel(parent, std::string(key) + " button", place, at, size, color);
    auto& button = object.AddComponent<engine::Button>();
    // Filling with no offset and no extra size makes the caption exactly as large as the button,
    // whatever size the caller chose.
    engine::Text& caption =
        Caption(object, key, kFill, {}, {}, fontSize, engine::TextAnchor::MiddleCenter);
    caption.fontStyle = engine::FontStyle::Bold;
    caption.shadow = true;
    return button;
}

engine::Toggle& CheckBox(engine::GameObject& parent, std::string_view key, Vec2 at, float width) {
    engine::GameObject& row =
        Box(parent, std::string(key) + " toggle", kTopLeft, at, {width, kCheckSide});
    engine::GameObject& box = Box(row, "Box", kTopLeft, {}, {kCheckSide, kCheckSide});
    // The toggle sits on the square, not on the row, so the game object of the returned toggle is
    // the square.
    auto& toggle = box.AddComponent<engine::Toggle>();
    // Starts 12 to the right of the square and takes the rest of the row: for a width of 480 it
    // begins at 42 and is 438 wide.
    Caption(row, key, kTopLeft, {kCheckSide + 12, 0}, {width - kCheckSide - 12, kCheckSide}, 20);
    return toggle;
}

engine::GameObject& ScreenCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& root = scene.CreateObject(std::move(name));
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Positions and sizes given to the builders under this canvas count in these units, not in
    // screen pixels.
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = sortingOrder;
    return root;
}

}  // namespace ui_kit
