/*
 * Plays both sides of the talk between a kiosk game and its host: messages are posted to the
 * game's listener, and what the game sends is read back from the recording host. A start command
 * is first acknowledged to the host as "gamestarted", and only a good answer to that initialises
 * the round. Most tests wait for a message or an event with PumpUntil, since the network answers
 * at its own pace. The last two leave the fixture aside to look at the retries of the first
 * announcement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "kiosk/idle_input_handler.h"
#include "tests/kiosk/kiosk_link_world.h"

using kiosktest::KioskLinkWorld;
using Orvanta::Ludexa::HostLink;

namespace {

constexpr const char* kStartAnna =
    R"({"command":"start","userName":"Anna","userMode":"guest","center":"3",)"
    R"("origin":"gamecontroller"})";
constexpr const char* kOk = R"({"result":"ok","origin":"game"})";
constexpr const char* kFailed = R"({"result":"failed","origin":"game"})";

class HostLinkTest : public testing::Test {
protected:
    // The first body is the announcement, and by then the link has its real port. If it never
    // comes, the fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(round.PumpUntil([&] { return !round.host.Bodies().empty(); }));
        port = round.link->GamePort;
    }
    // The listeners belong to the handler of the scene loaded now. After a reload there is a new
    // handler, which these counters do not hear.
    void CountInits() {
        round.handler->onGameInit().Add([this] { ++inits; });
        round.handler->onGameRulesFinished().Add([this] { ++rulesFinished; });
    }

    // The log is declared before the round, so it already captures while the scene is built and
    // still does when the round is taken down.
    engine::LogCapture log;
    KioskLinkWorld round;
    std::string port;
    int inits = 0;
    int rulesFinished = 0;
};

}  // namespace

TEST_F(HostLinkTest, ARoundWithTheHostSendsEachMessageAsItIsWritten) {
    EXPECT_NE(port, "0");
    EXPECT_EQ(round.host.Bodies().front(),
              R"({"command":"gameconnection","host":"127.0.0.1","port":")" + port +
                  R"(","url":"","game_url":"http://127.0.0.1:)" + port + R"(","origin":"game"})");
    CountInits();

    auto answer = round.PostToGame(kStartAnna);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, kOk);
    ASSERT_TRUE(round.PumpUntil([&] { return inits == 1; }));
    // The acknowledgement has null for the center although the command named one; the link itself
    // keeps the "3", as checked below.
    EXPECT_EQ(round.host.WithCommand("gamestarted"),
              std::vector<std::string>{
                  R"({"command":"gamestarted","userName":"Anna","userMode":"guest","center":null,)"
                  R"("gameMode":null,"game":null,"origin":"client"})"});
    // "seen" is the text with which the recording host answers each message.
    EXPECT_TRUE(log.Contains("START:seen"));
    EXPECT_EQ(round.handler->restartTime, 21);  // a guest's look at the result
    EXPECT_EQ(*round.link->center(), "3");

    round.link->gameAnimation("<anim>Hallo</anim>");
    // Three bodies: the connection, the start and this animation.
    ASSERT_TRUE(round.PumpUntil([&] { return round.host.Bodies().size() == 3; }));
    EXPECT_EQ(round.host.Bodies().back(), R"({"XML":"<anim>Hallo</anim>","origin":"game"})");

    round.handler->EndRound();
    ASSERT_TRUE(round.PumpUntil([&] { return !round.host.WithCommand("gamefinished").empty(); }));
    EXPECT_EQ(round.host.WithCommand("gamefinished").front(),
              R"({"command":"gamefinished","userid":null,"userName":"Anna","userMode":"guest",)"
              R"("game":"","score":"120","origin":"game"})");

    // The reload made a second link; it removed itself and the first one bound to the new round.
    ASSERT_TRUE(round.PumpUntil([&] { return round.builds == 2; }));
    round.PumpFor(0.05);
    EXPECT_EQ(round.world.engine.FindObjectsOfType<Orvanta::Ludexa::IceControllerHook>().size(),
              1u);
    // The abort runs on the new round's handler but still names Anna, because the link that
    // survived the reload keeps the user. It must not add a second "gamefinished".
    round.handler->IdleAbort();
    ASSERT_TRUE(round.PumpUntil([&] { return !round.host.WithCommand("gameaborted").empty(); }));
    EXPECT_EQ(round.host.WithCommand("gameaborted").front(),
              R"({"command":"gameaborted","userName":"Anna","userMode":"guest","center":null,)"
              R"("gameMode":null,"game":"","origin":"game"})");
    EXPECT_EQ(round.host.WithCommand("gamefinished").size(), 1u);
    EXPECT_EQ(round.host.WithCommand("gameconnection").size(), 1u);  // announced once only
}

TEST_F(HostLinkTest, ARegisteredUserGetsTheShorterLookAtTheResult) {
    CountInits();
    round.PostToGame(R"({"command":"start","userName":"Bo","userMode":"reguser"})");
    ASSERT_TRUE(round.PumpUntil([&] { return inits == 1; }));
    EXPECT_EQ(round.handler->restartTime, 14);
    // Without a user the command still starts a round, as a guest's.
    round.PostToGame(R"({"command":"start","gameMode":"solo"})");
    ASSERT_TRUE(round.PumpUntil([&] { return inits == 2; }));
    EXPECT_EQ(round.link->username(), std::nullopt);
    EXPECT_EQ(round.handler->restartTime, 21);
}

TEST_F(HostLinkTest, AStartTheHostRefusesToAcknowledgeInitialisesNothing) {
    CountInits();
    round.host.AnswerWith("gamestarted", 500);
    round.PostToGame(kStartAnna);
    ASSERT_TRUE(round.PumpUntil([&] { return !round.host.WithCommand("gamestarted").empty(); }));
    // That nothing happens cannot be waited for as an event. The host stores the message before
    // its 500 goes out, so the game needs some more frames to receive the refusal and, if it were
    // wrong, to act on it.
    round.PumpFor(0.2);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(*round.link->username(), "Anna");  // the command is kept all the same
}

TEST_F(HostLinkTest, OnlyAnExactTrueMediaMessageEndsTheRulesOnTheNextFrame) {
    CountInits();
    struct Case {
        std::string body;
        int ends;
    };
    // The counts are running totals over one round. "True" and "1" leave it at 0, the exact "true"
    // raises it to 1, and the ping after it must not raise it again. All four are answered with
    // ok, whether or not they end the rules.
    const std::vector<Case> cases = {
        {R"({"command":"media","mediafinished":"True"})", 0},
        {R"({"command":"media","mediafinished":"1"})", 0},
        {R"({"command":"media","mediafinished":"true"})", 1},
        {R"({"ping":"1"})", 1},
    };
    for (const Case& c : cases) {
        auto answer = round.PostToGame(c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, kOk);
        round.world.Step();
        EXPECT_EQ(rulesFinished, c.ends) << c.body;
    }
}

TEST_F(HostLinkTest, TheListenerAnswersEveryKindOfBadRequestAndKeepsServing) {
    struct Case {
        std::string method, path, body;
        int status;
        std::string answer;  // checked when not empty
    };
    // The oversized body is nothing but spaces, one byte over the limit. As text it would be bad
    // JSON and give 400, so the 413 shows that the size decides first. The valid ping stands last
    // to prove that the listener still works after all the refusals.
    const std::vector<Case> cases = {
        {"POST", "/", "{}", 400, kFailed},
        {"POST", "/", "no json at all", 400, kFailed},
        {"POST", "/", R"({"ping":"1","origin":"moon"})", 400, kFailed},
        {"POST", "/", std::string(Orvanta::Ludexa::HostListener::kMaxBodyBytes + 1, ' '), 413, ""},
        {"GET", "/", "", 405, ""},
        {"POST", "/other", "{}", 404, ""},
        {"POST", "/", R"({"ping":"1"})", 200, kOk},
    };
    for (const Case& c : cases) {
        auto answer = round.PostToGame(c.body, c.method, c.path);
        ASSERT_TRUE(answer) << c.method << " " << c.path;
        // Only the start of the body is printed, or a failure would dump the whole oversized one.
        EXPECT_EQ(answer->status, c.status) << c.body.substr(0, 40);
        if (!c.answer.empty()) {
            EXPECT_EQ(answer->body, c.answer);
        }
    }
    // This is the log entry for the first case, the empty object.
    EXPECT_TRUE(log.Contains("received from unknown: {}\n" +
                             std::string(GameController::kJsonReadPrefix) +
                             ": no json schema found"));
}

TEST(HostLinkIdle, AnUnattendedRoundIsAbortedReportedAndReloaded) {
    Orvanta::Ludexa::IdleInputHandler* idle = nullptr;
    // The callback uses round while it is still being constructed. That works because the builder
    // sets the handler before it calls addToScene, and it also gives the idle watcher of each
    // later scene the handler of that scene.
    KioskLinkWorld round({}, [&](engine::Scene& scene) {
        idle = &scene.CreateObject("Idle").AddComponent<Orvanta::Ludexa::IdleInputHandler>();
        idle->handler = round.handler;
        idle->timeForWarning = 0.2f;
        idle->timeForRestart = 0.5f;
    });
    engine::LogCapture log;
    // The start command comes first so that the link has a user to name in the abort message.
    round.PostToGame(kStartAnna);
    ASSERT_TRUE(round.PumpUntil([&] { return !round.host.WithCommand("gameaborted").empty(); }));
    EXPECT_EQ(round.host.WithCommand("gameaborted").front(),
              R"({"command":"gameaborted","userName":"Anna","userMode":"guest","center":null,)"
              R"("gameMode":null,"game":"","origin":"game"})");
    EXPECT_TRUE(log.Contains("Idle Warning!"));
    EXPECT_TRUE(round.PumpUntil([&] { return round.builds == 2; }));
    EXPECT_TRUE(round.host.WithCommand("gamefinished").empty());  // an abort is no finish
}

TEST(HostLinkRetry, TheAnnouncementWaitsLongerAfterEachFailureUpToTenSeconds) {
    using std::chrono::milliseconds;
    std::vector<long> waits;
    for (milliseconds wait = HostLink::kFirstRetry; waits.size() < 8;
         wait = HostLink::NextRetry(wait))
        waits.push_back(wait.count());
    // Each wait is twice the one before until the cap: 8000 would become 16000 and is held at
    // 10000.
    EXPECT_EQ(waits, (std::vector<long>{500, 1000, 2000, 4000, 8000, 10000, 10000, 10000}));
}

TEST(HostLinkRetry, AHostThatIsDownAtFirstIsAnnouncedToUntilItAnswers) {
    engine::LogCapture log;
    // The 503 is passed to the constructor because the very first announcement must already fail.
    KioskLinkWorld round({{"gameconnection", 503}});
    ASSERT_TRUE(round.PumpUntil([&] { return round.host.Bodies().size() == 2; }));
    // Once the second body is counted, its 503 has been picked under the same lock, so the change
    // to 200 reaches the third announcement and not the second.
    round.host.AnswerWith("gameconnection", 200);
    ASSERT_TRUE(round.PumpUntil([&] { return round.host.Bodies().size() == 3; }));
    round.PumpFor(0.3);  // nothing more is sent once the host said 200
    EXPECT_EQ(round.host.Bodies().size(), 3u);
    EXPECT_TRUE(log.Contains("CONNECT:seen"));
}
