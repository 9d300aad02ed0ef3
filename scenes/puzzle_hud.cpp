/*
 * Builds the puzzle HUD as objects under one canvas, plus the path lines and round sounds, which
 * are scene objects of their own. AddPuzzleHud is the entry: it creates the canvas with
 * PuzzleUIHandler and HudFrame, then lets each helper add its part and store pointers to the new
 * texts, panels and images in those two components. PuzzleUIHandler gets what shows the round's
 * values, HudFrame what it has to lay out. Undo, redo and hints come last and only when their
 * components are given, since they extend the bar and the counters built before.
 */
#include "scenes/puzzle_hud.h"

#include <string>
#include <string_view>

#include "catalogue/localization_manager.h"
#include "catalogue/localized_string.h"
#include "catalogue/progress_manager.h"
#include "catalogue/puzzle_ui_handler.h"
#include "catalogue/shown_texts.h"
#include "catalogue/tile_move_history.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/effects.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui.h"
#include "models/symbols.h"
#include "paths/game_state_sound_listener.h"
#include "paths/move_ui_handler.h"
#include "paths/path_visualizer.h"
#include "scenes/hud_frame.h"
#include "scenes/puzzle_hints.h"
#include "scenes/ui_rects.h"
#include "view/camera_init_place.h"

namespace {

using engine::Rgba;
using engine::TextAnchor;
using engine::Vec2;

// Canvas units of the 1280 x 720 reference screen; the frame's sizes are the HudFrame's.
constexpr float kMargin = HudFrame::kMargin;
constexpr float kTopBarHeight = HudFrame::kTopBarHeight;
constexpr Vec2 kButtonSize{96, 30};
constexpr Vec2 kLevelNameSize{300, kTopBarHeight};
constexpr Vec2 kMessageSize{560, kTopBarHeight};
constexpr int kCaptionSize = 15;
constexpr int kValueSize = 19;
constexpr int kTitleSize = 20;
constexpr int kButtonTextSize = 16;
constexpr int kHeadingSize = 17;
constexpr int kDescriptionSize = 15;
constexpr int kResultSize = 84;
constexpr int kMessageTextSize = 20;

constexpr Rgba kPanel{0.05f, 0.08f, 0.11f, 0.74f};
constexpr Rgba kCaption{0.72f, 0.8f, 0.88f, 1};
constexpr Rgba kMessage{1, 0.86f, 0.35f, 1};
constexpr Rgba kGold{1, 0.8f, 0.2f, 1};
constexpr Rgba kButton{0.16f, 0.42f, 0.62f, 0.95f};
constexpr Rgba kRefused{0.95f, 0.2f, 0.2f, 0.9f};

constexpr float kLineWidth = 2.5f;  // world units; a cell is 12
constexpr float kDayLineAlpha = 0.9f;
constexpr float kNightLineAlpha = 1;

using ui_rects::AddRect;
using ui_rects::Anchor;
using ui_rects::kCentre;
using ui_rects::kFill;
using ui_rects::kTopCentre;
using ui_rects::kTopLeft;
using ui_rects::kTopRight;
using ui_rects::kTopStretch;

// Panels whose size and position are passed as {} are laid out later by HudFrame, which gets them
// through its counters and rules fields.
engine::GameObject& AddPanel(engine::GameObject& parent, const std::string& name, Anchor anchor,
                             Vec2 position, Vec2 size) {
    engine::GameObject& panel = AddRect(parent, name, anchor, position, size);
    panel.AddComponent<engine::Image>().color = kPanel;
    return panel;
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, Anchor anchor,
                      Vec2 position, Vec2 size, int fontSize, TextAnchor alignment) {
    auto& text = AddRect(parent, name, anchor, position, size).AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    return text;
}

// Big, bold and shadowed, for reading over the board.
engine::Text& AddHeadline(engine::GameObject& parent, const std::string& name, Anchor anchor,
                          Vec2 position, Vec2 size, int fontSize) {
    engine::Text& text =
        AddText(parent, name, anchor, position, size, fontSize, TextAnchor::MiddleCenter);
    text.fontStyle = engine::FontStyle::Bold;
    text.shadow = true;
    text.shadowColor = {0, 0, 0, 0.75f};
    text.shadowDistance = {3, -3};
    return text;
}

// A caption and its value on one row of the counters; returns the value. The frame places the
// row.
engine::Text& AddStat(engine::GameObject& counters, std::string_view caption) {
    // The caption serves twice: as the row's object name and as the text handed to
    // LocalizedString. Label and value both fill the row, one aligned left and one right, so they
    // share it without a fixed column width.
    engine::GameObject& row = AddRect(counters, std::string(caption), kTopLeft, {}, {});
    engine::Text& label =
        AddText(row, "Caption", kFill, {}, {}, kCaptionSize, TextAnchor::MiddleLeft);
    label.color = kCaption;
    label.wrap = false;
    LocalizedString::AddTo(label, caption);
    engine::Text& value = AddText(row, "Value", kFill, {}, {}, kValueSize, TextAnchor::MiddleRight);
    value.fontStyle = engine::FontStyle::Bold;
    value.wrap = false;
    return value;
}

// The anchor is the parent's top right corner, so positions are negative: x grows more negative
// for each button further left, y for each unit further down.
engine::Button& AddButton(engine::GameObject& parent, std::string_view caption, Vec2 position) {
    engine::GameObject& object =
        AddRect(parent, std::string(caption) + " button", kTopRight, position, kButtonSize);
    object.AddComponent<engine::Image>().color = kButton;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label =
        AddText(object, "Label", kFill, {}, {}, kButtonTextSize, TextAnchor::MiddleCenter);
    label.fontStyle = engine::FontStyle::Bold;
    label.wrap = false;
    LocalizedString::AddTo(label, caption);
    return button;
}

// ShadowText sits on the same object as the Text it belongs to, and the object starts inactive, so
// the line is not seen before something activates it.
ShadowText& AddResultLine(engine::GameObject& parent, const std::string& name, Anchor anchor,
                          Vec2 position, Vec2 size, int fontSize, Rgba color) {
    engine::Text& text = AddHeadline(parent, name, anchor, position, size, fontSize);
    text.color = color;
    auto& line = text.gameObject().AddComponent<ShadowText>();
    text.gameObject().SetActive(false);
    return line;
}

engine::GameObject& AddCanvas(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("HUD");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1280, 720};
    // By the height, so texts keep a readable size on narrow windows.
    canvas.matchWidthOrHeight = 1;
    return root;
}

