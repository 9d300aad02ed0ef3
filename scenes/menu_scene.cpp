/*
 * Builds the whole menu on one canvas: three tabbed pages of level cards, a side column of
 * buttons, and the windows those buttons open. BuildMenuScene creates the stores first, then the
 * pages and windows, and the side column after them, because its buttons hold references to the
 * windows. Each page pairs a scroll view with a list builder that receives a card template and the
 * loading scene as its target. Pages and windows are made once and then shown or hidden with
 * SetActive, while sibling order decides what lies on top.
 */
#include "scenes/menu_scene.h"

#include "board/save_manager.h"

#include <string>
#include <string_view>

#include "catalogue/level_button_initializer.h"
#include "catalogue/level_image_loader.h"
#include "catalogue/localization_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/qr_handler.h"
#include "catalogue/scenes_list.h"
#include "catalogue/screenshot_util.h"
#include "catalogue/settings_manager.h"
#include "catalogue/shown_texts.h"
#include "catalogue/shuffle_ui_handler.h"
#include "catalogue/ui_singleton.h"
#include "catalogue/ui_toggle_remember.h"
#include "models/symbols.h"
#include "scenes/editor_hand_over.h"
#include "scenes/escape_back.h"
#include "scenes/level_grid.h"
#include "scenes/loading_scene.h"
#include "scenes/qr_screens.h"
#include "scenes/random_level_scene.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"

