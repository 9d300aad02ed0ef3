/*
 * Builds the ice-crossing round in code and gives callers the means to start it and walk it.
 * BuildIceRound wires water, two banks, a field of slabs, a path line and the screen texts to one
 * IceGameHandler: presses on the areas call into the handler, and listeners on the objects get a
 * reference to it. The field is either laid out here for the lite generator or left to the grid
 * generator, which gets slab templates. BeginIceRound then runs the opening steps, IceEventLog
 * records events and the result, and ice_steps feeds pointer presses at world points, as a foot
 * would.
 */
#include "scenes/ice_scene.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/assets/primitives.h"
#include "engine/camera.h"
#include "engine/data_folders.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/text_file.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kiosk/ice/ice_generator.h"
#include "kiosk/ice/ice_gui.h"
#include "kiosk/ice/ice_listeners.h"
#include "kiosk/ice/path_listeners.h"
#include "models/ice_models.h"
#include "scenes/ui_rects.h"

using namespace Orvanta::Ludexa;

namespace {

// The field: kColumns x kRows slabs kSpacing apart between the banks.
constexpr int kColumns = 8, kRows = 5;
// Neighbouring slabs leave a gap of 0.15. The outer column's centre lies at 6.65 and its edge at
// 7.525, short of the banks' inner edge at 9.6 - 1.3 = 8.3; a larger spacing or more columns must
// still fit between the banks.
constexpr float kSpacing = 1.9f, kSlabSize = 1.75f;
constexpr float kBankX = 9.6f;  // centre of the start (left) and finish (right) banks
constexpr engine::Vec3 kBankSize{2.6f, 0.3f, 9.6f};
constexpr float kWaterY = -0.35f;
constexpr engine::Rgba kWater{0.05f, 0.22f, 0.4f, 1};
constexpr engine::Rgba kStartBank{0.3f, 0.7f, 0.35f, 1};
constexpr engine::Rgba kFinishBank{0.95f, 0.75f, 0.2f, 1};
constexpr engine::Rgba kHidden{0.2f, 0.42f, 0.6f, 1};

// Result line of the round that ended last, kept outside the scene so it can still be read once
// the scene is gone. Empty until a first round ends, then overwritten by each later one.
std::optional<std::string> g_lastResult;

// A press on an area runs its action while the area's collider is on.
class AreaPress : public engine::Component, public engine::IPointerDownHandler {
public:
    std::function<void(engine::Vec3)> action;
    void OnPointerDown(const engine::PointerEventData& data) override {
        if (action) action(data.pointerCurrentRaycast.worldPosition);
    }
};

// Every foot on the floor is a step, for the step sounds.
class StepReporter : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<IceGameHandler> handler;
    void OnPointerDown(const engine::PointerEventData& data) override {
        if (handler) handler->StepBegin(data.pointerCurrentRaycast.worldPosition);
    }
};

