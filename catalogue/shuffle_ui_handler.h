#pragma once
// The shuffle mode's entry in the menu: the options panel (how the automatic shuffle scrambles,
// and which campaign level to shuffle) and the button that starts a random campaign level
// shuffled.

#include <string>

#include "catalogue/load_on_click.h"
#include "catalogue/scenes_list.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"

class ShuffleUIHandler : public engine::Component {
public:
    engine::Ref<engine::Toggle> maxMove;
    engine::Ref<engine::Toggle> moveType;
    engine::Ref<engine::Toggle> nonWalk;  // may be absent
    engine::Ref<engine::Dropdown> levelDropdown;
    ScenesList levels;

    void SetMaxMove(bool on);
    void SetMoveType(bool on);
    void SetNonWalkable(bool on);
    // Hands over campaign level `id` (from 1) as a shuffled level; 0 chooses nothing.
    void LevelChosen(int id);
    // "Choose level", then 1 ... the number of campaign levels.
    void UpdateDropdown();

protected:
    void Start() override;
};

class LoadOnClickShuffle : public LoadOnClick {
public:
    static inline std::string shufflePrefix = "[Shuffled] ";

    ScenesList sceneList;
    engine::Random randomizer;

    // A random campaign level, shuffled.
    void LoadScene() override;
    void RandomizeLevelPath();
};

// Hands campaign level `index` (from 0) to the game scene as a shuffled round.
void HandOverShuffled(const ScenesList& scenes, int index);
// Whether the level handed over is to be shuffled: its shown name carries the prefix.
bool IsShuffledHandOver();
