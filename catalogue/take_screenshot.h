#pragma once
// A key for screenshots while developing: the screen at superSize times its size, as
// "screenshot.png" in the user data folder.

#include "engine/engine.h"
#include "engine/input/key.h"

class TakeScreenshot : public engine::Component {
public:
    engine::Key screenKey = engine::Key::F12;
    int superSize = 2;

protected:
    void Update() override;
};