engine::GameObject& AddTopBar(engine::GameObject& canvas, PuzzleUIHandler& hud) {
    engine::GameObject& bar = AddPanel(canvas, "Top bar", kTopStretch, {}, {0, kTopBarHeight});
    engine::Text& name = AddText(bar, "Level name", kTopLeft, {2 * kMargin, 0}, kLevelNameSize,
                                 kTitleSize, TextAnchor::MiddleLeft);
    name.fontStyle = engine::FontStyle::Bold;
    name.wrap = false;
    hud.levelName = &name;
    // The goal rule's short messages and the store's news, in the middle of the bar.
    ShadowText& message =
        AddResultLine(bar, "Message", kTopCentre, {0, 0}, kMessageSize, kMessageTextSize, kMessage);
    // The headline's shadow offset of 3 units suits the large result text; at size 20 it is
    // halved.
    message.gameObject().GetComponent<engine::Text>()->shadowDistance = {1.5f, -1.5f};
    hud.gameInfo = &message;
    // Centres the buttons vertically by leaving half of the spare height above them. If the bar
    // were 46 units high, a button of 30 would start 8 units down.
    const float y = -(kTopBarHeight - kButtonSize.y) / 2;
    engine::Button& rules = AddButton(bar, shown_texts::kRules, {-kMargin, y});
    rules.onClick.Add(&hud, [&hud] { hud.ToggleInfo(); });
    // Buttons fill slots from the right: slot n starts n + 1 margins and n button widths in. Rules
    // has slot 0, restart 1, redo 2, undo 3 and hint 4; with a margin of 10 that would be -10,
    // -116, -222, -328 and -434. A new button needs the next free slot, or it covers another.
    engine::Button& restart =
        AddButton(bar, shown_texts::kRestart, {-2 * kMargin - kButtonSize.x, y});
    restart.onClick.Add(&hud, [&hud] { hud.RestartGame(); });
    return bar;
}

// Undo and redo beside the restart button; each is usable only when there is something to take
// back or to do again.
void AddMoveButtons(engine::GameObject& bar, TileMoveHistory& history) {
    const float y = -(kTopBarHeight - kButtonSize.y) / 2;
    engine::Button& redo =
        AddButton(bar, shown_texts::kRedo, {-3 * kMargin - 2 * kButtonSize.x, y});
    engine::Button& undo =
        AddButton(bar, shown_texts::kUndo, {-4 * kMargin - 3 * kButtonSize.x, y});
    undo.onClick.Add(&history, [&history] { history.Undo(); });
    redo.onClick.Add(&history, [&history] { history.Redo(); });
    // Capturing the local references by reference binds to the button and history objects
    // themselves, so the stored lambda still works after this function returns. The buttons and
    // the history must outlive its last call.
    auto refresh = [&history, &undo, &redo] {
        undo.interactable = history.canUndo();
        redo.interactable = history.canRedo();
    };
    // The event reports changes only, so the first state has to be set by hand; otherwise both
    // buttons would keep their default until the first move.
    refresh();
    history.onHistoryChanged.Add(&undo, refresh);
}

