/*
 * Checks the rules of the single widgets by acting on them through ui_driver or their own setters.
 * Listeners write into local counters and vectors, so a test can show both that an event came and
 * that none came when the value stayed the same. The driver's result tells whether the request
 * could be met, not whether anything changed: setting a toggle to the state it already has gives
 * true, while clicking a button that is not interactable gives false.
 */
#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "test_ui_support.h"

using namespace engine;

using UiWidgets = UiTest;

TEST_F(UiWidgets, ButtonRaisesOnClickOnlyWhileItCanBePressed) {
    Button& button = Add<Button>(root(), "Play", {0, 0}, {100, 40});
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    EXPECT_TRUE(ui_driver::Click(button.gameObject()));
    // (50, 20) is the centre of the 100 x 40 button in the screen's corner. Together with the
    // click by object this makes the two clicks counted below; the refused ones add nothing.
    EXPECT_TRUE(ui_driver::ClickAt(world.engine, {50, 20}));
    button.interactable = false;
    EXPECT_FALSE(ui_driver::Click(button.gameObject()));
    button.interactable = true;
    root().SetActive(false);
    EXPECT_FALSE(ui_driver::Click(button.gameObject()));
    EXPECT_EQ(clicks, 2);

    // An object with nothing to click on it is a mistake in the caller and throws, unlike a button
    // that is only blocked at the moment.
    EXPECT_THROW(ui_driver::Click(root()), std::invalid_argument);
}

