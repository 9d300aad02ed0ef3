#pragma once
// The basket game's host link: reports the round's score or abort, shows the center's logo and
// gives registered users a shorter look at their result than guests.

#include "kiosk/basket/basket_game_handler.h"
#include "kiosk/controller_hook.h"
#include "kiosk/logo_swapper.h"

namespace Orvanta::Ludexa {

class BasketControllerHook : public ControllerHook<BasketGameHandler> {
public:
    float roundFinishGuest = 21;
    float roundFinishReguser = 14;
    engine::Ref<LogoSwapper> logoSwapper;

protected:
    void Bind() override;
    void OnInit() override;

private:
    void GameEnded() { gameEnd(handler->NumPoints()); }
    void GameAborted() { gameAbort(); }
};

}  // namespace Orvanta::Ludexa
