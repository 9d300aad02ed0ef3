#include "kiosk/round_end_listeners.h"

#include <malloc.h>

namespace Orvanta::Ludexa {

void EvalSoundListener::Start() {
    handler->onGameWon().Add(this, [this] {
        if (soundWin) soundWin->Play();
    });
    handler->onGameFailed().Add(this, [this] {
        if (soundFail) soundFail->Play();
    });
}

void CleanupListener::Start() {
    // A kiosk runs for weeks: hand what the round freed back to the system before the next.
    handler->onGameBeforeRestart().Add(this, [] { malloc_trim(0); });
}

}  // namespace Orvanta::Ludexa
