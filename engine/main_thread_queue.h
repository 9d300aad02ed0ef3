#pragma once
// Hands work from other threads (HTTP answers, listeners) to the main loop, which runs it
// between frames where touching game objects is safe.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Callable from any thread.
    void Post(std::function<void()> work);
    // Called by the main loop once per frame. Runs, in post order, what was posted before the
    // call; work posted meanwhile waits for the next call, so a callback that posts again cannot
    // keep the frame from ending.
    void RunPending();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
