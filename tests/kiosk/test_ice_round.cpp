/*
 * Drives the rules of an ice round by calling the handler directly and compares the events it
 * raises, in order, with a line of words. Build makes the scene and gives the handler its path,
 * Play shows the path and waits until steps count, and Walk passes slabs to the handler. Build
 * does not clear the collected words, so a test that needs a fresh line clears them itself. The
 * last two tests hang a presenter and a screen on the same round and read the log and the labels.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_gui.h"
#include "kiosk/ice/ice_slab.h"
#include "tests/testkit/temp_dir.h"

using namespace Orvanta::Ludexa;

namespace {

// Opens the clock and the attempts to the tests, so that a score can be checked without playing up
// to that moment.
struct ScoredHandler : IceGameHandler {
    void SetClock(float seconds, std::int32_t attemptsLeft) {
        timer = seconds;
        attempt = attemptsLeft;
    }
};

// An ice round over the path A B C, with D off the path; every event of the round is
// written down as a word.
class IceRound : public testing::Test {
protected:
    static constexpr float kFrame = 0.25f;  // exact in binary, so the clock meets maxTime

    void Build(IcePathEval eval, float maxTime = 60, const std::string& anims = {}) {
        // The arguments are captured by copy because the world runs this builder again when a won
        // round reloads, after Build has returned. Each run counts in builds and points handler
        // and slabs at the objects of the new scene.
        world.Build([=, this](engine::Scene& scene) {
            ++builds;
            handler = &scene.CreateObject("Round").AddComponent<ScoredHandler>();
            handler->pathEvalType = eval;
            handler->maxTime = maxTime;
            handler->highlightTime = 1;
            handler->restartTime = 1;
            for (const char* name : {"A", "B", "C", "D"})
                slabs[name] = &scene.CreateObject(name).AddComponent<IceSlab>();
            if (!anims.empty()) {
                auto& presenter =
                    scene.CreateObject("Presenter").AddComponent<IceAnimationHandler>();
                presenter.handler = handler;
                presenter.animDirPath = anims;
            }
            IceGameHandler& h = *handler;
            auto note = [this](const char* word) {
                return [this, word] { words.push_back(word); };
            };
            // The seconds are cut to three characters, so 0.500000 becomes "show 0.5"; that is
            // enough for showings under ten seconds.
            h.onPathHighlight().Add([this](float seconds) {
                words.push_back("show " + std::to_string(seconds).substr(0, 3));
            });
            h.onNextTry().Add(note("next"));
            h.onNextTryStartPos().Add(note("at start"));
            h.onNextTrySlabPos().Add(note("at slab"));
            h.onGoodStep().Add(note("good"));
            h.onWrongStep().Add(note("wrong"));
            h.onGameStarted().Add(note("play"));
            h.onGameWon().Add(note("won"));
            h.onGameFailed().Add(note("lost"));
            h.onTimeRunOut().Add(note("time out"));
            h.onWaterStep().Add(note("water"));
            h.onStartGeneration().Add(note("generate"));
        });
        world.Step();
        // This stands outside the builder, so a reload brings back the scene but not this path.
        handler->SetGeneratedEntities({slabs["A"], slabs["B"], slabs["C"]});
    }
    // Shows the path and lets play begin.
    void Play() {
        // When this returns, the clock has run one frame, which the tests of time and score count
        // in. The ASSERT leaves only this helper: the calling test goes on even if it fails.
        handler->StartGame();
        world.RunFor(handler->highlightTime + kFrame);
        ASSERT_TRUE(handler->Active());
    }
    void Walk(const std::string& names) {
        // Tells the handler of each step directly, with no pointer events on the slab.
        for (char name : names) handler->SlabStep(*slabs[std::string(1, name)]);
    }
    std::string Words() const {
        std::string all;
        for (const std::string& word : words) all += (all.empty() ? "" : ", ") + word;
        return all;
    }

    engine::HeadlessWorld world{kFrame};
    engine::LogCapture log;
    ScoredHandler* handler = nullptr;
    std::map<std::string, IceSlab*> slabs;
    std::vector<std::string> words;
    int builds = 0;
};

}  // namespace

TEST_F(IceRound, BothStepRulesJudgeTheWalk) {
    struct Case {
        IcePathEval eval;
        std::string walk;
        bool finish;
        std::string words;
        int slabId;
    };
    // Under GoingSlabBySlab slabId counts how far the walk has come: A and B make 2, going back to
    // A leaves it, C makes 3. Under Simple it stays 0 and the order does not matter. A finish with
    // C missing costs the attempt without the word "wrong". The path then shows for half of
    // highlightTime.
    const std::vector<Case> cases = {
        // Going back onto an earlier slab is fine; the finish counts after the last one.
        {IcePathEval::GoingSlabBySlab, "ABAC", true, "good, good, good, good, won", 3},
        {IcePathEval::GoingSlabBySlab, "AC", false, "good, wrong, show 0.5, next", 1},
        {IcePathEval::GoingSlabBySlab, "AB", true, "good, good, show 0.5, next", 2},
        {IcePathEval::Simple, "CAB", true, "good, good, good, won", 0},
        {IcePathEval::Simple, "AD", false, "good, wrong, show 0.5, next", 0},
    };
    for (const Case& c : cases) {
        Build(c.eval);
        Play();
        // Drops the words of starting play and those of the cases before.
        words.clear();
        Walk(c.walk);
        if (c.finish) handler->WinGame();
        EXPECT_EQ(Words(), c.words) << c.walk;
        EXPECT_EQ(handler->SlabId(), c.slabId) << c.walk;
        EXPECT_FALSE(handler->Active()) << c.walk;
    }
}

TEST_F(IceRound, AWrongStepCostsAnAttemptAndTheSecondEndsTheRound) {
    Build(IcePathEval::GoingSlabBySlab);
    EXPECT_EQ(handler->Attempt(), 2);
    Play();
    Walk("AB");
    Walk("D");
    EXPECT_TRUE(log.Contains("FAILED!"));
    EXPECT_EQ(handler->Attempt(), 1);
    world.RunFor(0.5f + kFrame);  // the path shows half as long, then the marker
    // The marker comes "at slab" because A and B were walked correctly before the wrong step.
    EXPECT_EQ(Words(), "show 1.0, play, good, good, wrong, show 0.5, next, at slab");
    words.clear();

    // The next attempt goes on from B: C is the next good step, the clock went on.
    const float before = handler->Timer();
    Play();
    // The clock stands still while the path shows; only the one frame of play is added.
    EXPECT_EQ(handler->Timer(), before + kFrame);
    Walk("CA");
    handler->WaterStep();
    // C follows B, and A is a step back, so both are good. The water takes the last attempt, which
    // ends the round and shows the path for twice highlightTime.
    EXPECT_EQ(Words(), "show 1.0, play, good, good, water, lost, show 2.0");
    EXPECT_EQ(handler->Attempt(), 0);
    EXPECT_EQ(handler->NumPoints(), 0);
}

TEST_F(IceRound, ASimpleRoundStartsEveryNextAttemptAtTheStartArea) {
    Build(IcePathEval::Simple);
    Play();
    Walk("BD");
    world.RunFor(0.5f + kFrame);
    // The good step on B does not carry over to the next attempt, unlike in the slab-by-slab round
    // above.
    EXPECT_EQ(Words(), "show 1.0, play, good, wrong, show 0.5, next, at start");
}

TEST_F(IceRound, TheTimeRunsOutOnlyBeyondTheLimitAndEndsTheRoundAtOnce) {
    Build(IcePathEval::Simple, 2);
    Play();
    // The clock ran one frame; seven more make exactly 2 s, which is still within the time.
    world.Step(7);
    EXPECT_EQ(handler->Timer(), 2.0f);
    EXPECT_TRUE(handler->Active());
    EXPECT_EQ(handler->Attempt(), 2);
    world.Step();
    EXPECT_FALSE(handler->Active());
    // Running out of time takes both attempts together, where a wrong step takes one.
    EXPECT_EQ(handler->Attempt(), 0);
    EXPECT_EQ(Words(), "show 1.0, play, time out, lost, show 2.0");
    EXPECT_EQ(handler->NumPoints(), 0);
}

TEST_F(IceRound, TheScoreIsTheWholeSecondsLeftDoubledWithoutALostAttempt) {
    struct Case {
        float timer;
        std::int32_t attemptsLeft;
        std::int32_t points;
    };
    // At 23.4 s of 60 there are 36.6 left, cut to 36: 72 points with both attempts, 36 with one.
    // With 0.1 s left the score is 0, and a clock beyond the limit, at 75, also gives 0 and not a
    // negative score.
    const std::vector<Case> cases = {
        {23.4f, 2, 72}, {23.4f, 1, 36}, {60, 0, 0}, {59.9f, 2, 0}, {75, 2, 0}, {0, 1, 60},
    };
    for (const Case& c : cases) {
        Build(IcePathEval::Simple);
        handler->SetClock(c.timer, c.attemptsLeft);
        EXPECT_EQ(handler->NumPoints(), c.points) << c.timer << " " << c.attemptsLeft;
    }
}

TEST_F(IceRound, WithoutAPathTheStartAsksForOneAndAWinReloadsAfterTheRestartTime) {
    Build(IcePathEval::Simple);
    handler->SetGeneratedEntities({});
    handler->StartGame();
    // With an empty path nothing is shown and play does not begin; the only event is the request
    // for a path.
    EXPECT_EQ(Words(), "generate");
    handler->SetGeneratedEntities({slabs["A"]});
    Play();
    // Under Simple the finish alone wins: A has not been stepped on.
    handler->WinGame();
    EXPECT_TRUE(log.Contains("WON!"));
    // 60 less 0.25 leaves 59.75, cut to 59, and no attempt was lost.
    EXPECT_EQ(handler->NumPoints(), 2 * 59);  // one frame played
    const int before = builds;
    // The reload comes after restartTime, 1 s, and shows as one more run of the builder.
    world.RunFor(1 + kFrame);
    EXPECT_EQ(builds, before + 1);
}

TEST_F(IceRound, ThePresenterSpeaksForEachIcePhase) {
    testkit::TempDir scripts;
    // Writes a minimal script for each category expected below, in a folder that has to last until
    // the test ends.
    for (const char* category :
         {"welcome", "big_slab_breaks", "go_to_start", "defined_path", "correct_path", "correct",
          "wrong", "water_hit_first_time", "water_hit_second_time"})
        engine::WriteText(scripts / (std::string(category) + "_en.xml"), "<a/>");
    Build(IcePathEval::Simple, 60, scripts.Path().string());
    // Reads the categories back out of the log in the order they were spoken; the prefix cut off
    // is 11 characters long. No script is written for attract, and it is left out of the list.
    auto spoken = [this] {
        std::vector<std::string> said;
        for (const std::string& line : log.Lines())
            if (line.starts_with("ANIMATION: ") && line != "ANIMATION: attract")
                said.push_back(line.substr(11));
        return said;
    };
    handler->PlayIntro();
    handler->StartGeneration();
    handler->GenerationDone();
    // GenerationDone starts the showing itself, so play begins without StartGame and the step on A
    // counts.
    world.RunFor(1 + kFrame);
    Walk("A");
    // A first hit of the water leaves one attempt: the presenter says so as a second-to-last
    // chance; the next one is the last.
    handler->WaterStep();
    // Lets the shortened showing after the first hit pass before the next attempt starts.
    world.RunFor(1);
    Play();
    handler->WaterStep();
    EXPECT_EQ(spoken(),
              (std::vector<std::string>{"welcome", "big_slab_breaks", "go_to_start", "defined_path",
                                        "correct", "water_hit_second_time", "correct_path", "wrong",
                                        "correct_path", "water_hit_first_time"}));
}

TEST_F(IceRound, TheScreenShowsTimePointsAndATimeBar) {
    Build(IcePathEval::Simple, 10);
    engine::Scene& scene = *world.engine.activeScene();
    auto& gui = scene.CreateObject("Screen").AddComponent<IceGUI>();
    gui.handler = handler;
    std::vector<engine::Text*> labels;
    for (const char* text : {"Time", "Points", "Attempt", "State"}) {
        engine::GameObject& object = scene.CreateObject(text);
        labels.push_back(&object.AddComponent<engine::Text>());
        // State gets only a plain text. The other three also carry a localized label with their
        // own name as default, and the screen takes its words from these: during play the state
        // reads "Attempt".
        if (std::string(text) != "State") {
            auto& label = object.AddComponent<LocalizationText>();
            label.defaultText = text;
            gui.iceTexts.push_back(&label);
        }
    }
    gui.timeText = labels[0];
    gui.pointText = labels[1];
    gui.stateText = labels[3];
    gui.timeSlider = &scene.CreateObject("Bar").AddComponent<engine::Image>();
    gui.fullTimeColor = {0, 1, 0, 1};
    gui.noTimeColor = {1, 0, 0, 1};
    Play();
    world.RunFor(2.5f);  // 2.75 s played
    // Of 10 s, 2.75 are gone and 7.25 remain. The time shown is rounded to one decimal, 7 whole
    // seconds doubled make 14 points, and the bar is filled to 0.725. Its colour mixes the same
    // share of the full-time green with 0.275 of the red.
    EXPECT_EQ(labels[0]->text, "Time 2.8s");
    EXPECT_EQ(labels[1]->text, "Points 14");
    EXPECT_EQ(labels[3]->text, "Attempt");
    EXPECT_FLOAT_EQ(gui.timeSlider->fillAmount, 0.725f);
    EXPECT_EQ(gui.timeSlider->color, (engine::Rgba{0.275f, 0.725f, 0, 1}));
}
