/*
 * Plays the presenter's animation for each phase of the ice round and keeps the status line
 * current. The animations are event driven: the subscriptions are made once in Start and need
 * nothing afterwards. The screen instead polls the handler on each update and stores nothing
 * between frames, so it follows whatever the handler reports.
 */
#include "kiosk/ice/ice_gui.h"

#include <cstdio>

namespace Orvanta::Ludexa {

void IceAnimationHandler::Start() {
    AnimationHandler<IceGameHandler>::Start();
    IceGameHandler& h = *handler;
    h.onPreIntro().Add(this, [this] { PlayAnimation("welcome", true); });
    h.onStartGeneration().Add(this, [this] { PlayAnimation("big_slab_breaks", true); });
    h.onGenerationDone().Add(this, [this] { PlayAnimation("go_to_start", true); });
    // With maxAttempts at 3, an Attempt() of 3 plays "defined_path", 2 or 1 plays "correct_path",
    // and 0 plays nothing.
    h.onPathHighlight().Add(this, [this](float) {
        if (handler->Attempt() == handler->maxAttempts)
            PlayAnimation("defined_path", true);
        else if (handler->Attempt() > 0)
            PlayAnimation("correct_path", true);
    });
    h.onGoodStep().Add(this, [this] { PlayAnimation("correct", true); });
    h.onNextTry().Add(this, [this] { PlayAnimation("wrong", true); });
    // Raised before the failure counts, so the attempt is still the one that hit the water.
    h.onWaterStep().Add(this, [this] {
        PlayAnimation(handler->Attempt() == 1 ? "water_hit_first_time" : "water_hit_second_time",
                      true);
    });
}

// The enum value is the index into iceTexts. A short list or an unset entry gives an empty label,
// and the number beside it still shows.
std::string IceGUI::Label(IceTexts which) {
    const auto index = static_cast<std::size_t>(which);
    if (index >= iceTexts.size() || !iceTexts[index]) return {};
    return iceTexts[index]->localizedText();
}

void IceGUI::Update() {
    const IceGameHandler& h = *handler;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(h.Timer()));
    if (timeText) timeText->text = Label(IceTexts::Time) + " " + seconds + "s";
    if (pointText) pointText->text = Label(IceTexts::Points) + " " + std::to_string(h.NumPoints());
    if (stateText) stateText->text = Label(IceTexts::Attempt);
    if (timeSlider) {
        // Timer() counts up, so the bar drains: 15 s of 60 gives 0.75. A maxTime of 0 yields an
        // empty bar instead of a division by zero.
        const float fill = h.maxTime > 0 ? engine::Clamp01(1 - h.Timer() / h.maxTime) : 0;
        timeSlider->fillAmount = fill;
        timeSlider->color = engine::Rgba::Lerp(noTimeColor, fullTimeColor, fill);
    }
}

}  // namespace Orvanta::Ludexa
