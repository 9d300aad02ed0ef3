#pragma once
// An engine stepped by hand at a fixed frame time: what tests and the replay tool run on.

#include <functional>
#include <string>

#include "engine/engine.h"

namespace engine {

class HeadlessWorld {
public:
    explicit HeadlessWorld(float frameTime = 1.0f / 60.0f) : frameTime(frameTime) {}

    Engine engine;
    float frameTime;

    // Registers the builder as scene `buildIndex` and loads it right away.
    Scene& Build(SceneBuilder builder, int buildIndex = 0, std::string name = "Test") {
        engine.RegisterScene(buildIndex, std::move(name), std::move(builder));
        return engine.LoadSceneNow(buildIndex);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(frameTime);
    }
    void RunFor(float seconds) {
        double end = engine.time.realtimeSinceStartup + seconds - frameTime * 0.5;
        while (engine.time.realtimeSinceStartup < end) engine.Step(frameTime);
    }
    // Steps until `done` holds or `maxSeconds` of real time passed; tells whether it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        double end = engine.time.realtimeSinceStartup + maxSeconds;
        while (!done()) {
            if (engine.time.realtimeSinceStartup >= end) return false;
            engine.Step(frameTime);
        }
        return true;
    }
};

}  // namespace engine
