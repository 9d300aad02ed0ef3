#pragma once
// The presenter of a kiosk game: picks a script for each phase of the round and sends it to the
// host through the game's link. The games' presenters bind their own events to more categories.

#include <exception>
#include <string>
#include <string_view>

#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "kiosk/controller_hook.h"
#include "kiosk/presenter_scripts.h"

namespace Orvanta::Ludexa {

template <class T>
class AnimationHandler : public HandlerListener<T> {
public:
    // Set by the scene.
    std::string animDirPath;
    std::string animDebugPath;  // read instead while `debug` is on
    bool debug = false;
    bool hardcodedVariables = true;
    bool fixStupidUmlauts = true;

    void PlayAnimation(std::string_view category, bool stopLoop) {
        if (stopLoop) StopLoop();
        if (auto text = TakeVariant(animTable, animTableBackup, category, randomizer))
            RunAnimation(category, *text);
    }
    // Plays a variant now and then every `loopTime` seconds, until stopped or replaced.
    void PlayAnimationLooped(std::string_view category, int loopTime) {
        StopLoop();
        loopCoroutine = this->StartRoutine(Loop(std::string(category), loopTime));
    }
    // Plays variant `id` of those not yet played in this cycle, leaving the cycle as it is.
    void PlayAnimationDirect(std::string_view category, int id) {
        auto found = animTable.find(category);
        if (found == animTable.end() || id < 0 || id >= static_cast<int>(found->second.size()))
            return;
        RunAnimation(category, found->second[id]);
    }

protected:
    ScriptTable animTable;        // not yet played in this cycle
    ScriptTable animTableBackup;  // played in this cycle
    engine::Random randomizer;
    engine::Ref<ControllerHook<T>> controller;

    void Start() override {
        controller = this->template FindObjectOfType<ControllerHook<T>>();
        ReadScripts();
        PlayAnimationLooped("attract", 20);
        T& h = *this->handler;
        h.onGameWon().Add(this, [this] { AnimGameWon(); });
        h.onGameFailed().Add(this, [this] { AnimGameFailed(); });
        h.onGameRules().Add(this, [this] { AnimGameRules(); });
        h.onGameInit().Add(this, [this] { AnimInit(); });
        h.onGameIdleWarning().Add(this, [this] { AnimIdleWarning(); });
        h.onGameBeforeStart().Add(this, [this] { AnimBeforeStart(); });
    }

    void AnimGameWon() { PlayResult("round_finish_well_"); }
    void AnimGameFailed() { PlayResult("round_finish_bad_"); }
    void AnimGameRules() { PlayAnimation("game_explanation", true); }
    void AnimInit() { PlayAnimationLooped("startbutton", 15); }
    void AnimIdleWarning() { PlayAnimation("reset_hint", true); }
    void AnimBeforeStart() { PlayAnimationLooped("game_explanation_welcome", 17); }

    void RunAnimation(std::string_view category, std::string text) {
        const GameController::Text name =
            controller ? controller->username() : GameController::Text();
        text = FillPlaceholders(category, std::move(text), hardcodedVariables, name,
                                this->handler->NumPoints());
        if (fixStupidUmlauts) text = FoldText(std::move(text));
        // Without a link there is nobody to show the presenter; the log still tells the phase.
        if (controller) controller->gameAnimation(text);
        engine::Log::Info("ANIMATION: " + std::string(category));
    }

private:
    void ReadScripts() {
        const std::string& folder = debug ? animDebugPath : animDirPath;
        try {
            const int files = ReadScriptFiles(folder, this->handler->localization, animTable);
            engine::Log::Info("Number of anim files: " + std::to_string(files));
        } catch (const std::exception& error) {
            engine::Log::Error("ANIMATION: cannot read the scripts in " + folder + ": " +
                               error.what());
        }
    }
    // The registered user's or the guest's result; nothing for anyone else.
    void PlayResult(const std::string& prefix) {
        const GameController::Text mode =
            controller ? controller->usermode() : GameController::Text();
        if (mode == "reguser" || mode == "guest") PlayAnimation(prefix + *mode, true);
    }
    void StopLoop() {
        if (loopCoroutine) this->StopRoutine(*loopCoroutine);
        loopCoroutine.reset();
    }
    engine::Routine Loop(std::string category, int loopTime) {
        for (;;) {
            engine::Log::Info("LOOP");
            PlayAnimation(category, false);
            co_await engine::WaitForSeconds(static_cast<float>(loopTime));
        }
    }

    std::optional<engine::RoutineId> loopCoroutine;
};

}  // namespace Orvanta::Ludexa
