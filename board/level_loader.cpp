/*
 * Starts one level load on waking; without a store it logs an error instead.
 */
#include "board/level_loader.h"

#include "engine/log.h"

void LevelLoader::Awake() {
    if (!saveMan) {
        engine::Log::Error("LOAD: the level loader has no level store");
        return;
    }
    if (loadAsync)
        saveMan->AsyncLoadLevel();
    else
        saveMan->LoadLevel(levelName);
}
