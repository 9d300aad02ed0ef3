/*
 * Drains a queue of level buttons from the front, and then waits for more.
 */
#include "catalogue/level_image_loader.h"

engine::Routine LevelImageLoader::LoadPictures() {
    for (;;) {
        while (!queue.empty()) {
            engine::Ref<LevelLoadOnClick> level = queue.front();
            queue.pop_front();
            // Buttons without a picture cost no wait.
            if (level && level->LoadScreenshot())
                co_await engine::WaitForSeconds(kPauseAfterPicture);
        }
        // Without this wait an empty queue would loop forever within one frame.
        co_await engine::NextPhysicsStep();
    }
}
