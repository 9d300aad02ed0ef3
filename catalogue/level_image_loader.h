#pragma once
// Loads the pictures of the level buttons one at a time, a short pause after each picture, so
// a long list fills in without stalling the menu.

#include <deque>

#include "catalogue/load_on_click.h"
#include "engine/engine.h"

class LevelImageLoader : public engine::Component {
public:
    static constexpr float kPauseAfterPicture = 0.01f;

    std::deque<engine::Ref<LevelLoadOnClick>> queue;

    void AddToQueue(LevelLoadOnClick& level) { queue.emplace_back(&level); }

protected:
    void Awake() override { StartRoutine(LoadPictures()); }

private:
    engine::Routine LoadPictures();
};