namespace {

using namespace ui_kit;
using engine::TextAnchor;
using models::MarkerSymbol;
using models::SymbolTexture;

// Used twice: as the column's own width and as the strip the level area leaves free on its left,
// so a change here moves both.
constexpr float kSideWidth = 300;
constexpr float kSideButtonHeight = 54;
// Height of the tab bar; AddPage also starts its pages this far down, plus a gap of 12.
constexpr float kTabHeight = 50;
constexpr float kMargin = 24;
constexpr float kScrollbarWidth = 10;

// Returns the box rather than the image, because callers switch symbols on and off as whole
// objects. Those that need the image fetch it from the box.
engine::GameObject& Symbol(engine::GameObject& parent, std::string name, MarkerSymbol symbol,
                           Place place, Vec2 at, Vec2 size, Rgba color) {
    engine::GameObject& box = Box(parent, std::move(name), place, at, size);
    auto& image = box.AddComponent<engine::Image>();
    image.sprite = SymbolTexture(symbol, 64);
    image.color = color;
    image.preserveAspect = true;
    return box;
}

// A padlock of two shapes: a ring for the shackle over a square body.
void Padlock(engine::GameObject& parent) {
    engine::GameObject& lock = Box(parent, "Padlock", kTopRight, {-35, -30}, {44, 54});
    Symbol(lock, "Shackle", MarkerSymbol::Ring, kTopMiddle, {}, {34, 34}, kText);
    // The ring hangs from the top of the 54 high box and the body stands on its bottom, so they
    // overlap by 34 + 32 - 54 = 12 units. The body is made second and covers the lower part of the
    // ring.
    Symbol(lock, "Body", MarkerSymbol::Square, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {}, {44, 32},
           kText);
}

// A card of the level list; the player's own levels can be deleted from theirs.
template <class Button>
engine::Template CardTemplate(const char* name, bool deletable = false) {
    // `deletable` is captured by value because the template runs this function after CardTemplate
    // has returned.
    return engine::Template(name, [deletable](engine::GameObject& root) {
        auto& back = root.AddComponent<engine::Image>();
        back.color = kCard;
        // The background takes the pointer for the whole card. The picture, road and line on top
        // of it switch their own raycastTarget off, so that they do not catch clicks meant for the
        // card.
        back.raycastTarget = true;
        root.AddComponent<engine::Button>();
        // Here Button is the template parameter, the component that holds the level's data, and
        // not the engine::Button added just above. The code below stores references to the card's
        // parts in it.
        auto& level = root.AddComponent<Button>();

        // Until a picture of the board exists, a strip of road with the level's number.
        engine::GameObject& picture =
            Panel(root, "Picture", kTopWide, {0, -8}, {-16, 98}, kCardPicture);
        picture.GetComponent<engine::Image>()->raycastTarget = false;
        Panel(picture, "Road", kMiddleWide, {0, -14}, {0, 26}, kRoad)
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        Panel(picture, "Line", kMiddleWide, {0, -14}, {-12, 3}, {0.95f, 0.93f, 0.8f, 0.7f})
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        // LevelGrid knows this child by the same constant, so the name must not be written out
        // here as a separate string.
        engine::Text& number = Label(root, LevelGrid::kNumberName, kTopLeft, {8, -14}, {120, 60},
                                     44, TextAnchor::MiddleCenter);
        number.fontStyle = engine::FontStyle::Bold;
        number.shadow = true;
        number.shadowDistance = {2, -2};
        // Has the same place and size as the picture panel and is made after it, so a screenshot
        // covers the road and the number.
        level.screenshot =
            &Box(root, "Screenshot", kTopWide, {0, -8}, {-16, 98}).AddComponent<engine::RawImage>();
        level.qrTex =
            &Box(root, "Code", kTopRight, {-14, -14}, {86, 86}).AddComponent<engine::RawImage>();

        level.levelName = &Label(root, "Name", kTopWide, {0, -110}, {-20, 28}, 19);
        level.levelName->fontStyle = engine::FontStyle::Bold;
        // Keeps a long name on one line, since the author's line begins right below it.
        level.levelName->wrap = false;
        level.authName = &Label(root, "Author", kTopWide, {0, -136}, {-20, 20}, 14);
        level.authName->color = kMuted;
        level.progText =
            &Label(root, "Best", kTopRight, {-10, -126}, {120, 44}, 14, TextAnchor::LowerRight);
        level.progText->color = kAccent;
        engine::GameObject& star =
            Symbol(root, "Won", MarkerSymbol::Star, kTopRight, {-6, -6}, {34, 34}, kAccent);
        // The component gets the star's image, but it is the star's object that is switched off:
        // showing the star takes SetActive on the object, not only a change to the image.
        level.progImage = star.GetComponent<engine::Image>();
        star.SetActive(false);

        // Only cards built for QRExtraLoadOnClick have these three badge fields. With `if
        // constexpr` the block is dropped for QRLoadOnClick, which would not need to declare them;
        // a plain `if` would have to compile for both.
        if constexpr (std::is_same_v<Button, QRExtraLoadOnClick>) {
            level.winTimer = &Symbol(root, "Won with the timer", MarkerSymbol::Ring, kTopLeft,
                                     {10, -66}, {26, 26}, {0.45f, 0.85f, 1, 1});
            level.winNight = &Symbol(root, "Won without visual aids", MarkerSymbol::Circle,
                                     kTopLeft, {40, -66}, {26, 26}, {0.55f, 0.55f, 1, 1});
            level.winTimerNight = &Symbol(root, "Won with both", MarkerSymbol::Diamond, kTopLeft,
                                          {70, -66}, {26, 26}, {1, 0.5f, 0.9f, 1});
            for (auto* badge :
                 {level.winTimer.Get(), level.winNight.Get(), level.winTimerNight.Get()})
                badge->SetActive(false);
        }

        engine::Button& share = TextButton(root, shown_texts::kShare, {{1, 0}, {1, 0}, {1, 0}},
                                           {-8, 8}, {76, 26}, kSecondary, 13);
        share.onClick.Add(&level, [&level] { level.ShareScene(); });
        // Deleting and editing go together: both buttons exist only on cards made with
        // `deletable`, which the menu sets for the player's own levels.
        if (deletable) {
            engine::Button& drop = TextButton(root, shown_texts::kDelete, {{1, 0}, {1, 0}, {1, 0}},
                                              {-90, 8}, {76, 26}, kDanger, 13);
            drop.onClick.Add(&level, [&level] { level.DeleteScene(); });
            engine::Button& edit = TextButton(root, shown_texts::kEdit, {{1, 0}, {1, 0}, {1, 0}},
                                              {-172, 8}, {76, 26}, kSecondary, 13);
            edit.onClick.Add(&level, [&level] {
                // The hand-over fields are static and outlive the scene change, so they are set
                // before LoadScene. The text is reset so that nothing from an earlier edit travels
                // along with the newly chosen name.
                EditorHandOver::levelName = level.levelPath;
                EditorHandOver::levelText.reset();
                level.engine().LoadScene(kEditorSceneIndex);
            });
        }

        // Made last, so that the shade lies over everything on the card, its buttons included. It
        // starts hidden, and `lockGo` gives the level component the means to show it.
        engine::GameObject& lock = Panel(root, "Lock", kFill, {}, {}, {0.03f, 0.06f, 0.08f, 0.6f});
        Padlock(lock);
        level.lockGo = &lock;
        lock.SetActive(false);
    });
}

// The caption sits on the root itself, aligned to the bottom left, with a thin rule beneath it.
// The rule reuses the accent color at 35 percent opacity, so a new accent color carries over to
// it.
engine::Template HeadingTemplate() {
    return engine::Template("Heading", [](engine::GameObject& root) {
        auto& text = root.AddComponent<engine::Text>();
        text.fontSize = 26;
        text.fontStyle = engine::FontStyle::Bold;
        text.alignment = TextAnchor::LowerLeft;
        text.color = kAccent;
        text.shadow = true;
        Panel(root, "Rule", kBottomWide, {0, 6}, {0, 2}, {kAccent.r, kAccent.g, kAccent.b, 0.35f})
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
    });
}

// The two objects a page is handled by: `root` is the scroll view, which carries the list builder
// and is what a tab shows or hides, and `levels` is the scrolled content that receives the cards.
// Neither pointer owns its object.
struct Page {
    engine::GameObject* root = nullptr;
    engine::GameObject* levels = nullptr;
};

// A scroll view over the cards; the list builder fills `levels`.
Page AddPage(engine::GameObject& area, std::string name) {
    // The page is 50 + 12 = 62 units shorter than the area and its center lies 31 lower. Its top
    // is therefore 62 below the area's top, clear of the tabs, while the two bottoms meet.
    engine::GameObject& view = Box(area, std::move(name), kFill, {0, -kTabHeight / 2 - 6},
                                   {-kScrollbarWidth - 8, -kTabHeight - 12});
    view.AddComponent<engine::Image>().color = {0, 0, 0, 0};
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.scrollSensitivity = 60;
    // Starts with no height of its own; LevelGrid, added below with this object as its content,
    // makes it grow with the cards, and the scroll range follows from that.
    engine::GameObject& content = Box(view, "Levels", kTopWide, {}, {0, 0});
    scroll.content = &engine::RectTransform::Of(content);
    view.AddComponent<LevelGrid>().content = &content;

    // Anchored along the view's right edge with its pivot on the left, the bar covers 8 to 18
    // units beyond that edge and so never lies over the cards. The zero height adds nothing to the
    // full height the anchors give.
    engine::GameObject& bar = Panel(view, "Scroll bar", {{1, 0}, {1, 1}, {0, 0.5f}}, {8, 0},
                                    {kScrollbarWidth, 0}, {0, 0, 0, 0.25f});
    auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
    scrollbar.direction = engine::ScrollDirection::BottomToTop;
    scroll.verticalScrollbar = &scrollbar;
    return {&view, &content};
}

// Puts a list builder of the given type on the page's root and fills in what the types have in
// common. The result is returned so that the caller can adjust it further, as the menu does for
// the player's own levels.
template <class Builder>
Builder& AddList(Page page, LevelType type, engine::Template card, const ScenesList& scenes,
                 engine::GameObject& loading) {
    auto& list = page.root->AddComponent<Builder>();
    list.levelRoot = page.levels;
    list.levelType = type;
    list.levelTemplate = std::move(card);
    // The cards lead to the loading scene, which brings in the game scene itself; they do not name
    // the game scene directly.
    list.qrLevelId = kLoadingSceneIndex;
    list.loadingImage = &loading;
    list.picturePath = ScreenshotUtil::GetScreenshotPath;
    list.qrWriter = QRHandler::GenerateQR;
    // Only this builder takes headings and the scene list. The player's own levels use the other
    // type, for which the block is not compiled.
    if constexpr (std::is_same_v<Builder, QRExtraLevelButtonInitializer>) {
        list.dirTemplate = HeadingTemplate();
        list.sceneList = scenes;
    }
    return list;
}

// Tabs stand side by side by index: with a width of 230 and a gap of 8 they begin at 0, 238 and
// 476. A tab switches its page both ways, on when selected and off when the group selects another,
// so `page` must live as long as the tab.
engine::Toggle& AddTab(engine::GameObject& bar, engine::ToggleGroup& group, std::string_view key,
                       int index, engine::GameObject& page) {
    constexpr float width = 230;
    engine::GameObject& tab = Box(bar, std::string(key) + " tab", kTopLeft,
                                  {index * (width + 8.0f), 0}, {width, kTabHeight});
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.group = &group;
    engine::Text& caption = Caption(tab, key, kFill, {}, {}, 22, TextAnchor::MiddleCenter);
    caption.fontStyle = engine::FontStyle::Bold;
    toggle.onValueChanged.Add(&toggle, [&page](bool on) { page.SetActive(on); });
    return toggle;
}

// Gives back a hidden full-screen cover. The lists, the shuffle window and the side column all
// keep its address, so it has to exist before any of them is built.
engine::GameObject& AddLoadingCover(engine::GameObject& canvas) {
    engine::GameObject& cover = Panel(canvas, "Loading cover", kFill, {}, {}, kBackdrop);
    Caption(cover, shown_texts::kLoading, kMiddle, {}, {600, 80}, 40, TextAnchor::MiddleCenter)
        .fontStyle = engine::FontStyle::Bold;
    cover.SetActive(false);
    return cover;
}

// Builds the shuffle window on a shade that fills the screen and returns the shade, since showing
// or hiding that one object handles the whole window. It starts hidden; a side column button
// activates it and Back deactivates it.
engine::GameObject& AddShuffleOptions(engine::GameObject& canvas, const ScenesList& scenes,
                                      engine::GameObject& loading) {
    engine::GameObject& shade = Panel(canvas, "Shuffle options", kFill, {}, {}, kShade);
    constexpr Vec2 size{560, 440};
    engine::GameObject& window = Panel(shade, "Window", kMiddle, {}, size, kPanel);
    Panel(window, "Accent", kTopWide, {}, {0, 6}, kAccent);
    Caption(window, shown_texts::kShuffle, kTopWide, {0, -20}, {-80, 50}, 34).fontStyle =
        engine::FontStyle::Bold;
    engine::Button& back =
        TextButton(window, shown_texts::kBack, kTopRight, {-24, -24}, {120, 40}, kSecondary, 18);
    back.onClick.Add(&back, [&shade] { shade.SetActive(false); });
    auto& panel = shade.AddComponent<ShuffleUIHandler>();
    panel.levels = scenes;
    // The window is 560 wide, so the rows are 480 wide and leave 40 units on either side.
    const float width = size.x - 80;
    panel.maxMove = &CheckBox(window, shown_texts::kLimitMovementRadius, {40, -92}, width);
    panel.moveType = &CheckBox(window, shown_texts::kOneDirectionTilesOption, {40, -138}, width);
    panel.nonWalk = &CheckBox(window, shown_texts::kGrassTilesOption, {40, -184}, width);
    engine::GameObject& choice =
        Panel(window, "Level choice", kTopLeft, {40, -240}, {width, 40}, kCard);
    auto& levels = choice.AddComponent<engine::Dropdown>();
    levels.fontSize = 20;
    panel.levelDropdown = &levels;

    // Play starts the level chosen in the list; Shuffle picks one at random.
    engine::Button& play =
        TextButton(window, shown_texts::kPlay, kBottomLeft, {40, 30}, {220, 56}, kSecondary);
    auto& start = play.gameObject().AddComponent<LoadOnClick>();
    start.sceneId = kLoadingSceneIndex;
    start.loadingImage = &loading;
    // Disabled until a level is picked. Entry 0 of the list counts as no choice: an id of 0
    // disables Play again, and 1 or more enables it.
    play.interactable = false;
    levels.onValueChanged.Add(&play, [&play](int id) { play.interactable = id > 0; });

    engine::Button& random = TextButton(window, shown_texts::kShuffle, {{1, 0}, {1, 0}, {1, 0}},
                                        {-40, 30}, {220, 56}, kPrimary);
    auto& shuffled = random.gameObject().AddComponent<LoadOnClickShuffle>();
    shuffled.sceneId = kLoadingSceneIndex;
    shuffled.loadingImage = &loading;
    shuffled.sceneList = scenes;
    shade.SetActive(false);
    return shade;
}

// What the side column's buttons open.
struct MenuWindows {
    // AddSideColumn dereferences `shuffle` and `settings`, so both must be set; `loading` is only
    // passed on as a pointer. The struct owns none of these objects.
    engine::GameObject* loading = nullptr;
    engine::GameObject* shuffle = nullptr;
    engine::GameObject* settings = nullptr;
    ScannerScreen scanner;
};

// Lays the buttons out from the top down and keeps Exit apart at the bottom. `quitter` is there
// only for its Exit method, so any list builder derived from the base would serve.
void AddSideColumn(engine::GameObject& canvas, engine::Scene& scene, const MenuWindows& windows,
                   LevelButtonInitializerBase& quitter) {
    engine::GameObject& side = Panel(canvas, "Side", kLeftTall, {}, {kSideWidth, 0}, kPanel);
    engine::Text& title =
        Label(side, "Title", kTopWide, {0, -34}, {-48, 64}, 50, TextAnchor::MiddleCenter);
    title.text = "TILEWAYS";
    title.fontStyle = engine::FontStyle::Bold;
    title.color = kAccent;
    title.shadow = true;
    title.shadowDistance = {3, -3};
    Caption(side, shown_texts::kHappyPuzzleSolving, kTopWide, {0, -96}, {-48, 28}, 17,
            TextAnchor::MiddleCenter)
        .color = kMuted;
    // Road tiles under the title, in the colors of the paths.
    const MarkerSymbol marks[] = {MarkerSymbol::Circle, MarkerSymbol::Triangle,
                                  MarkerSymbol::Square, MarkerSymbol::Hexagon};
    const Rgba colors[] = {{0.95f, 0.3f, 0.3f, 1},
                           {0.3f, 0.85f, 0.4f, 1},
                           {0.35f, 0.55f, 1, 1},
                           {0.3f, 0.9f, 0.9f, 1}};
    // The offsets -1.5 to 1.5 times 40 give -60, -20, 20 and 60, which centers the four marks
    // under the title.
    for (int i = 0; i < 4; ++i)
        Symbol(side, "Mark", marks[i], kTopMiddle, {(i - 1.5f) * 40, -134}, {26, 26}, colors[i]);

    float top = -190;
    // Each call places a button at `top` and then moves `top` down by 54 + 14 = 68, so the order
    // of the calls is the order on screen. The first three places are -190, -258 and -326.
    auto button = [&](std::string_view key, Rgba color) -> engine::Button& {
        engine::Button& made =
            TextButton(side, key, kTopWide, {0, top}, {-48, kSideButtonHeight}, color);
        top -= kSideButtonHeight + 14;
        return made;
    };
    auto& random =
        button(shown_texts::kRandomLevel, kPrimary).gameObject().AddComponent<LoadOnClick>();
    random.sceneId = kRandomSceneIndex;
    random.loadingImage = windows.loading;
    engine::Button& shuffle = button(shown_texts::kShuffle, kPrimary);
    engine::GameObject& options = *windows.shuffle;
    shuffle.onClick.Add(&shuffle, [&options] { options.SetActive(true); });
    // The editor button appears only if the engine knows that scene. Without it the scan button
    // takes the place at -326, so no gap is left in the column.
    if (scene.engine().HasScene(kEditorSceneName)) {
        auto& editor =
            button(shown_texts::kLevelEditor, kSecondary).gameObject().AddComponent<LoadOnClick>();
        editor.sceneId = kEditorSceneIndex;
        editor.loadingImage = windows.loading;
        // A new level: nothing of the level edited last.
        editor.GetComponent<engine::Button>()->onClick.Add(&editor, [] {
            EditorHandOver::levelName.clear();
            EditorHandOver::levelText.reset();
        });
    }
    engine::Button& scan = button(shown_texts::kScanQrCode, kSecondary);
    // The scanner is copied into the listener because `windows` is a temporary at the call and is
    // gone by the time of a click. `mutable` lets Open run on that copy even if it is not const.
    // The other listeners here capture the window objects themselves for the same reason.
    scan.onClick.Add(&scan, [scanner = windows.scanner]() mutable { scanner.Open(); });
    engine::Button& open = button(shown_texts::kSettings, kSecondary);
    engine::GameObject& settings = *windows.settings;
    open.onClick.Add(&open, [&settings] { settings.SetActive(true); });

    engine::Button& exit = TextButton(side, shown_texts::kExit, kBottomWide, {0, 28},
                                      {-48, kSideButtonHeight}, kDanger);
    exit.onClick.Add(&quitter, [&quitter] { quitter.Exit(); });
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    // Both stay for the whole run; a second one removes itself.
    scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    // Has to be asked before the next line adds a UISingleton; afterwards an instance would exist
    // on the first visit too.
    const bool firstVisit = UISingleton::instance() == nullptr;
    auto& memory = scene.CreateObject("Menu memory").AddComponent<UISingleton>();
    // A menu opened for the first time shows the top of its list.
    if (firstVisit) memory.tabScrollPos = 1;
    engine::GameObject& stores = scene.CreateObject("Stores");
    stores.AddComponent<ProgressManager>();
    auto& settings = stores.AddComponent<SettingsManager>();
    stores.AddComponent<LevelImageLoader>();
    // The scanner screen receives this same store, which is why a scanned level reaches the
    // onLevelSaved listener below.
    auto& store = stores.AddComponent<SaveManager>();  // scanned levels are stored through it
    // Loaded once and handed to the lists and the shuffle window, so they all work from the same
    // levels.
    const ScenesList scenes = ScenesList::Load();

    engine::Engine& engine = scene.engine();
    // From here to EndConstruction, components exist before their references are set, such as a
    // list before its root and template. Additions to the menu belong inside this pair.
    engine.BeginConstruction();
    engine::GameObject& canvas = ScreenCanvas(scene, "Menu");
    Panel(canvas, "Backdrop", kFill, {}, {}, kBackdrop);

    // The area is 300 + 48 units narrower than the canvas and its center lies 150 to the right, so
    // it begins at 324, which is the column plus a margin, and ends 24 before the right edge.
    // Vertically it leaves 36 above and 12 below.
    engine::GameObject& area = Box(canvas, "Levels", kFill, {kSideWidth / 2, -kMargin / 2},
                                   {-kSideWidth - 2 * kMargin, -kMargin * 2});
    engine::GameObject& tabs = Box(area, "Tabs", kTopWide, {}, {0, kTabHeight});
    auto& group = tabs.AddComponent<engine::ToggleGroup>();
    engine::GameObject& loading = AddLoadingCover(canvas);

    const Page campaign = AddPage(area, "Campaign levels");
    const Page extra = AddPage(area, "Extra levels");
    const Page mine = AddPage(area, "My levels");
    // Kept in a variable because the side column's Exit button calls Exit on this list.
    auto& campaignList = AddList<QRExtraLevelButtonInitializer>(
        campaign, LevelType::Full, CardTemplate<QRLoadOnClick>("Campaign level"), scenes, loading);
    // The only page whose cards are QRExtraLoadOnClick, and so the only one with the three extra
    // win badges.
    AddList<QRExtraLevelButtonInitializer>(
        extra, LevelType::Extra, CardTemplate<QRExtraLoadOnClick>("Extra level"), scenes, loading);
    auto& mineList = AddList<QRLevelButtonInitializer>(
        mine, LevelType::User, CardTemplate<QRLoadOnClick>("My level", true), scenes, loading);
    mineList.lockingEnabled = false;  // the player's own levels are all open
    // Builds the player's list again whenever the store reports a saved level, so a scanned level
    // appears without leaving the menu.
    store.onLevelSaved.Add(&mineList, [&mineList](const std::string&) { mineList.Initialize(); });

    engine::Toggle& first = AddTab(tabs, group, shown_texts::kCampaign, 0, *campaign.root);
    AddTab(tabs, group, shown_texts::kExtraLevels, 1, *extra.root);
    AddTab(tabs, group, shown_texts::kMyLevels, 2, *mine.root);
    // Selects the tab without running its listener. Nothing is shown or hidden by that, so the
    // other two pages are switched off by hand below, while the campaign page is active already.
    first.SetIsOnWithoutNotify(true);
    extra.root->SetActive(false);
    mine.root->SetActive(false);
    canvas.AddComponent<UIToggleRemember>().toggleGroup = &tabs;

    engine::GameObject& shuffle = AddShuffleOptions(canvas, scenes, loading);
    SettingsHandler& panel = AddSettingsPanel(canvas, settings);
    const ScannerScreen scanner = AddScannerScreen(canvas, store);
    QRShare& share = AddShareScreen(canvas, nullptr);
    // Comes after the windows because it needs their addresses. That would leave it above them,
    // hence the move to index 1, just over the backdrop at index 0.
    AddSideColumn(canvas, scene, {&loading, &shuffle, &panel.gameObject(), scanner}, campaignList);
    // The side column lies under the windows that open over the menu.
    canvas.FindChild("Side")->SetSiblingIndex(1);
    // The cover goes over everything once a level is chosen.
    loading.SetSiblingIndex(static_cast<int>(canvas.childCount()) - 1);

    auto& escape = canvas.AddComponent<EscapeBack>();
    // These are the root objects of the four windows that can lie over the menu. A new window must
    // be added here if Escape is to know of it. Unlike the loading scene, the menu sets no `back`
    // action.
    escape.overlays = {&shuffle, scanner.root, share.qrBackImage.Get(), &panel.gameObject()};
    engine.EndConstruction();
}
