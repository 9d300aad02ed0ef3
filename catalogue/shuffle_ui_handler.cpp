/*
 * Passes the menu's choices to the game scene through static state, which outlives the change of
 * scene. The toggles write straight into the flags of ShuffleManager and LevelGenerator, while the
 * dropdown and the random button both go through HandOverShuffled. That function sets path, name
 * and level type together, and IsShuffledHandOver later recognises the round by its name.
 */
#include "catalogue/shuffle_ui_handler.h"

#include "board/save_manager.h"
#include "catalogue/level_generator.h"
#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"
#include "catalogue/shuffle_manager.h"

void HandOverShuffled(const ScenesList& scenes, int index) {
    SaveManager::asyncLoadPath =
        scenes.PlatformPath(scenes.campaignNames.at(static_cast<std::size_t>(index)));
    // The prefix is also the mark that IsShuffledHandOver tests, so it must stay in front; index 0
    // gives "[Shuffled] 1".
    SaveManager::asyncLoadName = LoadOnClickShuffle::shufflePrefix + std::to_string(index + 1);
    // Campaign files lie in the campaign folder, whatever was played before.
    SaveManager::levelType = LevelType::Full;
}

bool IsShuffledHandOver() {
    return SaveManager::asyncLoadName.starts_with(LoadOnClickShuffle::shufflePrefix);
}

void ShuffleUIHandler::Start() {
    if (maxMove) {
        // The toggle takes over the stored flag silently, before the listener is added.
        maxMove->SetIsOnWithoutNotify(ShuffleManager::shuffleMaxMove);
        maxMove->onValueChanged.Add(this, [this](bool on) { SetMaxMove(on); });
    }
    if (moveType) {
        moveType->SetIsOnWithoutNotify(ShuffleManager::shuffleMoveType);
        moveType->onValueChanged.Add(this, [this](bool on) { SetMoveType(on); });
    }
    if (nonWalk) {
        nonWalk->SetIsOnWithoutNotify(LevelGenerator::addNonWalkable);
        nonWalk->onValueChanged.Add(this, [this](bool on) { SetNonWalkable(on); });
    }
    if (levelDropdown) levelDropdown->onValueChanged.Add(this, [this](int id) { LevelChosen(id); });
    UpdateDropdown();
}

void ShuffleUIHandler::SetMaxMove(bool on) {
    ShuffleManager::shuffleMaxMove = on;
}

void ShuffleUIHandler::SetMoveType(bool on) {
    ShuffleManager::shuffleMoveType = on;
}

void ShuffleUIHandler::SetNonWalkable(bool on) {
    LevelGenerator::addNonWalkable = on;
}

void ShuffleUIHandler::LevelChosen(int id) {
    if (id < 1 || id > levels.campaignCount()) return;
    // Entry 0 is the prompt, so option 3 is campaign index 2.
    HandOverShuffled(levels, id - 1);
}

void ShuffleUIHandler::UpdateDropdown() {
    if (!levelDropdown) return;
    LocalizationManager* table = LocalizationManager::instance();
    const std::string choose(shown_texts::kChooseLevel);
    std::vector<std::string> options{table ? table->Translate(choose) : choose};
    for (int i = 1; i <= levels.campaignCount(); ++i) options.push_back(std::to_string(i));
    levelDropdown->ClearOptions();
    levelDropdown->AddOptions(options);
    // Set without notice, so that refilling the list does not count as a choice.
    levelDropdown->SetValueWithoutNotify(0);
}

void LoadOnClickShuffle::LoadScene() {
    // The level must be handed over before the scene that reads it is loaded.
    RandomizeLevelPath();
    LoadOnClick::LoadScene(sceneId);
}

void LoadOnClickShuffle::RandomizeLevelPath() {
    if (sceneList.campaignCount() == 0) return;
    HandOverShuffled(sceneList, randomizer.Next(sceneList.campaignCount()));
}
