#pragma once
// The ice game's host link: reports the round's score or abort, and gives registered users a
// shorter look at their result than guests.

#include "kiosk/controller_hook.h"
#include "kiosk/ice/ice_game_handler.h"

namespace Orvanta::Ludexa {

class IceControllerHook : public ControllerHook<IceGameHandler> {
public:
    float roundFinishGuest = 21;
    float roundFinishReguser = 14;

protected:
    void Bind() override;
    void OnInit() override;

private:
    void GameEnd() { gameEnd(handler->NumPoints()); }
    void GameAborted() { gameAbort(); }
};

}  // namespace Orvanta::Ludexa
