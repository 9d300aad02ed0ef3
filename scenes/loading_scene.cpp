/*
 * Assembles the loading screen and wires three components on one canvas: LoadAsync for bringing in
 * the game scene, LoadAsyncUIHandler for its progress display, and LoadUILoader for the chapter,
 * level and tip texts. The handler and the Play button refer to the same loader, so both act on
 * one load. The function itself only creates objects and sets their references.
 */
#include "scenes/loading_scene.h"

#include "catalogue/load_async.h"
#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"
#include "scenes/escape_back.h"
#include "scenes/level_resources.h"
#include "scenes/menu_scene.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/ui_kit.h"

namespace {

using namespace ui_kit;
using engine::TextAnchor;

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    engine::Engine& engine = scene.engine();
    // Components are added first and get their references afterwards, so all of that wiring stays
    // between this call and EndConstruction.
    engine.BeginConstruction();
    engine::GameObject& canvas = ScreenCanvas(scene, "Loading screen", 10);
    Panel(canvas, "Backdrop", kFill, {}, {}, kBackdrop);
    Panel(canvas, "Band", kMiddle, {0, 40}, {2000, 330}, kBackdropGlow);

    auto& loader = canvas.AddComponent<LoadAsync>();
    loader.loadSceneId = kGameSceneIndex;
    auto& screen = canvas.AddComponent<LoadAsyncUIHandler>();
    screen.loader = &loader;
    screen.scene = &canvas;
    screen.text = std::string(shown_texts::kLoading);

    auto& titles = canvas.AddComponent<LoadUILoader>();
    titles.resources = FindLevelResource;
    for (std::string_view tip : shown_texts::kLoadingTips) titles.helperTexts.emplace_back(tip);
    titles.chapterParent = &Box(canvas, "Chapter picture", kMiddle, {-330, 40}, {240, 240});
    Box(*titles.chapterParent, "Empty", kFill, {}, {});
    titles.chapterName =
        &Label(canvas, "Chapter", kMiddle, {120, 110}, {640, 80}, 52, TextAnchor::MiddleLeft);
    titles.chapterName->fontStyle = engine::FontStyle::Bold;
    titles.chapterName->color = kAccent;
    titles.chapterName->shadow = true;
    titles.levelName =
        &Label(canvas, "Level", kMiddle, {120, 40}, {640, 50}, 32, TextAnchor::MiddleLeft);
    titles.hintText =
        &Label(canvas, "Tip", kMiddle, {120, -50}, {640, 90}, 20, TextAnchor::UpperLeft);
    titles.hintText->color = kMuted;
    // The negative width is taken off the canvas width, which leaves 100 units free on either
    // side.
    titles.chapterText = &Label(canvas, "Chapter tip", kBottomWide, {0, 150}, {-200, 60}, 22,
                                TextAnchor::MiddleCenter);
    titles.chapterText->color = kMuted;

    screen.loadText =
        &Label(canvas, "Progress", kBottomMiddle, {0, 60}, {400, 60}, 30, TextAnchor::MiddleCenter);
    engine::Button& play =
        TextButton(canvas, shown_texts::kPlay, kBottomMiddle, {0, 50}, {280, 70}, kPrimary, 30);
    // The listener is registered under the loader because it holds a reference to it.
    play.onClick.Add(&loader, [&loader] { loader.FinishLoading(); });
    screen.loadButton = &play.gameObject();
    // Play shares its place with the progress text and starts hidden, so that only the text shows
    // at first.
    play.gameObject().SetActive(false);
    canvas.AddComponent<EscapeBack>().back = [&engine] { engine.LoadScene(kMenuSceneIndex); };
    engine.EndConstruction();
}