// The marker is left active here. PuzzleHints::Awake switches it off, which requires the marker
// fields to be set before Awake runs.
engine::GameObject& AddHintMarker(engine::GameObject& canvas, const char* name,
                                  models::MarkerSymbol symbol) {
    engine::GameObject& marker = AddRect(canvas, name, kCentre, {}, {56, 56});
    // Each call takes index 0 and pushes earlier siblings up, so the star, added last, lies
    // beneath the ring, and both lie beneath the refused steps.
    marker.SetSiblingIndex(0);  // under the panels and texts
    auto& image = marker.AddComponent<engine::Image>();
    image.sprite = models::SymbolTexture(symbol, 128);
    image.color = kGold;
    image.preserveAspect = true;
    return marker;
}

// The par under the moves, the hint button left of undo, and the two marks a hint lights up:
// a ring on what to take, a star where it goes.
void AddHints(engine::GameObject& canvas, engine::GameObject& bar, HudFrame& frame,
              PuzzleHints& hints) {
    // Needs AddCounters to have run, as it dereferences frame.counters.
    hints.parText = &AddStat(*frame.counters, shown_texts::kPar);
    // Index 2 comes after goals and moves, giving goals, moves, par, points, time. The insertion
    // is valid only while rows holds at least two entries.
    frame.rows.insert(frame.rows.begin() + 2, hints.parText->gameObject().parent());
    const float y = -(kTopBarHeight - kButtonSize.y) / 2;
    engine::Button& hint =
        AddButton(bar, shown_texts::kHint, {-5 * kMargin - 4 * kButtonSize.x, y});
    hint.onClick.Add(&hints, [&hints] { hints.ShowHint(); });
    hints.fromMarker = &AddHintMarker(canvas, "Hint: take", models::MarkerSymbol::Ring);
    hints.toMarker = &AddHintMarker(canvas, "Hint: to", models::MarkerSymbol::Star);
}

void AddCounters(engine::GameObject& canvas, PuzzleUIHandler& hud, HudFrame& frame) {
    engine::GameObject& counters = AddPanel(canvas, "Counters", kTopLeft, {}, {});
    hud.goals = &AddStat(counters, shown_texts::kGoals);
    hud.moves = &AddStat(counters, shown_texts::kMoves);
    hud.points = &AddStat(counters, shown_texts::kPoints);
    hud.timer = &AddStat(counters, shown_texts::kTime);
    // The value's parent is the whole row, so switching timeGO hides the caption together with the
    // number.
    engine::GameObject& time = *hud.timer->gameObject().parent();
    hud.timeGO = &time;
    auto& beep = time.AddComponent<engine::AudioSource>();
    beep.clip = engine::synth::Beep();
    hud.timeAlertBeep = &beep;
    time.SetActive(false);  // until the round shows whether it runs against the clock
    frame.counters = &counters;
    // The order of this list is the order of the rows, and AddHints counts on goals and moves
    // being the first two.
    for (const engine::Text* value :
         {hud.goals.Get(), hud.moves.Get(), hud.points.Get(), hud.timer.Get()})
        frame.rows.emplace_back(value->gameObject().parent());
}

void AddRulePanel(engine::GameObject& canvas, PuzzleUIHandler& hud, HudFrame& frame) {
    engine::GameObject& panel = AddPanel(canvas, "Rules", kTopRight, {}, {});
    // On a stretched anchor a size is added to the parent's: -2 * kMargin makes the heading two
    // margins narrower than the panel, and 24 is its real height.
    engine::Text& heading = AddText(panel, "Heading", kTopStretch, {0, -kMargin},
                                    {-2 * kMargin, 24}, kHeadingSize, TextAnchor::MiddleLeft);
    heading.fontStyle = engine::FontStyle::Bold;
    heading.color = kCaption;
    LocalizedString::AddTo(heading, shown_texts::kRules);
    // The description fills the panel but is 44 units shorter and moved down by 16, which keeps it
    // clear of the heading.
    hud.infoText = &AddText(panel, "Description", kFill, {0, -16}, {-2 * kMargin, -44},
                            kDescriptionSize, TextAnchor::UpperLeft);
    hud.infoPanel = &panel;
    frame.rules = &panel;
}

