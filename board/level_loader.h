#pragma once
// Loads the play scene's level while the scene is being created, so the layers stand before
// the round starts. Add it after the store and the layers: components wake in that order.

#include <string>

#include "board/save_manager.h"
#include "engine/engine.h"

class LevelLoader : public engine::Component {
public:
    bool loadAsync = false;  // the level the menu handed over, else levelName
    std::string levelName;
    engine::Ref<SaveManager> saveMan;

protected:
    void Awake() override;
};
