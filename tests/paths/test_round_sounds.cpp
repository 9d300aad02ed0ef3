/*
 * Checks which clips the round's outcome puts on an audio source. The fixture wires a
 * GameStateSoundListener to a source and to the synthesised win and fail clips before starting a
 * one-car round. Tests then finish the path by dragging, or raise a failure directly, and compare
 * the clip names of the source's voices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth/effects.h"
#include "paths/game_state_sound_listener.h"
#include "paths/goal_evaluator.h"
#include "tests/paths/path_world.h"

using namespace pathworld;

namespace {

class RoundSounds : public ::testing::Test {
protected:
    RoundSounds() {
        round.Load(Level(Row(Cell(2, 5), 3), {Path({Cell(2, 5)}, {Cell(4, 5)})}));
        engine::Scene& scene = *round.world.engine.activeScene();
        round.world.engine.BeginConstruction();
        engine::GameObject& object = scene.CreateObject("Round sounds");
        source = &object.AddComponent<engine::AudioSource>();
        auto& sounds = object.AddComponent<GameStateSoundListener>();
        sounds.soundSource = source;
        sounds.winSound = engine::synth::Win();
        sounds.failSound = engine::synth::Fail();
        round.world.engine.EndConstruction();
        round.Play();
    }

    // Reads the names from the source's current voices, so a clip sounding twice is listed twice.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const engine::AudioVoice& voice : source->voices()) names.push_back(voice.clip->name);
        return names;
    }

    PathWorld round;
    engine::AudioSource* source = nullptr;
};

TEST_F(RoundSounds, WinPlaysTheFanfare) {
    round.DragCar(round.CarOf(Cell(2, 5)), {Cell(3, 5), Cell(4, 5)});

    EXPECT_EQ(Playing(), std::vector<std::string>{engine::synth::Win()->name});
}

// The rule message and the failed game add one voice each, hence two copies of the same name; a
// single entry would mean one of them stayed silent.
TEST_F(RoundSounds, FailureAndEachRuleMessageSoundSorry) {
    round.goals().TriggerGoalMessage("Wrong required point order!");
    round.handler->GameFailed();

    const std::string fail = engine::synth::Fail()->name;
    EXPECT_EQ(Playing(), (std::vector<std::string>{fail, fail}));
}

}  // namespace