// One line per ice event, and the round's result.
class IceEventLog : public HandlerListener<IceGameHandler> {
protected:
    void Start() override {
        // The handler must be set before Start, as it is used here without a check; BuildIceRound
        // sets it right after adding the component.
        IceGameHandler& h = *handler;
        // The inner lambda holds its own copy of the text, because the event calls it after this
        // call of say has returned.
        auto say = [](std::string text) { return [text] { engine::Log::Info("ICE: " + text); }; };
        h.onPathHighlight().Add(this, [](float seconds) {
            char text[48];
            std::snprintf(text, sizeof text, "ICE: path shown %.2f s",
                          static_cast<double>(seconds));
            engine::Log::Info(text);
        });
        h.onGenerationDone().Add(this, say("field ready"));
        h.onStartGeneration().Add(this, say("field asked for"));
        h.onGoodStep().Add(this, say("good step"));
        h.onWrongStep().Add(this, say("wrong step"));
        h.onWaterStep().Add(this, say("water"));
        h.onNextTry().Add(this, say("next try"));
        h.onNextTryStartPos().Add(this, say("next try from the start"));
        h.onNextTrySlabPos().Add(this, say("next try from the last correct slab"));
        h.onTimeRunOut().Add(this, say("time run out"));
        h.onGameWon().Add(this, [this] { Result("won"); });
        h.onGameFailed().Add(this, [this] { Result("failed"); });
    }

private:
    // Attempts used are maxAttempts less Attempt(), plus one after a win: with maxAttempts 3 and
    // Attempt() at 2, a win reports 2 and a failure 1. The line is kept for LastIceResult as well
    // as logged, and is cut at 127 characters.
    void Result(const char* how) {
        const IceGameHandler& h = *handler;
        char text[128];
        std::snprintf(text, sizeof text, "%s points=%d attempts=%d time=%.2f", how, h.NumPoints(),
                      h.maxAttempts - h.Attempt() + (std::string(how) == "won" ? 1 : 0),
                      static_cast<double>(h.Timer()));
        g_lastResult = text;
        engine::Log::Info(std::string("ICE: result ") + text);
    }
};

class IceRoundStarter : public engine::Component {
public:
    // The reference is taken by value: the coroutine keeps its own copy across the waits, where a
    // reference parameter could dangle. The rules open at once, finish after 0.5 s together with
    // the step before the start, and the intro plays at 1 s. Each stage after a wait checks the
    // handler, which may be gone by then; the first call does not, so the handler must be alive at
    // the start.
    engine::Routine Begin(engine::Ref<IceGameHandler> round) {
        round->GameRules();
        co_await engine::WaitForSeconds(0.5f);
        if (round) round->GameRulesFinished();
        if (round) round->GameBeforeStart();
        co_await engine::WaitForSeconds(0.5f);
        if (round) round->PlayIntro();
    }
};

std::shared_ptr<engine::Material> Mat(const char* name, engine::Rgba color,
                                      engine::MaterialKind kind = engine::MaterialKind::Lit) {
    return std::make_shared<engine::Material>(name, kind, color);
}

engine::GameObject& Solid(engine::Scene& scene, const std::string& name,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat,
                          engine::Vec3 position, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
    return object;
}

// A slab of the field with its sinking, step sounds and both path looks.
IceSlab& MakeSlab(engine::GameObject& object, IceGameHandler& handler, float size, unsigned seed) {
    object.AddComponent<engine::MeshRenderer>(models::IceSlabMesh(size, seed),
                                              Mat("ice", {0.9f, 0.96f, 1, 1}));
    object.AddComponent<engine::BoxCollider>().size = {size, 0.3f, size};
    object.AddComponent<StepReporter>().handler = &handler;
    auto& slab = object.AddComponent<IceSlab>();
    slab.moveAxis = MoveableEntity::MoveAxis::Y;
    slab.moveSpeed = -0.12f;  // a foot that stays sinks the slab in about three seconds
    slab.moveThreshold = -0.35f;
    auto& lowered = object.AddComponent<PathListenerPosition>();
    lowered.handler = &handler;
    // Puts a hidden slab's origin 0.1 below kWaterY. ice_steps::Off relies on hidden slabs resting
    // lower than its limit of -0.05.
    lowered.hidePosY = -0.45f;
    lowered.animTime = 0.6f;
    lowered.hideColor = kHidden;
    auto& colored = object.AddComponent<PathListenerColor>();
    colored.handler = &handler;
    colored.triggerEvent = false;  // the lowering listener reports the step
    colored.goodColor = {0.45f, 0.95f, 0.55f, 1};
    colored.badColor = {1, 0.35f, 0.3f, 1};
    return slab;
}

