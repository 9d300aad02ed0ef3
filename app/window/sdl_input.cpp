/*
 * Translates one SDL event at a time into at most one engine input event. Translate picks the case
 * by event type, turns positions so that y counts up from the window's bottom edge, and maps
 * buttons and keys through lookups that give nothing for those not listed. Touches become the same
 * pointer events as the mouse, with small ids to tell the fingers apart. The map of fingers is the
 * only state kept between calls.
 */
#include "app/window/sdl_input.h"

#include <algorithm>

namespace tileways::window {

namespace {

using engine::Key;

std::optional<engine::PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return engine::PointerButton::Primary;
        case SDL_BUTTON_RIGHT:
            return engine::PointerButton::Secondary;
        case SDL_BUTTON_MIDDLE:
            return engine::PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// In a window 600 high, SDL's y of 150, counted from the top, becomes 450.
engine::Vec2 MousePoint(int x, int y, engine::Vec2 size) {
    return {static_cast<float>(x), size.y - static_cast<float>(y)};
}

// The flip comes before the scaling: y 0.25 in a window 600 high gives 0.75 * 600 = 450.
engine::Vec2 FingerPoint(float x, float y, engine::Vec2 size) {
    return {x * size.x, (1 - y) * size.y};  // SDL gives touches in 0..1 of the window
}

}  // namespace

std::optional<Key> KeyOf(SDL_Keycode key) {
    // SDL's letter codes run without gaps, so the offset carries over: SDLK_c is 2 past SDLK_a and
    // gives Key::A + 2. This, like the digits and F keys below, needs the engine's enum to keep
    // the same order without gaps.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

// Looks the finger up, or gives it an id on first sight. With ids 0 and 1 in use, lifting the
// finger with 0 frees it for the next finger, while the other keeps 1.
int SdlInputTranslator::TouchIdOf(SDL_FingerID finger) {
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end()) return it->second;
    auto held = [this](int id) {
        return std::any_of(m_fingers.begin(), m_fingers.end(),
                           [id](auto& kv) { return kv.second == id; });
    };
    int id = 0;  // the smallest id no finger down holds
    while (held(id)) ++id;
    m_fingers[finger] = id;
    return id;
}

std::optional<engine::InputEvent> SdlInputTranslator::Translate(const SDL_Event& e,
                                                                engine::Vec2 size) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            auto button = ButtonOf(e.button.button);
            // SDL can also report touches as mouse events; letting those through would deliver a
            // tap twice.
            if (!button || e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            engine::Vec2 p = MousePoint(e.button.x, e.button.y, size);
            if (e.type == SDL_MOUSEBUTTONDOWN) return engine::PointerDown{p, *button};
            return engine::PointerUp{p, *button};
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return engine::PointerMove{MousePoint(e.motion.x, e.motion.y, size)};
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes reversed; the sign turns them back.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return engine::WheelScroll{
                {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)}};
        }
        case SDL_FINGERDOWN:
            return engine::PointerDown{FingerPoint(e.tfinger.x, e.tfinger.y, size),
                                       engine::PointerButton::Primary,
                                       TouchIdOf(e.tfinger.fingerId)};
        case SDL_FINGERMOTION:
            return engine::PointerMove{FingerPoint(e.tfinger.x, e.tfinger.y, size),
                                       TouchIdOf(e.tfinger.fingerId)};
        case SDL_FINGERUP: {
            // The id is read before the erase: a lookup afterwards would enter the finger again,
            // perhaps under another id, and keep that id taken.
            int id = TouchIdOf(e.tfinger.fingerId);
            m_fingers.erase(e.tfinger.fingerId);
            return engine::PointerUp{FingerPoint(e.tfinger.x, e.tfinger.y, size),
                                     engine::PointerButton::Primary, id};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key thus gives one KeyDown until its release; repeated typing still comes
            // through SDL_TEXTINPUT.
            if (e.key.repeat) return std::nullopt;
            auto key = KeyOf(e.key.keysym.sym);
            if (!key) return std::nullopt;
            if (e.type == SDL_KEYDOWN) return engine::KeyDown{*key};
            return engine::KeyUp{*key};
        }
        case SDL_TEXTINPUT:
            return engine::TextInput{e.text.text};
        default:
            return std::nullopt;
    }
}

}  // namespace tileways::window