TEST_F(UiWidgets, TogglesOfAGroupKeepOneOn) {
    ToggleGroup& tabs = root().AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Toggle*> toggles;
    for (const char* name : {"Campaign", "Extra", "User"}) {
        Toggle& t = Add<Toggle>(root(), name);
        t.group = &tabs;
        // The name is captured by value because the loop variable changes, while events is shared
        // by all three listeners so that their order can be compared.
        t.onValueChanged.Add(
            [&events, name](bool on) { events.push_back(name + std::string(on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    // Switching the first toggle on may have raised events of its own; only those of the following
    // clicks are of interest.
    events.clear();

    EXPECT_TRUE(ui_driver::Click(toggles[2]->gameObject()));
    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(events, (std::vector<std::string>{"Campaign-", "User+"}));
    EXPECT_FALSE(ui_driver::Click(toggles[2]->gameObject()));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());

    tabs.allowSwitchOff = true;
    EXPECT_TRUE(ui_driver::SetToggle(toggles[2]->gameObject(), false));
    EXPECT_EQ(events.back(), "User-");
    EXPECT_TRUE(ui_driver::SetToggle(toggles[2]->gameObject(), false));  // already so: no event
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(UiWidgets, ClonedTogglesBelongToTheClonedGroup) {
    GameObject& menu = Place(root(), "Menu", {0, 0}, {300, 100});
    ToggleGroup& group = menu.AddComponent<ToggleGroup>();
    Toggle& tab = Add<Toggle>(menu, "Tab");
    tab.group = &group;

    GameObject& copy = Template::Of(menu).Instantiate(root());
    Toggle* copiedTab = copy.GetComponentInChildren<Toggle>();
    ASSERT_NE(copiedTab, nullptr);
    // A reference to something inside the cloned tree must point at its counterpart in the copy.
    // Otherwise the copied tab would join the original group, and switching it on would switch off
    // tabs in another menu.
    EXPECT_EQ(copiedTab->group.Get(), copy.GetComponent<ToggleGroup>());
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&tab}));
}

TEST_F(UiWidgets, DropdownChoosesAmongItsOptions) {
    Dropdown& languages = Add<Dropdown>(root(), "Languages");
    std::vector<int> chosen;
    languages.onValueChanged.Add([&](int i) { chosen.push_back(i); });
    languages.AddOptions({"English", "Deutsch", "Slovensky"});

    EXPECT_TRUE(ui_driver::ChooseOption(languages.gameObject(), 2));
    EXPECT_EQ(languages.captionText(), "Slovensky");
    EXPECT_FALSE(ui_driver::ChooseOption(languages.gameObject(), 3));
    EXPECT_FALSE(ui_driver::ChooseOption(languages.gameObject(), -1));
    languages.SetValue(7);  // set by code: clamped to the last option, no change
    // Indices 3 and -1 are refused, and 7 is clamped to 2, which is already chosen, so the
    // listener has heard of one choice only.
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    EXPECT_TRUE(languages.Show());  // an open list takes the pointer anywhere
    // The dropdown itself covers just 100 x 40 in the corner, so at (900, 600) only the open list
    // can be what takes the pointer.
    EXPECT_TRUE(UiTakesPointer(world.engine, {900, 600}));
    EXPECT_TRUE(ui_driver::ChooseOption(languages.gameObject(), 0));
    EXPECT_FALSE(languages.IsExpanded());
    EXPECT_FALSE(UiTakesPointer(world.engine, {900, 600}));

    languages.ClearOptions();
    EXPECT_EQ(languages.value(), 0);
    EXPECT_EQ(languages.captionText(), "");
}

TEST_F(UiWidgets, SliderClampsRoundsAndReportsChangesOnly) {
    Slider& slider = Add<Slider>(root(), "Count");
    slider.minValue = 2;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });

    EXPECT_EQ(slider.value(), 2);  // the range holds before anything was set
    // 6.4 rounds to 6 and is reported; 6.2 rounds to the same 6 and is not. 25 is cut to the
    // maximum 10 and -3 to the minimum 2, which leaves the slider at the start of its range.
    for (float v : {6.4f, 6.2f, 25.0f, -3.0f}) ui_driver::DragSlider(slider.gameObject(), v);
    EXPECT_EQ(values, (std::vector<float>{6, 10, 2}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(UiWidgets, InputFieldKeepsWholeCharactersUpToItsLimit) {
    InputField& name = Add<InputField>(root(), "Name");
    name.characterLimit = 5;
    // Each text replaces the one before it, so the cases do not depend on each other. In the third
    // case five characters take six bytes, as the e with two dots needs two. In the last, FF can
    // never occur in UTF-8 and the second C3 has no continuation byte after it; both go, but the y
    // that follows is kept.
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Alice", "Alice"},
        {"Maximilian", "Maxim"},
        {"Zo\xC3\xAB K\xC3\xB6hler", "Zo\xC3\xAB K"},  // characters, not bytes
        {"a\tb\nc\x7F", "abc"},                        // one line, no control characters
        {"x\xC3\xA9\xFF\xC3y", "x\xC3\xA9y"},          // broken bytes are dropped
    };
    for (const Case& c : cases) {
        ui_driver::TypeText(name.gameObject(), c.typed);
        EXPECT_EQ(name.text(), c.kept) << c.typed;
    }

    name.multiLine = true;
    name.SetText("a\nb");
    EXPECT_EQ(name.text(), "a\nb");
}

TEST_F(UiWidgets, TypingRaisesAChangePerCharacterAndOneEndOfEdit) {
    InputField& name = Add<InputField>(root(), "Name");
    // The old text is set before the listeners are added, so it causes no entry. Typing then
    // replaces it: the first change is the empty field, followed by one for each character, with
    // the two-byte one arriving whole.
    name.SetText("old");
    std::vector<std::string> changes, ends;
    name.onValueChanged.Add([&](std::string t) { changes.push_back(t); });
    name.onEndEdit.Add([&](std::string t) { ends.push_back(t); });

    EXPECT_TRUE(ui_driver::TypeText(name.gameObject(), "J\xC3\xB6"));
    EXPECT_EQ(changes, (std::vector<std::string>{"", "J", "J\xC3\xB6"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"J\xC3\xB6"}));
    EXPECT_TRUE(name.IsSelected());

    name.interactable = false;
    EXPECT_FALSE(ui_driver::TypeText(name.gameObject(), "x"));
    EXPECT_EQ(name.text(), "J\xC3\xB6");
}

TEST_F(UiWidgets, ScrollbarDrivesTheScrollViewAndTheWheelMovesBoth) {
    GameObject& view = Place(root(), "View", {0, 0}, {200, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Of(Place(view, "Content", {0, 0}, {200, 500}));
    Scrollbar& bar = Add<Scrollbar>(root(), "Bar", {200, 0}, {20, 100});
    scroll.content = &content;
    scroll.verticalScrollbar = &bar;
    scroll.scrollSensitivity = 40;
    view.SetActive(false);  // enabling again picks up the scroll bar
    view.SetActive(true);

    EXPECT_FLOAT_EQ(bar.value(), 1);  // at the top
    // The handle shows the visible share of the content, 100 / 500 = 0.2.
    EXPECT_FLOAT_EQ(bar.size, 0.2f);
    EXPECT_FLOAT_EQ(content.ScreenRect().max().y, 100);

    EXPECT_TRUE(ui_driver::DragScrollbar(bar.gameObject(), 0.5f));
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(content.ScreenRect().max().y, 300);  // half of the 400 units hidden above

    scroll.Scroll({0, -2});  // two steps down, 80 of 400 units
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(bar.value(), 0.3f);
    // A hundred steps would go far beyond the end; the position stops at 0, where the content's
    // lower edge meets that of the view.
    scroll.Scroll({0, -100});
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0);
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 0);
}