engine::GameObject& Bank(engine::Scene& scene, IceGameHandler& handler, const char* name, float x,
                         engine::Rgba color, bool startBank) {
    engine::GameObject& bank =
        Solid(scene, name, engine::BoxMesh(kBankSize), Mat(name, color), {x, 0, 0});
    // ice_steps::Start and ice_steps::Finish look up these exact names, so a renamed bank needs
    // the same change there.
    bank.tag = name;  // where the scripts' feet find it
    auto& area = bank.AddComponent<engine::BoxCollider>();
    area.size = kBankSize;
    bank.AddComponent<StepReporter>().handler = &handler;
    auto& trigger = bank.AddComponent<TriggerListener>();
    trigger.handler = &handler;
    trigger.area = &area;
    // Both flags are set for the start bank and clear for the finish. They concern the same
    // collider that takes the press and that ice_steps checks before it sends one.
    trigger.disableOnStart = startBank;
    trigger.enableOnGenerationDone = startBank;
    // Held as a Ref so that a press after the handler is gone does nothing.
    engine::Ref<IceGameHandler> round(&handler);
    bank.AddComponent<AreaPress>().action = [round, startBank](engine::Vec3) {
        if (!round) return;
        if (startBank)
            round->StartGame();
        else
            round->WinGame();
    };
    return bank;
}

void BuildLiteField(engine::Scene& scene, IceGameHandler& handler, IceGeneratorLite& generator) {
    generator.handler = &handler;
    // A side neighbour's near edge is 1.9 - 0.875 = 1.025 from a slab's centre, and a diagonal
    // neighbour's nearest corner about 1.45. The radius of 1.175 lies between the two, so it
    // reaches the first and not the second; a change of spacing or size has to keep it there.
    generator.graphSearchRadius = kSpacing - kSlabSize * 0.5f + 0.15f;  // the four beside it
    engine::GameObject& field = scene.CreateObject("Field");
    std::vector<std::vector<IceSlab*>> grid(kColumns);
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            // Centres the grid on the origin: column 0 lies at x -6.65 and column 7 at 6.65, row 0
            // at z -3.8 and row 4 at 3.8.
            const engine::Vec3 end{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSpacing,
                                   0, (static_cast<float>(row) - (kRows - 1) * 0.5f) * kSpacing};
            engine::GameObject& object = scene.CreateObject(
                "Slab " + std::to_string(column) + "," + std::to_string(row), &field);
            // Packed into the big slab until it breaks.
            object.transform().localPosition = end * 0.5f;
            // column * 7 + row gives each slab its own seed as long as there are at most 7 rows.
            IceSlab& slab =
                MakeSlab(object, handler, kSlabSize, static_cast<unsigned>(column * 7 + row));
            grid[static_cast<std::size_t>(column)].push_back(&slab);
            // Both lists grow together: a slab has index column * 5 + row in each, so slab (2, 3)
            // is number 13 in both. Adding to one alone would put them out of step.
            generator.templates.emplace_back(&slab);
            generator.endPositions.push_back({end, {}});
        }
    // The start bank is at negative x, so the first column lies beside it and the last beside the
    // finish bank.
    for (IceSlab* slab : grid.front()) generator.startSlabs.emplace_back(slab);
    for (IceSlab* slab : grid.back()) generator.finishSlabs.emplace_back(slab);
    // Three walks over the field for rounds with prepared paths.
    const std::vector<std::vector<std::pair<int, int>>> walks = {
        {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
        {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}},
        {{0, 4}, {1, 4}, {2, 4}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {5, 2}, {5, 1}, {6, 1}, {7, 1}},
    };
    // Each walk begins in column 0, ends in column 7 and goes one slab along or across at a time.
    // The indices are written for 8 columns and 5 rows; a smaller field would make these look-ups
    // run past the grid.
    for (const auto& walk : walks) {
        IcePath path;
        for (auto [column, row] : walk)
            path.pathSlabs.emplace_back(
                grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
        generator.preparedPaths.push_back(std::move(path));
    }
    // The big slab shows until it breaks into the field.
    field.SetActive(false);
    engine::GameObject& big =
        Solid(scene, "Big slab", models::IceSlabMesh(1, 99), Mat("ice", {0.9f, 0.96f, 1, 1}), {});
    // Comes to 7.904 by 4.94, a little over half the field's 15.2 by 9.5, as the slabs are packed
    // at half their distances.
    big.transform().localScale = {kColumns * kSpacing * 0.52f, 1, kRows * kSpacing * 0.52f};
    auto& fade = big.AddComponent<FadeInListener>();
    fade.handler = &handler;
    fade.bigSlab = &big;
    fade.brokenSlab = &field;
    big.AddComponent<FullIceListener>().handler = &handler;
}

