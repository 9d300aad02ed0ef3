#pragma once
// The status line of a kiosk screen: a welcome, then the round's start and result words. The
// games' screens derive from it and may say more.

#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace Orvanta::Ludexa {

template <class T>
class GUIBase : public HandlerListener<T> {
public:
    engine::Ref<engine::Text> stateText;

    virtual void OnGameStart() { SetState("LET'S GO!"); }
    virtual void OnGameWin() { SetState("WINNER!"); }
    virtual void OnGameFailed() { SetState("LOST!"); }
    virtual void ToggleVisibility() {
        this->gameObject().SetActive(!this->gameObject().activeSelf());
    }

protected:
    void Start() override {
        this->handler->onGameStarted().Add(this, [this] { OnGameStart(); });
        this->handler->onGameFailed().Add(this, [this] { OnGameFailed(); });
        this->handler->onGameWon().Add(this, [this] { OnGameWin(); });
        SetState("<WELCOME>");
    }
    void SetState(const char* text) {
        if (stateText) stateText->text = text;
    }
};

}  // namespace Orvanta::Ludexa
