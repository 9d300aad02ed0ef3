/*
 * Subscribes to the restart and idle-abort events when a new handler is taken, and picks the
 * handler's restart delay by user type.
 */
#include "kiosk/ice/ice_controller_hook.h"

namespace Orvanta::Ludexa {

void IceControllerHook::Bind() {
    ControllerHook::Bind();
    if (!TakeNewHandler()) return;
    handler->onGameBeforeRestart().Add(this, [this] { GameEnd(); });
    handler->onGameIdleAbort().Add(this, [this] { GameAborted(); });
}

void IceControllerHook::OnInit() {
    handler->restartTime = usermode() == "reguser" ? roundFinishReguser : roundFinishGuest;
}

}  // namespace Orvanta::Ludexa
