#pragma once
// The Escape key as the way back: it closes the open overlay that was opened last (settings,
// options, pause) and, when none is open, does the screen's own step back (a round goes to the
// menu).

#include <functional>
#include <vector>

#include "engine/engine.h"

class EscapeBack : public engine::Component {
public:
    // Later ones lie on top; one without children counts as closed.
    std::vector<engine::Ref<engine::GameObject>> overlays;
    std::function<void()> back;  // none: Escape only closes overlays

    // What one press of Escape does; true when it did something.
    bool GoBack();

protected:
    void Update() override;
};
