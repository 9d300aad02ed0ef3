/*
 * Builds ready-styled UI pieces as children of a given object and keeps their words in the current
 * language. The builders place a rect, add the engine component with the editor's colours and text
 * size, and return it for further set-up by the caller. Captions are translated through
 * LocalizedString; drop-down options and placeholders through a LocalizedWidget on the same
 * object, which fills them at its start and again after each language change.
 */
#include "scenes/editor_ui.h"

#include <utility>

#include "catalogue/localization_manager.h"
#include "catalogue/localized_string.h"

namespace {

constexpr float kCaptionHeight = 20;
constexpr float kChoiceHeight = 28;

// Without a localization manager the key itself is shown, so the UI has readable captions instead
// of blanks.
std::string Translated(const std::string& key) {
    LocalizationManager* loc = LocalizationManager::instance();
    return loc ? loc->Translate(key) : key;
}

}  // namespace

void LocalizedWidget::Start() {
    if (LocalizationManager* loc = LocalizationManager::instance())
        loc->onLocalizationChanged.Add(this, [this] { Apply(); });
    Apply();
}

// Runs again on each language change, so it replaces what is there instead of adding to it. Either
// reference may be empty: Input sets just the text field and Choice just the drop-down.
void LocalizedWidget::Apply() {
    if (dropdown) {
        // The choice is kept by index across the refill, which works because the options come back
        // in the order of optionKeys. It is put back without notifying, so a change of language
        // does not look like a choice by the user.
        const int chosen = dropdown->value();
        std::vector<std::string> options;
        for (const std::string& key : optionKeys) options.push_back(Translated(key));
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
        dropdown->SetValueWithoutNotify(chosen);
    }
    if (input) input->placeholder = Translated(placeholderKey);
}

namespace editor_ui {

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject& root = scene.CreateObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 1;  // by the height, so texts keep a readable size
    canvas.sortingOrder = sortingOrder;
    return root;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, Anchor anchor,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& panel = AddRect(parent, name, anchor, position, size);
    panel.AddComponent<engine::Image>().color = kPanel;
    return panel;
}

engine::Text& Label(engine::GameObject& parent, std::string_view key, Anchor anchor,
                    engine::Vec2 position, engine::Vec2 size, engine::TextAnchor alignment) {
    const std::string name = key.empty() ? "Label" : std::string(key);
    auto& text = AddRect(parent, name, anchor, position, size).AddComponent<engine::Text>();
    text.fontSize = kTextSize;
    text.alignment = alignment;
    text.wrap = false;
    // Without a key no translation is attached, so a text the caller sets later is not
    // overwritten.
    if (!key.empty()) LocalizedString::AddTo(text, key);
    return text;
}

engine::Button& Button(engine::GameObject& parent, std::string_view key, Anchor anchor,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick) {
    engine::GameObject& object =
        AddRect(parent, std::string(key) + " button", anchor, position, size);
    object.AddComponent<engine::Image>().color = kButton;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    engine::Text& label = Label(object, key, kFill, {}, {}, engine::TextAnchor::MiddleCenter);
    label.fontStyle = engine::FontStyle::Bold;
    return button;
}

engine::InputField& Input(engine::GameObject& parent, const std::string& name,
                          std::string_view placeholderKey, Anchor anchor, engine::Vec2 position,
                          engine::Vec2 size) {
    engine::GameObject& object = AddRect(parent, name, anchor, position, size);
    object.AddComponent<engine::Image>().color = kField;
    auto& field = object.AddComponent<engine::InputField>();
    field.fontSize = kTextSize;
    auto& localized = object.AddComponent<LocalizedWidget>();
    localized.input = &field;
    localized.placeholderKey = placeholderKey;
    return field;
}

engine::Dropdown& Choice(engine::GameObject& parent, std::string_view captionKey,
                         const std::vector<std::string>& optionKeys, Anchor anchor,
                         engine::Vec2 position, float width) {
    engine::Text& caption = Label(parent, captionKey, anchor, position, {width, kCaptionHeight});
    caption.color = kCaption;
    // The list hangs one caption height below the caption: a caption at y -10 puts it at y -30.
    engine::GameObject& object =
        AddRect(parent, std::string(captionKey) + " list", anchor,
                position - engine::Vec2{0, kCaptionHeight}, {width, kChoiceHeight});
    object.AddComponent<engine::Image>().color = kField;
    auto& list = object.AddComponent<engine::Dropdown>();
    list.fontSize = kTextSize;
    // No LocalizedWidget in this case: with no keys its Apply would clear the options the caller
    // fills in.
    if (optionKeys.empty()) return list;  // filled by the caller
    list.AddOptions(optionKeys);          // until the translation starts
    auto& localized = object.AddComponent<LocalizedWidget>();
    localized.dropdown = &list;
    localized.optionKeys = optionKeys;
    return list;
}

}  // namespace editor_ui