void BuildGridField(engine::Scene& scene, IceGameHandler& handler, engine::Collider& start,
                    engine::Collider& finish) {
    // Made last, once both banks are in the world.
    engine::GameObject& holder = scene.CreateObject("Field");
    auto& generator = holder.AddComponent<IceGenerator>();
    generator.handler = &handler;
    generator.start = &start;
    generator.finish = &finish;
    generator.removeCount = 4;
    engine::Ref<IceGameHandler> round(&handler);
    // The sizes are 1.75 and 3.6, the second close to two slabs and the gap between them (3.65).
    // The first is named "slab" because 1.75 is not greater than itself.
    for (float size : {kSlabSize, kSlabSize * 2 + 0.1f})
        generator.templates.emplace_back(size > kSlabSize ? "large slab" : "slab",
                                         [round, size](engine::GameObject& root) {
                                             // One counter serves both templates, since both come
                                             // from the same lambda expression, and it runs on
                                             // from round to round. A slab built later therefore
                                             // gets a new seed.
                                             static unsigned seed = 0;
                                             if (round) MakeSlab(root, *round, size, ++seed);
                                         });
}

void BuildWater(engine::Scene& scene, IceGameHandler& handler) {
    engine::GameObject& water = Solid(scene, "Water", engine::PlaneMesh({70, 44}, 8),
                                      Mat("water", kWater), {0, kWaterY, 0});
    water.tag = "Water";
    auto& area = water.AddComponent<engine::BoxCollider>();
    area.size = {70, 0.1f, 44};
    water.AddComponent<StepReporter>().handler = &handler;
    auto& trigger = water.AddComponent<TriggerListener>();
    trigger.handler = &handler;
    trigger.area = &area;
    // Unlike the start bank, the water asks for neither a switch-off at the start nor, here, a
    // switch-on later.
    trigger.disableOnStart = false;
    engine::Ref<IceGameHandler> round(&handler);
    water.AddComponent<AreaPress>().action = [round](engine::Vec3) {
        if (round) round->WaterStep();
    };
    const engine::Rgba colors[] = {
        {1, 0.55f, 0.2f, 1}, {0.95f, 0.85f, 0.3f, 1}, {0.6f, 0.75f, 0.85f, 1}};
    for (int i = 0; i < 7; ++i) {
        engine::GameObject& fish =
            Solid(scene, "Fish " + std::to_string(i), models::FishMesh(colors[i % 3]),
                  Mat("fish", colors[i % 3]), {});
        auto& mover = fish.AddComponent<FishRandomMover>();
        mover.levelBounds = engine::Bounds({0, 0, 0}, {26, 2, 16});
        // From -1.25 to -0.7, all of it below the water plane at -0.35.
        mover.yPosMinMax = {kWaterY - 0.9f, kWaterY - 0.35f};
    }
}

