// Many host connections at once against a running round: what CI also runs under
// ThreadSanitizer, so keep it short.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/kiosk/kiosk_link_world.h"

TEST(HostLinkThreads, ParallelHostsGetEveryAnswerWhileTheRoundRuns) {
    kiosktest::KioskLinkWorld round;
    // Plain ints will do for counts that the host threads never touch; wrong and done are atomic
    // because those threads share them.
    int inits = 0, rulesEnded = 0;
    round.handler->onGameInit().Add([&] { ++inits; });
    round.handler->onGameRulesFinished().Add([&] { ++rulesEnded; });
    struct Message {
        std::string body;
        int status;
    };
    const std::vector<Message> messages = {
        {R"({"command":"start","userName":"Anna","userMode":"guest","center":"2"})", 200},
        {R"({"ping":"1"})", 200},
        {"{broken", 400},
        {R"({"command":"media","mediafinished":"true"})", 200},
        {R"({"who":"knows"})", 400},
        {std::string(70 * 1024, ' '), 413},
    };
    constexpr int kThreads = 8, kRounds = 6;
    std::atomic<int> wrong{0}, done{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([&, t] {
            httplib::Client client(round.GameAddress());
            for (int i = 0; i < kRounds * static_cast<int>(messages.size()); ++i) {
                // Each thread sends 6 x 6 = 36 messages and starts t places into the list, so at
                // the outset thread 0 posts the start command while thread 2 posts the broken one.
                const Message& message = messages[(i + t) % messages.size()];
                auto answer = client.Post("/", message.body, "application/json");
                if (!answer || answer->status != message.status) ++wrong;
            }
            ++done;
        });
    const bool finished = round.PumpUntil([&] { return done == kThreads; }, 20);
    // Join before the assert: a failed ASSERT leaves the function, and destroying a thread that is
    // still joinable ends the program.
    for (auto& host : hosts) host.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(wrong, 0);
    // An answer does not show that the round has acted on the command, so pump on until both
    // events have come.
    ASSERT_TRUE(round.PumpUntil([&] { return inits > 0 && rulesEnded > 0; }));
    EXPECT_EQ(*round.link->username(), "Anna");
}
