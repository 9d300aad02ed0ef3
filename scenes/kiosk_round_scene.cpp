/*
 * Puts one kiosk game's round together out of scene objects and ties them to a single round
 * handler. AddGame picks the handler for the chosen game, with the link, presenter and loader that
 * go with it. BuildKioskRoundScene then hangs the listeners, the screen and the two buttons on
 * whatever handler came back, and a dynamic_cast tells it whether the ice parts are wanted. Nearly
 * everything takes the handler's address, so the handler is made early; the idle watch alone is
 * made before it and gets the address afterwards.
 */
#include "scenes/kiosk_round_scene.h"

#include <utility>

#include "engine/camera.h"
#include "engine/data_folders.h"
#include "engine/log.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kiosk/animation_handler.h"
#include "kiosk/basket/basket_controller_hook.h"
#include "kiosk/basket/basket_settings_loader.h"
#include "kiosk/gui_base.h"
#include "kiosk/ice/ice_controller_hook.h"
#include "kiosk/ice/ice_gui.h"
#include "kiosk/ice/ice_settings_loader.h"
#include "kiosk/idle_input_handler.h"
#include "kiosk/init_listeners.h"
#include "kiosk/round_end_listeners.h"
#include "kiosk/rules_listeners.h"
#include "scenes/ice_scene.h"
#include "scenes/ui_rects.h"

using namespace Orvanta::Ludexa;

namespace {

// The time game's round until the game itself comes: it only goes through the phases.
class KioskRoundHandler : public GameHandlerBase {
public:
    // This handler keeps no score, so the count is zero in every phase.
    std::int32_t NumPoints() const override { return 0; }
};

// One log line per phase of the round, for operators and scripted runs.
class KioskPhaseLog : public HandlerListener<GameHandlerBase> {
protected:
    // Each row pairs a getter of a phase event with the word logged for it, so a new phase needs
    // only another row. The handler field must be set before this runs, because the loop goes
    // straight through it.
    void Start() override {
        const std::pair<EventSubscriptions<> (GameHandlerBase::*)(), const char*> phases[] = {
            {&GameHandlerBase::onGameInit, "init"},
            {&GameHandlerBase::onGameIntro, "intro"},
            {&GameHandlerBase::onGameRules, "rules"},
            {&GameHandlerBase::onGameRulesFinished, "rules finished"},
            {&GameHandlerBase::onGameBeforeStart, "before start"},
            {&GameHandlerBase::onGameStarted, "started"},
            {&GameHandlerBase::onGameIdleWarning, "idle warning"},
            {&GameHandlerBase::onGameIdleAbort, "idle abort"},
            {&GameHandlerBase::onGameWon, "won"},
            {&GameHandlerBase::onGameFailed, "failed"},
            {&GameHandlerBase::onGameBeforeRestart, "before restart"},
        };
        // The parentheses around the member pointer expression are needed, as a call would
        // otherwise bind first. The lambda keeps its own copy of the name pointer; the names are
        // string literals, so they are still there after the table is gone.
        for (const auto& [event, phaseName] : phases)
            (handler.Get()->*event)().Add(
                this, [name = phaseName] { engine::Log::Info(std::string("PHASE: ") + name); });
    }
};

using ui_rects::AddRect;
using ui_rects::Anchor;
using ui_rects::kCentre;
using ui_rects::kFill;
using ui_rects::kTopStretch;

constexpr engine::Rgba kSky{0.09f, 0.16f, 0.26f, 1};
constexpr engine::Rgba kButtonColor{0.16f, 0.45f, 0.78f, 1};
// Both buttons have this size. Start and Rules are placed at heights -20 and -120, so 100 apart,
// which leaves a gap of 28 between them; a height above 100 would make them overlap.
constexpr engine::Vec2 kButtonSize{260, 72};

// Sets the look and leaves the words to the caller, who writes them through the returned reference
// or passes the label to a status component. With wrapping off, a long text stays on one line.
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, Anchor anchor,
                       engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto& text = AddRect(parent, name, anchor, position, size).AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontStyle = engine::FontStyle::Bold;
    text.wrap = false;
    text.shadow = true;
    return text;
}

// The object is named after the caption, so "Start" gives "Start button". Kiosk scripts look the
// buttons up by exactly that name, and a changed caption or suffix would leave their press and
// begin steps without a target.
engine::Button& AddButton(engine::GameObject& parent, const std::string& caption,
                          engine::Vec2 position) {
    engine::GameObject& object =
        AddRect(parent, caption + " button", kCentre, position, kButtonSize);
    object.AddComponent<engine::Image>().color = kButtonColor;
    auto& button = object.AddComponent<engine::Button>();
    AddLabel(object, "Label", kFill, {}, {}, 30).text = caption;
    return button;
}