void BuildScreen(engine::GameObject& canvas, IceGameHandler& handler, engine::Vec3 startAt,
                 engine::Vec3 finishAt) {
    using namespace ui_rects;
    auto label = [&](const char* name, Anchor anchor, engine::Vec2 at, engine::Vec2 size,
                     int fontSize) -> engine::Text& {
        auto& text = AddRect(canvas, name, anchor, at, size).AddComponent<engine::Text>();
        text.fontSize = fontSize;
        text.fontStyle = engine::FontStyle::Bold;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.shadow = true;
        return text;
    };
    auto& gui = canvas.AddComponent<IceGUI>();
    gui.handler = &handler;
    gui.timeText = &label("Time", kTopLeft, {24, -20}, {260, 50}, 30);
    gui.pointText = &label("Points", kTopRight, {-24, -20}, {260, 50}, 30);
    // These children get no drawn text of their own; they hold words for the gui, which receives
    // them in this order.
    for (const char* word : {"Time", "Points", "Walk the ice path!"}) {
        auto& text =
            canvas.CreateChild(std::string("Label ") + word).AddComponent<LocalizationText>();
        text.defaultText = word;
        gui.iceTexts.emplace_back(&text);
    }
    engine::GameObject& bar = AddRect(canvas, "Time bar", kTopCentre, {0, -86}, {520, 14});
    gui.timeSlider = &bar.AddComponent<engine::Image>();

    engine::GameObject& hearts = AddRect(canvas, "Hearts", kTopLeft, {24, -78}, {40, 40});
    engine::GameObject& heart = AddRect(hearts, "Heart", kTopLeft, {0, 0}, {34, 34});
    heart.AddComponent<engine::Image>().color = {0.95f, 0.25f, 0.35f, 1};
    auto& lives = hearts.AddComponent<LifeHeartListener>();
    lives.handler = &handler;
    lives.heartTemplate = &heart;
    // A heart is 34 wide, so a step of 44 leaves 10 between two.
    lives.offsetX = 44;

    // The marker to walk to: the start bank, the finish, or the last correct slab.
    engine::GameObject& area = AddRect(canvas, "Marker area", kTopLeft, {0, 0}, {1280, 720});
    engine::GameObject& marker = AddRect(area, "Marker", kTopLeft, {0, 0}, {56, 56});
    marker.AddComponent<engine::Image>().color = {1, 0.85f, 0.2f, 0.9f};
    auto& go = AddRect(marker, "Go", kFill, {}, {}).AddComponent<engine::Text>();
    go.text = "GO";
    go.fontSize = 24;
    go.fontStyle = engine::FontStyle::Bold;
    go.alignment = engine::TextAnchor::MiddleCenter;
    go.color = {0.1f, 0.15f, 0.3f, 1};
    auto& goTo = canvas.AddComponent<GoToMarkerListener>();
    goTo.handler = &handler;
    goTo.img = marker.GetComponent<engine::Image>();
    goTo.canvasRectT = &engine::RectTransform::Of(area);
    goTo.loopDuration = 0.5f;
    if (const engine::Camera* eye = canvas.scene().FindObjectOfType<engine::Camera>()) {
        // Turns a world point into the marker's place, measured from the top left with y negative
        // downwards. The shift of 28 is half the marker's 56 and centres it on the point: the
        // middle of the view gives (612, -332). Without a camera both positions keep their
        // defaults.
        auto onCanvas = [eye](engine::Vec3 world) {
            const engine::Vec3 view = eye->WorldToViewportPoint(world);
            return engine::Vec2{view.x * 1280 - 28, -(1 - view.y) * 720 + 28};
        };
        goTo.startPosition = onCanvas(startAt);
        goTo.endPosition = onCanvas(finishAt);
    }

    engine::Text& count = label("Countdown", kCentre, {0, 40}, {200, 160}, 120);
    // The label starts hidden, and its listener sits on the canvas rather than on the hidden
    // object. The three panels below are set up the same way.
    count.gameObject().SetActive(false);
    auto& countdown = canvas.AddComponent<CountdownListener>();
    countdown.handler = &handler;
    countdown.gobject = &count;

    engine::Text& won = label("Won panel", kCentre, {0, -10}, {700, 180}, 56);
    won.text = "WELL WALKED!";
    won.gameObject().SetActive(false);
    auto& winPanel = canvas.AddComponent<WinListener>();
    winPanel.handler = &handler;
    winPanel.gobject = &won.gameObject();
    winPanel.delayTime = 30;
    engine::Text& lost = label("Lost panel", kCentre, {0, -10}, {700, 180}, 56);
    lost.text = "THE ICE WON";
    lost.gameObject().SetActive(false);
    auto& losePanel = canvas.AddComponent<LoseListener>();
    losePanel.handler = &handler;
    losePanel.gobject = &lost.gameObject();
    losePanel.delayTime = 30;
    auto& timeOut = lost.gameObject().AddComponent<LocalizationText>();
    timeOut.defaultText = "TIME IS UP";
    losePanel.timeOut = &timeOut;
    engine::Text& again = label("Next try panel", kCentre, {0, -10}, {700, 120}, 48);
    again.text = "Once more!";
    again.gameObject().SetActive(false);
    auto& nextPanel = canvas.AddComponent<NextTryListener>();
    nextPanel.handler = &handler;
    nextPanel.gobject = &again.gameObject();
    nextPanel.delayTime = 1.5f;
}

}  // namespace

