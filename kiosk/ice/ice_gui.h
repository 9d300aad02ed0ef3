#pragma once
// The ice round's screen: the presenter's words for each phase of the ice round, and the
// status line with the play time, the score, the attempt label and a time bar.

#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kiosk/animation_handler.h"
#include "kiosk/gui_base.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/localization_text.h"

namespace Orvanta::Ludexa {

class IceAnimationHandler : public AnimationHandler<IceGameHandler> {
protected:
    void Start() override;
};

class IceGUI : public GUIBase<IceGameHandler> {
public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> pointText;
    // Labelled by IceTexts; at least three.
    std::vector<engine::Ref<LocalizationText>> iceTexts;
    engine::Ref<engine::Image> timeSlider;
    engine::Rgba fullTimeColor{0.35f, 0.85f, 1, 1};
    engine::Rgba noTimeColor{1, 0.3f, 0.2f, 1};

protected:
    void Update() override;

private:
    std::string Label(IceTexts which);
};

}  // namespace Orvanta::Ludexa