// The handler gets an object of its own, to which BuildKioskRoundScene later adds the phase log
// and the other listeners.
template <class Handler>
Handler& AddHandler(engine::Scene& scene) {
    return scene.CreateObject("Round").AddComponent<Handler>();
}

// Two address pairs go in here and must not be swapped: the listen pair is the game's own end, the
// control pair the host's. With the default settings GamePort becomes 4002 and controlPort 4000.
template <class Link>
Link& AddLink(engine::Scene& scene, const KioskSceneSettings& settings) {
    auto& link = scene.CreateObject("Host link").AddComponent<Link>();
    link.GameHost = settings.listenHost;
    link.GamePort = settings.listenPort;
    link.controlHost = settings.controlHost;
    link.controlPort = settings.controlPort;
    return link;
}

// A game that names no presenter gets the general AnimationHandler for its handler type, as basket
// does; ice passes its own.
template <class Handler, class Presenter = AnimationHandler<Handler>>
void AddPresenter(engine::Scene& scene, Handler& handler, const KioskSceneSettings& settings) {
    auto& presenter = scene.CreateObject("Presenter").AddComponent<Presenter>();
    presenter.handler = &handler;
    presenter.animDirPath = settings.animsFolder.empty()
                                ? (engine::AppDataFolder() / "kiosk" / "anims").string()
                                : settings.animsFolder;
}

// The game's own parts: round handler, host link, presenter and settings file.
GameHandlerBase& AddGame(engine::Scene& scene, const KioskSceneSettings& settings,
                         IdleInputHandler& idle) {
    // Ice and basket return from inside their cases. Time breaks out to the plain handler at the
    // end, and so has no link, presenter or settings loader.
    switch (settings.game) {
        case KioskGame::Ice: {
            auto& handler = AddHandler<IceGameHandler>(scene);
            auto& link = AddLink<IceControllerHook>(scene, settings);
            AddPresenter<IceGameHandler, IceAnimationHandler>(scene, handler, settings);
            // The loader points at the handler, the link and the idle watch, which is why those
            // three exist before it.
            auto& loader = scene.CreateObject("Settings").AddComponent<IceSettingsLoader>();
            loader.handler = &handler;
            loader.controller = &link;
            loader.idleInput = &idle;
            // The covering generator is made with the field, once the banks are there.
            if (IceFieldGeneratorOf(settings.settingsFile) == IceFieldGenerator::Lite)
                loader.generator =
                    &scene.CreateObject("Generator").AddComponent<IceGeneratorLite>();
            // This is the same path IceFieldGeneratorOf was asked about above, so the choice of
            // generator and the loaded settings come from one file.
            loader.settingsFile = settings.settingsFile;
            return handler;
        }
        case KioskGame::Basket: {
            auto& handler = AddHandler<BasketGameHandler>(scene);
            auto& link = AddLink<BasketControllerHook>(scene, settings);
            AddPresenter(scene, handler, settings);
            auto& loader = scene.CreateObject("Settings").AddComponent<BasketSettingsLoader>();
            loader.handler = &handler;
            loader.controller = &link;
            loader.idleInput = &idle;
            // Unlike the ice generator, this one is made whatever the settings file says.
            loader.generator = &scene.CreateObject("Generator").AddComponent<BasketGenerator>();
            loader.cursor = &scene.CreateObject("Cursor").AddComponent<CursorUtility>();
            loader.settingsFile = settings.settingsFile;
            return handler;
        }
        case KioskGame::Time:
            break;
    }
    return AddHandler<KioskRoundHandler>(scene);
}

}  // namespace

// Names must start with a lower-case ASCII letter, since the screen title is made from them by
// shifting the first character.
const char* KioskGameName(KioskGame game) {
    switch (game) {
        case KioskGame::Ice:
            return "ice";
        case KioskGame::Basket:
            return "basket";
        case KioskGame::Time:
            return "time";
    }
    // Reached only by a value outside the enum; the named games have all returned by now.
    return "ice";
}

