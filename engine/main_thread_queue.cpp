#include "engine/main_thread_queue.h"

#include <iterator>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto next = batch.begin(); next != batch.end(); ++next) {
        try {
            (*next)();
        } catch (...) {
            // Put back what has not run yet, ahead of newer work, then let the caller see the
            // error: nothing posted gets lost or reordered.
            std::lock_guard lock(mutex_);
            pending_.insert(pending_.begin(), std::make_move_iterator(std::next(next)),
                            std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

}  // namespace engine