// Reads just the choice of field generator from the settings. An empty name means the default file
// in the app's data folder; a file that is missing, unreadable or does not parse gives Lite.
IceFieldGenerator IceFieldGeneratorOf(const std::string& settingsFile) {
    const std::filesystem::path file = settingsFile.empty()
                                           ? engine::AppDataFolder() / "kiosk" / "TilewaysIce.ini"
                                           : std::filesystem::path(settingsFile);
    // Taking the error code keeps this check from throwing on a file system error, so a bad path
    // counts as a missing file.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) return IceFieldGenerator::Lite;
    try {
        return ReadSettings<IceSettingsData>(engine::ReadText(file)).fieldGenerator;
    } catch (const std::exception&) {
        return IceFieldGenerator::Lite;  // the loader reports the file
    }
}

// With lite the field is laid out here; with null the grid generator gets the two bank colliders
// and the templates. The order matters: the camera is posed before BuildScreen projects points
// through it, and the banks come before the field and the screen that use them.
void BuildIceRound(engine::Scene& scene, IceGameHandler& handler, engine::GameObject& canvas,
                   IceGeneratorLite* lite) {
    handler.fadeInTime = 1.5f;
    handler.gameObject().AddComponent<engine::AudioSource>();
    handler.gameObject().AddComponent<IceEventLog>().handler = &handler;
    handler.gameObject().AddComponent<IceRoundStarter>();

    if (auto* eye = scene.FindObjectOfType<engine::Camera>()) {
        eye->transform().localPosition = {0, 15, -6.2f};
        eye->transform().LookAt({0, 0, -0.5f});
    }
    auto& sun = scene.CreateObject("Sun").AddComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.transform().SetEulerAngles({60, -30, 0});

    BuildWater(scene, handler);
    engine::GameObject& start = Bank(scene, handler, "Start bank", -kBankX, kStartBank, true);
    engine::GameObject& finish = Bank(scene, handler, "Finish bank", kBankX, kFinishBank, false);
    if (lite)
        BuildLiteField(scene, handler, *lite);
    else
        BuildGridField(scene, handler, *start.GetComponent<engine::Collider>(),
                       *finish.GetComponent<engine::Collider>());

    engine::GameObject& trail = scene.CreateObject("Path line");
    auto& line = trail.AddComponent<engine::LineRenderer>();
    line.width = 0.25f;
    line.startColor = {0.45f, 1, 0.6f, 0.8f};
    line.endColor = {1, 0.9f, 0.3f, 0.8f};
    auto& lineListener = trail.AddComponent<LineRendererListener>();
    lineListener.handler = &handler;
    lineListener.line = &line;

    BuildScreen(canvas, handler, start.transform().position(), finish.transform().position());
}

// Needs BuildIceRound first, which adds the starter; without it the call does nothing.
void BeginIceRound(IceGameHandler& handler) {
    if (auto* starter = handler.GetComponent<IceRoundStarter>())
        starter->StartRoutine(starter->Begin(&handler));
}