void BuildKioskRoundScene(engine::Scene& scene, const KioskSceneSettings& settings) {
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = engine::Camera::kMainCameraTag;
    eye.AddComponent<engine::Camera>();
    scene.CreateObject("Environment").AddComponent<engine::RenderSettings>().skyColor = kSky;

    // The idle watch comes first so that the settings file, read when the scene is made, finds
    // it; its handler is set once the game's is there.
    IdleInputHandler* idle = nullptr;
    // Both branches leave the pointer set, which the dereference in the AddGame call relies on.
    if (settings.tuio) {
        auto& table = scene.CreateObject("Idle watch").AddComponent<TUIOIdleInputHandler>();
        table.tuio = settings.tuio;
        idle = &table;
    } else {
        idle = &scene.CreateObject("Idle watch").AddComponent<IdleInputHandler>();
    }
    GameHandlerBase& handler = AddGame(scene, settings, *idle);
    idle->handler = &handler;
    handler.gameObject().AddComponent<KioskPhaseLog>().handler = &handler;
    handler.gameObject().AddComponent<EvalSoundListener>().handler = &handler;
    handler.gameObject().AddComponent<CleanupListener>().handler = &handler;

    engine::GameObject& canvas = scene.CreateObject("Screen");
    auto& screen = canvas.AddComponent<engine::Canvas>();
    screen.referenceResolution = {1280, 720};
    screen.matchWidthOrHeight = 1;
    std::string title = KioskGameName(settings.game);
    // Shifts the first letter to upper case in a local copy: 'i' - 'a' + 'A' is 'I', so "ice"
    // shows as "Ice".
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
    AddLabel(canvas, "Title", kTopStretch, {0, -20}, {0, 80}, 48).text = title;
    // Null for basket and time. The branches below use this pointer, not the settings, to decide
    // what belongs to the ice.
    auto* ice = dynamic_cast<IceGameHandler*>(&handler);
    engine::Text& state = AddLabel(canvas, "State", kCentre, {0, 120}, {900, 90}, 56);
    if (ice) {
        auto* lite = scene.FindObjectOfType<IceGeneratorLite>();
        // The flag is cleared before BuildIceRound receives the generator. A null pointer here
        // means the settings asked for the breaking field.
        if (lite && settings.fastFrames) lite->generateAsync = false;
        BuildIceRound(scene, *ice, canvas, lite);
        // Must come after BuildIceRound: the IceGUI is expected on the canvas by then and its
        // pointer is used directly.
        canvas.GetComponent<IceGUI>()->stateText = &state;
        // Below the ice, where no foot is.
        engine::RectTransform::Of(state.gameObject()).anchoredPosition = {0, -300};
        state.fontSize = 40;
    } else {
        // The status needs nothing beyond the base handler, so one type serves both basket and
        // time.
        auto& status = canvas.AddComponent<GUIBase<GameHandlerBase>>();
        status.handler = &handler;
        status.stateText = &state;
    }

    // Start: usable once the round is initialised (by the host, or by the settings file).
    engine::Button& start = AddButton(canvas, "Start", {0, -20});
    // A script's begin step reads this flag too, and calls InitGame itself while it is still
    // false.
    start.interactable = false;
    auto& onInit = handler.gameObject().AddComponent<GameInitListener>();
    onInit.handler = &handler;
    onInit.btn = &start;
    // The callback holds a Ref and tests it, so a press that comes after the handler is gone does
    // nothing.
    start.onClick.Add(&start, [round = engine::Ref<GameHandlerBase>(&handler)] {
        if (!round) return;
        // The ice round goes through its rules and intro; its start is on the ice.
        if (auto* iceRound = dynamic_cast<IceGameHandler*>(round.Get()))
            BeginIceRound(*iceRound);
        else
            round->StartGame();
    });
    // Rules: shown until the host's video ends, or closed with the button after a while.
    engine::Button& rules = AddButton(canvas, "Rules", {0, -120});
    auto& closeRules = rules.gameObject().AddComponent<ButtonDelayedToggleRules>();
    closeRules.button = &rules;
    rules.onClick.Add(&rules, [&closeRules] { closeRules.DelayToggle(); });
    auto& rulesOpen = rules.gameObject().AddComponent<RulesListener>();
    rulesOpen.handler = &handler;
    rulesOpen.btn = &start;
    // The ice is walked under the screen: the buttons go once the intro is on.
    if (ice)
        ice->onGameIntro().Add(&canvas, [&start, &rules] {
            // The captures refer to the button components themselves, not to locals, so they still
            // hold when the intro comes, long after this function has returned.
            start.gameObject().SetActive(false);
            rules.gameObject().SetActive(false);
        });
}
