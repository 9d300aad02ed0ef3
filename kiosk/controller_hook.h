#pragma once
// The host link as a scene component of a game kind. The first link of a kind survives scene
// loads and stays in charge for the whole process; a link made by a reloaded scene removes
// itself. After every load the survivor binds to the new scene's round handler.

#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "kiosk/host_link.h"

namespace Orvanta::Ludexa {

template <class T>
class ControllerHook : public HandlerListener<T>, public HostLink {
public:
    // An instance of this game kind's link is in charge.
    static bool IsCreated() { return created; }

protected:
    ControllerHook() = default;

    void Awake() override {
        if (created) {
            this->engine().Destroy(this->gameObject());
            return;
        }
        created = true;
        m_inCharge = true;
        this->engine().DontDestroyOnLoad(this->gameObject().root());
        this->engine().onSceneLoaded.Add(
            this, [this](engine::Scene&) { this->StartRoutine(LateStart()); });
        Initialize(this->engine().mainThread);
    }
    void Start() override {
        if (m_inCharge) Bind();
    }
    void Update() override {
        if (!m_inCharge || !this->handler) return;
        if (Take(toInitGame)) {
            this->handler->InitGame();
            OnInit();
        }
        if (Take(isVideoEnded)) this->handler->GameRulesFinished();
    }
    void OnDestroy() override {
        if (!m_inCharge) return;
        Stop();
        // A link that is gone leaves the place to the next one made.
        created = false;
    }

    // Binds to the scene's round handler; the specialisations subscribe to it after this.
    virtual void Bind() { this->handler = this->template FindObjectOfType<T>(); }
    // Applies the start command to the game, right after the handler's InitGame.
    virtual void OnInit() {}

    // True once for each new handler the binding step found, so that the specialisations
    // subscribe to a handler once, however often the step runs for it.
    bool TakeNewHandler() {
        if (!this->handler || m_subscribed == this->handler) return false;
        m_subscribed = this->handler;
        return true;
    }

private:
    engine::Routine LateStart() {
        co_await engine::EndOfFrame();
        Bind();
    }

    static inline bool created = false;
    bool m_inCharge = false;
    engine::Ref<T> m_subscribed;
};

}  // namespace Orvanta::Ludexa
