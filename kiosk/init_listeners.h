#pragma once
// What becomes available when a kiosk round is initialised: the start button, and objects that
// show (or hide) for a while. The settings file may run the same at load, without a host.

#include <vector>

#include "core/game_handler_base.h"
#include "core/handler_listener.h"
#include "engine/ui/button.h"

namespace Orvanta::Ludexa {

class IOnInit {
public:
    virtual ~IOnInit() = default;
    virtual void RunInit() = 0;
};

class GameInitListener : public HandlerListener<GameHandlerBase>, public IOnInit {
public:
    engine::Ref<engine::Button> btn;

    // The start button becomes usable.
    void RunInit() override;

protected:
    void Start() override;
};

class ToggleOnInitListener : public HandlerListener<GameHandlerBase>, public IOnInit {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool initState = true;
    float resetTime = 0;  // seconds until the objects switch back; 0 keeps them

    void RunInit() override;

protected:
    void Start() override;

private:
    void SwitchAll(bool state);
    engine::Routine ResetLater();
};

}  // namespace Orvanta::Ludexa