void AddRoundTexts(engine::GameObject& canvas, PuzzleUIHandler& hud) {
    hud.gameResult =
        &AddResultLine(canvas, "Result", kCentre, {0, 40}, {900, 130}, kResultSize, Rgba::White());
    // Placed to stand just above the result. Counted from their middles, the result reaches from
    // -25 to 105 and the star from 110 to 230, leaving 5 units between them.
    engine::GameObject& star = AddRect(canvas, "Campaign star", kCentre, {0, 170}, {120, 120});
    auto& image = star.AddComponent<engine::Image>();
    image.sprite = models::SymbolTexture(models::MarkerSymbol::Star, 128);
    image.color = kGold;
    image.preserveAspect = true;
    hud.winImage = &image;
    star.SetActive(false);
}

// The builder runs whenever the template is instantiated, after this function has returned, so
// alpha is captured by value. Day and night lines differ only in their name and this alpha.
engine::Template LineTemplate(const char* name, float alpha) {
    return engine::Template(name, [alpha](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.width = kLineWidth;
        line.startColor = {1, 1, 1, alpha};
        line.endColor = {1, 1, 1, alpha};
    });
}

void AddBoardFeedback(engine::Scene& scene, engine::GameObject& canvas,
                      PuzzleGameHandler& handler) {
    // The lines belong to the scene and not to the canvas, because their width is in world units.
    auto& lines = scene.CreateObject("Path lines").AddComponent<PathVisualizer>();
    lines.handler = &handler;
    lines.dayTemplate = LineTemplate("Path line", kDayLineAlpha);
    lines.nightTemplate = LineTemplate("Night path line", kNightLineAlpha);

    // Fills the canvas without an image of its own; it is only the parent for the crosses made
    // from falseMoveTemplate.
    engine::GameObject& markerRoot = AddRect(canvas, "Refused steps", kFill, {}, {});
    markerRoot.SetSiblingIndex(0);  // under the panels and texts
    auto& markers = markerRoot.AddComponent<MoveUIHandler>();
    markers.handler = &handler;
    markers.root = &markerRoot;
    markers.falseMoveTemplate = engine::Template("Refused step", [](engine::GameObject& root) {
        engine::RectTransform::Of(root).sizeDelta = {44, 44};
        auto& image = root.AddComponent<engine::Image>();
        image.sprite = models::SymbolTexture(models::MarkerSymbol::Cross);
        image.color = kRefused;
    });

    // One object carries both the listener and the AudioSource it plays through, with the win and
    // fail clips synthesized here.
    engine::GameObject& speaker = scene.CreateObject("Round sounds");
    auto& sounds = speaker.AddComponent<GameStateSoundListener>();
    sounds.handler = &handler;
    sounds.soundSource = &speaker.AddComponent<engine::AudioSource>();
    sounds.winSound = engine::synth::Win();
    sounds.failSound = engine::synth::Fail();
}

}  // namespace

// Placement, history and hints may differ by caller: without a history there are no undo and redo
// buttons, without hints no par row, hint button or markers. The hint button keeps its slot even
// when undo and redo are absent. The returned component lives on the canvas object, which the
// scene owns.
PuzzleUIHandler& AddPuzzleHud(engine::Scene& scene, PuzzleGameHandler& handler,
                              ProgressManager* progress, CameraInitPlace* placement,
                              TileMoveHistory* history, PuzzleHints* hints) {
    // Stays for the whole run; a second one removes itself.
    scene.CreateObject("Localization").AddComponent<LocalizationManager>();

    // Also during play, nothing wakes before its fields are in place.
    engine::Engine& engine = scene.engine();
    // Has to be paired with EndConstruction below. The helpers set fields after AddComponent has
    // returned, for example the handler of PathVisualizer, so waking at once would find them
    // empty.
    engine.BeginConstruction();
    engine::GameObject& canvas = AddCanvas(scene);
    auto& hud = canvas.AddComponent<PuzzleUIHandler>();
    hud.handler = &handler;
    hud.progMan = progress;
    auto& frame = canvas.AddComponent<HudFrame>();
    frame.canvas = canvas.GetComponent<engine::Canvas>();
    frame.placement = placement;
    // The bar is kept because the undo, redo and hint buttons are added to it further down.
    engine::GameObject& bar = AddTopBar(canvas, hud);
    // Must come before AddHints, which inserts its par row among the rows made here.
    AddCounters(canvas, hud, frame);
    AddRulePanel(canvas, hud, frame);
    AddRoundTexts(canvas, hud);
    AddBoardFeedback(scene, canvas, handler);
    if (history) AddMoveButtons(bar, *history);
    if (hints) AddHints(canvas, bar, frame, *hints);
    engine.EndConstruction();
    return hud;
}
