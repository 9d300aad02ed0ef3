/*
 * Puts the controls of a round on one canvas: the tutorial holder, the pause window, the settings
 * panel and the button that opens the pause window. The buttons only switch objects on and off or
 * load a scene. RoundPause watches which of them are active and sets the time scale from that, so
 * no button has to deal with the clock, and EscapeBack gets the same overlays along with the way
 * out.
 */
#include "scenes/round_menu.h"

#include "catalogue/load_async.h"
#include "catalogue/settings_manager.h"
#include "catalogue/shown_texts.h"
#include "scenes/escape_back.h"
#include "scenes/level_resources.h"
#include "scenes/menu_scene.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"

namespace {

using namespace ui_kit;

// Stops game time while the pause window or a tutorial is open, so the countdown and the round
// wait for the player.
class RoundPause : public engine::Component {
public:
    // AddRoundMenu sets both; one that is unset counts as closed.
    engine::Ref<engine::GameObject> window;
    engine::Ref<TutorialLoader> tutorial;

protected:
    void Update() override {
        const bool reading =
            tutorial && tutorial->tutorial && tutorial->tutorial->activeInHierarchy();
        const bool paused = (window && window->activeInHierarchy()) || reading;
        // Written only on a change, so the time scale is not overwritten on every update. Opening
        // the settings leaves the pause window active beneath them, so time stays stopped.
        if (paused != m_paused) engine().time.timeScale = paused ? 0.0f : 1.0f;
        m_paused = paused;
    }
    void OnDestroy() override {
        // The time scale belongs to the engine, not to the scene: leaving by the window's Back
        // button while paused would otherwise carry the 0 into the next scene.
        if (m_paused) engine().time.timeScale = 1;
    }

private:
    bool m_paused = false;
};

engine::GameObject& AddPauseWindow(engine::GameObject& canvas, engine::GameObject& settings,
                                   PuzzleGameHandler& handler) {
    engine::GameObject& shade = Panel(canvas, "Pause", kFill, {}, {}, kShade);
    engine::GameObject& window = Panel(shade, "Window", kMiddle, {}, {380, 330}, kPanel);
    Panel(window, "Accent", kTopWide, {}, {0, 6}, kAccent);
    float top = -36;
    auto add = [&](std::string_view key, Rgba color) -> engine::Button& {
        engine::Button& button = TextButton(window, key, kTopMiddle, {0, top}, {280, 60}, color);
        // 60 for the button and a gap of 24: the tops lie at -36, -120 and -204, and the last
        // button ends at -264 in a window 330 high.
        top -= 84;
        return button;
    };
    add(shown_texts::kContinue, kPrimary).onClick.Add(&window, [&shade] {
        shade.SetActive(false);
    });
    add(shown_texts::kSettings, kSecondary).onClick.Add(&window, [&settings] {
        settings.SetActive(true);
    });
    engine::Engine& engine = canvas.engine();
    // menuScene is read at the click, so a value set after the menu was built still counts.
    add(shown_texts::kBack, kDanger).onClick.Add(&window, [&engine, &handler] {
        engine.LoadScene(handler.menuScene);
    });
    shade.SetActive(false);
    return shade;
}

}  // namespace

void AddRoundMenu(engine::Scene& scene, PuzzleGameHandler& handler) {
    engine::Engine& engine = scene.engine();
    // Needs the matching EndConstruction below; components get their references after being added,
    // all within this bracket.
    engine.BeginConstruction();
    engine::GameObject& canvas = ScreenCanvas(scene, "Round menu", 5);
    SettingsManager* stored = scene.FindObjectOfType<SettingsManager>();
    // A manager already in the scene is used as it is; only one created here is given the handler.
    if (!stored) {
        stored = &canvas.AddComponent<SettingsManager>();
        stored->handler = &handler;
    }
    SettingsManager& settings = *stored;

    auto& tutorial = Box(canvas, "Tutorial", kFill, {}, {}).AddComponent<TutorialLoader>();
    tutorial.resources = FindLevelResource;

    SettingsHandler& panel = AddSettingsPanel(canvas, settings);
    engine::GameObject& pause = AddPauseWindow(canvas, panel.gameObject(), handler);
    // The pause window needs the panel for its Settings button, so the panel is made first. It is
    // then moved to the last index, after the window that opens it.
    panel.gameObject().SetSiblingIndex(static_cast<int>(canvas.childCount()) - 1);
    engine::Button& open = TextButton(canvas, "II", kBottomLeft, {8, 44}, {56, 44}, kSecondary, 20);
    open.onClick.Add(&open, [&pause] { pause.SetActive(true); });
    auto& pausing = canvas.AddComponent<RoundPause>();
    pausing.window = &pause;
    pausing.tutorial = &tutorial;

    auto& escape = canvas.AddComponent<EscapeBack>();
    // In the child order of the canvas, with the settings last because they open from the pause
    // window.
    escape.overlays = {&tutorial.gameObject(), &pause, &panel.gameObject()};
    // Back where the round came from: the menu, or the editor for a level under test.
    escape.back = [&engine, &handler] { engine.LoadScene(handler.menuScene); };
    engine.EndConstruction();
}
