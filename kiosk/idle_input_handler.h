#pragma once
// The idle watch: warns, and finally aborts, a round nobody plays. It watches from the round's
// init until play starts, and again from the end of the rules.

#include <memory>

#include "core/game_handler_base.h"
#include "core/handler_listener.h"

namespace Orvanta::Ludexa {

class TuioInput;

class IdleInputHandler : public HandlerListener<GameHandlerBase> {
public:
    float timeForWarning = 90;
    float timeForRestart = 120;
    bool active = false;
    float timer = 0;  // seconds without input

protected:
    void Start() override;
    void Update() override;
    // A key or a mouse button is held, or a finger is on the screen.
    virtual bool CheckForAnyInput();

private:
    void Watch(bool on);
};

// The idle watch of a multi-touch table, whose fingers arrive over TUIO: any finger on the
// table counts as input.
class TUIOIdleInputHandler : public IdleInputHandler {
public:
    std::shared_ptr<const TuioInput> tuio;

protected:
    bool CheckForAnyInput() override;
};

}  // namespace Orvanta::Ludexa
