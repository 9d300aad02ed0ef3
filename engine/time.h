#pragma once
// The engine's clocks. Game time runs at `timeScale`; real time does not.

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // game seconds of the current frame
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    double time = 0;              // game seconds since start
    double realtimeSinceStartup = 0;
    double fixedTime = 0;  // game time of the last physics step
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;  // keeps a long frame from snowballing
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
};

}  // namespace engine
