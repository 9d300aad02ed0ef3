#pragma once
// SDL events turned into the engine's input records: mouse, touch, wheel, keys and text.

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input/input_event.h"

namespace tileways::window {

std::optional<engine::Key> KeyOf(SDL_Keycode key);

class SdlInputTranslator {
public:
    // `windowSize` in the same units as SDL's mouse positions; y is turned to count from the
    // bottom. Key repeats and the mouse events SDL makes up from touches give nothing.
    std::optional<engine::InputEvent> Translate(const SDL_Event& event, engine::Vec2 windowSize);

private:
    int TouchIdOf(SDL_FingerID finger);

    std::map<SDL_FingerID, int> m_fingers;  // SDL's finger ids to small touch ids
};

}  // namespace tileways::window
