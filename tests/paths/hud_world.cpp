/*
 * Puts a HUD over the headless round so that tests can read the text a player would see. The
 * constructor makes the canvas, UseGermanTable optionally adds translations, and AddHud creates
 * the labels and then a PuzzleUIHandler that points at them. Result and Info read back the two
 * lines that come and go.
 */
#include "tests/paths/hud_world.h"

#include "catalogue/progress_manager.h"
#include "engine/audio/synth/effects.h"
#include "engine/text_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hudworld {

namespace {

engine::Text& AddLabel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.CreateChild(name);
    engine::RectTransform::Of(object);
    return object.AddComponent<engine::Text>();
}

// The shadow is a child of the label, so hiding the label hides both. The line starts hidden,
// which makes Result and Info empty until something shows it.
ShadowText& AddShadowText(engine::GameObject& parent, const std::string& name) {
    engine::Text& label = AddLabel(parent, name);
    auto& shadowText = label.gameObject().AddComponent<ShadowText>();
    shadowText.shadow = &AddLabel(label.gameObject(), "Shadow");
    label.gameObject().SetActive(false);
    return shadowText;
}

// A null line also reads as empty, so this works before AddHud has been called.
std::string Shown(const ShadowText* line) {
    return line && line->visible() ? line->text() : std::string();
}

}  // namespace

HudWorld::HudWorld() {
    canvas = &world.engine.activeScene()->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
}

void HudWorld::UseGermanTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string csv = "ENG;GER\nEnglish;Deutsch\n";
    // A row {"Start", "Los"} becomes "Start;Los". Nothing is escaped, so neither text may contain
    // a semicolon or a line break.
    for (const auto& [key, german] : rows) csv += key + ";" + german + "\n";
    // The file is written before the manager is created, so it is there whenever the manager comes
    // to read it.
    engine::WriteText(folders.App() / "localization.csv", csv);
    table = &world.engine.activeScene()
                 ->CreateObject("Localization")
                 .AddComponent<LocalizationManager>();
    table->SetCurrentLang("GER");
}

void HudWorld::AddHud(ProgressManager* progress) {
    levelName = &AddLabel(*canvas, "Level name");
    timeGO = &canvas->CreateChild("Time");
    timer = &AddLabel(*timeGO, "Timer");
    timer->fontSize = 20;
    beep = &timeGO->AddComponent<engine::AudioSource>();
    beep->clip = engine::synth::Beep();
    points = &AddLabel(*canvas, "Points");
    goalsText = &AddLabel(*canvas, "Goals");
    moves = &AddLabel(*canvas, "Moves");
    infoText = &AddLabel(*canvas, "Rules");
    gameResult = &AddShadowText(*canvas, "Result");
    gameInfo = &AddShadowText(*canvas, "Message");

    // Its fields are in place before it wakes, as a scene builder sets them.
    world.engine.BeginConstruction();
    hud = &world.engine.activeScene()->CreateObject("HUD").AddComponent<PuzzleUIHandler>();
    hud->levelName = levelName;
    hud->timer = timer;
    hud->points = points;
    hud->goals = goalsText;
    hud->moves = moves;
    hud->infoText = infoText;
    hud->gameResult = gameResult;
    hud->gameInfo = gameInfo;
    hud->timeGO = timeGO;
    hud->timeAlertBeep = beep;
    hud->progMan = progress;
    world.engine.EndConstruction();
}

std::string HudWorld::Result() const {
    return Shown(gameResult);
}

std::string HudWorld::Info() const {
    return Shown(gameInfo);
}

}  // namespace hudworld