std::optional<std::string> LastIceResult() {
    return g_lastResult;
}

namespace ice_steps {

namespace {

// Screen point of the foot now down, empty when none is. It is kept so that the lift goes to the
// same point as the press.
std::optional<engine::Vec2> g_held;
int g_touch = 0;  // feet take turns, so a lift and the next step may share a frame

IceGameHandler* Round(engine::Engine& engine) {
    return engine.FindObjectOfType<IceGameHandler>();
}

// A foot down at the world point (the last one lifted first); it stays until lifted.
void Press(engine::Engine& engine, engine::Vec3 world) {
    // The old foot is lifted before g_touch flips, since its lift must carry the id its press had.
    // With no main camera the old foot is up and no new one comes down.
    Release(engine);
    const engine::Camera* eye = engine::Camera::main(engine);
    if (!eye) return;
    const engine::Vec3 screen = eye->WorldToScreenPoint(world);
    g_held = engine::Vec2{screen.x, screen.y};
    g_touch = 1 - g_touch;
    engine::Input::Of(engine).Feed(
        engine::PointerDown{*g_held, engine::PointerButton::Primary, g_touch});
}

// False for no object, for one without a collider and for one whose collider is off, so callers
// send no press that the area could not take.
bool Enabled(engine::GameObject* object) {
    auto* area = object ? object->GetComponent<engine::Collider>() : nullptr;
    return area && area->isActiveAndEnabled();
}

}  // namespace

void Release(engine::Engine& engine) {
    if (!g_held) return;
    engine::Input::Of(engine).Feed(
        engine::PointerUp{*g_held, engine::PointerButton::Primary, g_touch});
    g_held.reset();
}

// True means a press was asked for, not that the round began. A StartTrigger, if one is found,
// goes before the start bank; the loop takes the first and returns.
bool Start(engine::Engine& engine) {
    for (StartTrigger* trigger : engine.FindObjectsOfType<StartTrigger>()) {
        Press(engine, trigger->transform().position());
        return true;
    }
    engine::GameObject* bank = engine.FindWithTag("Start bank");
    if (!Enabled(bank)) return false;
    Press(engine, bank->transform().position());
    return true;
}

// Presses the path slab at this index. No round, an index outside the path or an empty entry gives
// false and leaves the last foot down.
bool Path(engine::Engine& engine, int index) {
    IceGameHandler* round = Round(engine);
    if (!round) return false;
    const auto& path = round->GeneratedEntities();
    if (index >= static_cast<int>(path.size())) return false;
    if (index < 0 || !path[static_cast<std::size_t>(index)]) return false;
    Press(engine, path[static_cast<std::size_t>(index)]->transform().position());
    return true;
}

bool Off(engine::Engine& engine) {
    IceGameHandler* round = Round(engine);
    if (!round) return false;
    // Takes the first slab off the path that is still up: one resting at the hidden height of
    // -0.45 fails the limit, as does one that has sunk 0.05 or more.
    for (IceSlab* slab : engine.FindObjectsOfType<IceSlab>())
        if (!round->PathPart(*slab) && slab->transform().position().y > -0.05f) {
            Press(engine, slab->transform().position());
            return true;
        }
    return false;
}

bool Water(engine::Engine& engine) {
    if (!Enabled(engine.FindWithTag("Water"))) return false;
    // The point is x 0, z -5.95, in front of the lite field, whose near edge is at -3.8 - 0.875 =
    // -4.675, and between the banks at the sides.
    Press(engine, {0, kWaterY, -kRows * kSpacing * 0.5f - 1.2f});
    return true;
}

// While the finish bank's collider is off no press is sent and the last foot stays down.
bool Finish(engine::Engine& engine) {
    engine::GameObject* bank = engine.FindWithTag("Finish bank");
    if (!Enabled(bank)) return false;
    Press(engine, bank->transform().position());
    return true;
}

}  // namespace ice_steps
