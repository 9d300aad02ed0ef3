/*
 * Plays short ice rounds in a headless world and checks what reacts to the round: slabs that sink
 * or hide, the countdown label, the time calls and the trigger for the next attempt. The fixture
 * builds one scene, steps it once, wires the slabs to the handler and sets the path. A test then
 * starts a showing of the path, lets it pass and presses slabs. Results are read from heights, the
 * label, components and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "kiosk/ice/generator_base.h"
#include "kiosk/ice/ice_listeners.h"

using namespace Orvanta::Ludexa;

namespace {

// Four wired slabs A B C D in a row; the path is A B C.
class IceListeners : public testing::Test {
protected:
    // A quarter of a second is exact in binary, so sums of frames meet whole seconds without
    // drift.
    static constexpr float kFrame = 0.25f;

    // One test also calls this for each of its cases, so slabs is emptied first: the pointers left
    // in it belong to the scene built before.
    void SetUp() override {
        slabs.clear();
        world.Build([this](engine::Scene& scene) {
            handler = &scene.CreateObject("Round").AddComponent<IceGameHandler>();
            handler->highlightTime = 1;
            for (int i = 0; i < 4; ++i) {
                engine::GameObject& object = scene.CreateObject(std::string(1, char('A' + i)));
                object.transform().localPosition = {static_cast<float>(i), 0, 0};
                object.AddComponent<engine::MeshRenderer>(
                    engine::BoxMesh(), std::make_shared<engine::Material>("ice"));
                auto& slab = object.AddComponent<IceSlab>();
                // A slab held down sinks at 0.1 per second and fails the attempt at 0.3 below. The
                // hiding by the listener is a separate movement, down to -1.
                slab.moveAxis = MoveableEntity::MoveAxis::Y;
                slab.moveSpeed = -0.1f;
                slab.moveThreshold = -0.3f;
                auto& lowered = object.AddComponent<PathListenerPosition>();
                lowered.handler = handler;
                lowered.hidePosY = -1;
                slabs.push_back(&slab);
            }
            label = &scene.CreateObject("Count").AddComponent<engine::Text>();
            auto& count = scene.CreateObject("Countdown").AddComponent<CountdownListener>();
            count.handler = handler;
            count.gobject = label;
            auto& time = scene.CreateObject("Time calls").AddComponent<TimeLeftListener>();
            time.handler = handler;
            time.timedAnims = {{10, "ten", 0}, {30, "thirty", 1}};
            auto& marker = scene.CreateObject("Marker").AddComponent<GoToMarkerListener>();
            marker.handler = handler;
        });
        world.Step();
        // D is wired like the others but left out of the path, so it is the slab that hides during
        // a showing and the one that makes a wrong step.
        for (IceSlab* slab : slabs)
            WireSlab(*handler, *slab, {slab->GetComponent<PathListenerPosition>()});
        handler->SetGeneratedEntities({slabs[0], slabs[1], slabs[2]});
    }
    // Down and up with no frame between them: the step counts, but the slab gets no time to sink.
    void Press(int i) {
        slabs[i]->OnPointerDown({});
        slabs[i]->OnPointerUp({});
    }
    float Height(int i) const { return slabs[i]->transform().position().y; }

    engine::HeadlessWorld world{kFrame};
    engine::LogCapture log;
    IceGameHandler* handler = nullptr;
    std::vector<IceSlab*> slabs;
    engine::Text* label = nullptr;
};

}  // namespace

TEST_F(IceListeners, AShownPathLowersTheOtherSlabsAndRaisesThemInTime) {
    handler->highlightTime = 4;
    handler->GenerationDone();
    std::vector<float> offPath, onPath;
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        offPath.push_back(Height(3));
        onPath.push_back(Height(0));
    }
    // Frame i ends at (i + 1) quarters of a second.
    EXPECT_GT(offPath[1], -1);   // going down
    // Index 4 ends at 1.25 s and index 11 at 3 s: going down takes the first quarter of the 4 s
    // showing, coming up the last.
    EXPECT_EQ(offPath[4], -1);   // down from 1 s
    EXPECT_EQ(offPath[11], -1);  // to 3 s
    EXPECT_GT(offPath[13], -1);  // coming up
    EXPECT_EQ(offPath[16], 0);   // up at 4 s
    for (float height : onPath) EXPECT_EQ(height, 0);
}

TEST_F(IceListeners, PressedSlabsStepOnlyInPlayAndSlabBySlabJudgesThem) {
    struct Case {
        std::vector<int> presses;
        bool finish;
        std::string outcome;
    };
    // Stepping back from B to A is allowed. The second case skips B, and the third reaches the
    // finish with C still missing.
    const std::vector<Case> cases = {
        {{0, 1, 0, 2}, true, "WON!"},
        {{0, 2}, false, "FAILED!"},
        {{0, 1}, true, "FAILED!"},
    };
    handler->pathEvalType = IcePathEval::GoingSlabBySlab;
    // Before play a press neither sinks the slab nor makes a step.
    slabs[3]->OnPointerDown({});
    world.Step(4);
    EXPECT_EQ(Height(3), 0);
    EXPECT_FALSE(log.Contains("FAILED!"));
    slabs[3]->OnPointerUp({});
    for (const Case& c : cases) {
        // Each case has a capture of its own, since the fixture's log still holds the outcomes of
        // the cases before.
        engine::LogCapture caseLog;
        SetUp();
        handler->pathEvalType = IcePathEval::GoingSlabBySlab;
        handler->StartGame();
        // The showing lasts highlightTime, 1 s; the extra frame lets play begin.
        world.RunFor(1 + kFrame);
        for (int press : c.presses) Press(press);
        if (c.finish) handler->WinGame();
        EXPECT_TRUE(caseLog.Contains(c.outcome)) << c.presses.size();
        EXPECT_EQ(caseLog.Contains("WON!"), c.outcome == "WON!") << c.presses.size();
    }
}

TEST_F(IceListeners, AFootThatStaysSinksTheSlabAndFailsTheAttempt) {
    handler->StartGame();
    world.RunFor(1 + kFrame);
    slabs[0]->OnPointerDown({});
    world.Step(14);  // 0.3 below at 0.1 per second: a little over three seconds
    EXPECT_TRUE(log.Contains("FAILED!"));
    EXPECT_EQ(handler->Attempt(), 1);
}

TEST_F(IceListeners, TheCountdownCountsTheLastSecondsOfTheFirstShowing) {
    handler->highlightTime = 2;  // shorter than the count: it starts at once
    handler->StartGame();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 14; ++frame) {
        world.Step();
        // A hidden label is written as a dash, so that a text left in it does not pass for a
        // count.
        shown.push_back(label->gameObject().activeSelf() ? label->text : "-");
    }
    // Each number stays for four frames, one second. The 1 at index 8 is read at 2.25 s, when the
    // 2 s showing is over, so the count still runs its full three seconds.
    EXPECT_EQ(shown[0], "3");
    EXPECT_EQ(shown[4], "2");
    EXPECT_EQ(shown[8], "1");
    EXPECT_EQ(shown[12], "-");
}

TEST_F(IceListeners, TimeCallsComeOnceEachAcrossAttempts) {
    handler->StartGame();
    world.RunFor(1 + kFrame);
    world.RunFor(31);  // 30 s left
    handler->GameFailed();
    world.RunFor(1);
    handler->StartGame();
    world.RunFor(1 + kFrame);
    // The clock goes on from the first attempt: 31 s and 21 s make about 52, past the mark of ten
    // seconds left. The mark of thirty was passed before this attempt and must not be called
    // again.
    world.RunFor(21);
    int calls = 0, thirty = 0;
    for (const std::string& line : log.Lines()) {
        if (line.find(" => ") != std::string::npos) ++calls;
        if (line.find(" => thirty_1") != std::string::npos) ++thirty;
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(thirty, 1);
}

TEST_F(IceListeners, TheNextAttemptStartsOnTheLastCorrectSlab) {
    handler->pathEvalType = IcePathEval::GoingSlabBySlab;
    handler->StartGame();
    world.RunFor(1 + kFrame);
    Press(0);
    Press(1);
    Press(2);
    Press(3);  // off the path: slabId is 3
    // After the wrong step the path shows for half of highlightTime. Then the trigger is expected
    // on C, the slab at index slabId - 1.
    world.RunFor(0.5f + kFrame);
    auto* trigger = slabs[2]->GetComponent<StartTrigger>();
    ASSERT_TRUE(trigger);
    trigger->OnPointerDown({});
    world.RunFor(1 + kFrame);
    EXPECT_TRUE(handler->Active());
    EXPECT_FALSE(slabs[2]->GetComponent<StartTrigger>());  // one use
}
