/*
 * Exercises a queue that takes callbacks from several threads and runs them on the thread that
 * calls RunPending. One call stands for one frame: it runs the work already waiting, in post
 * order, and leaves work posted meanwhile to the next call. A callback that throws ends the call
 * but not the queue, whose remaining work runs later.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, RunsWorkFromManyThreadsInPostOrderOnTheCaller) {
    constexpr int kThreads = 4, kPerThread = 500;
    MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    // Written by the callbacks only, which all run on this thread.
    std::vector<std::vector<int>> received(kThreads);
    bool allOnMainThread = true;

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because the callback may run after the loop has moved on or
                // its thread has ended.
                queue.Post([&, t, i] {
                    allOnMainThread &= std::this_thread::get_id() == mainThread;
                    received[t].push_back(i);
                });
            }
        });
    }
    std::atomic<bool> postersDone{false};
    // Joining happens on a thread of its own, which leaves this one free to run frames while posts
    // still arrive.
    std::thread joiner([&] {
        for (auto& poster : posters) poster.join();
        postersDone = true;
    });
    // Frames run while the other threads are still posting.
    while (!postersDone) queue.RunPending();
    joiner.join();
    // The loop can end with work still queued, posted after its last RunPending but before the
    // flag was seen.
    queue.RunPending();

    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(received[t][i], i);
    }
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(2); });
    });
    queue.RunPending();
    EXPECT_EQ(order, std::vector<int>{1});
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, AThrowingCallbackLosesNoOtherWork) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(1); });
    queue.Post([&] {
        // Posted before the throw, yet queued behind 3, so the second frame gives 3 and then 4.
        queue.Post([&] { order.push_back(4); });
        throw std::runtime_error("bad answer");
    });
    queue.Post([&] { order.push_back(3); });

    EXPECT_THROW(queue.RunPending(), std::runtime_error);
    EXPECT_EQ(order, std::vector<int>{1});
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}
