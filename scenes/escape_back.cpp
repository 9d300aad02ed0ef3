#include "scenes/escape_back.h"

#include "engine/input/input.h"

bool EscapeBack::GoBack() {
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay)
        // An empty holder (a level without a tutorial) has nothing to close.
        if (*overlay && (*overlay)->activeSelf() && (*overlay)->childCount() > 0) {
            (*overlay)->SetActive(false);
            return true;
        }
    if (!back) return false;
    back();
    return true;
}

void EscapeBack::Update() {
    if (engine::Input::Of(engine()).GetKeyDown(engine::Key::Escape)) GoBack();
}
