#pragma once
// Reopens a tabbed menu on the tab that was open when it was left, scrolled as it was.

#include "engine/engine.h"

class UIToggleRemember : public engine::Component {
public:
    engine::Ref<engine::GameObject> toggleGroup;  // the tab toggles lie under it

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RestoreScroll(float position);
};
