/*
 * Subscribes to the round's before-start event in Awake and switches its own object off when the
 * event comes; without a handler it stays up.
 */
#include "scenes/board_curtain.h"

void BoardCurtain::Awake() {
    if (PuzzleGameHandler* round = EnsureHandler(*this))
        round->onGameBeforeStart().Add(this, [this] { gameObject().SetActive(false); });
}
