/*
 * Awake claims the static slot when it is free, otherwise destroys the newcomer's whole game
 * object.
 */
#include "catalogue/ui_singleton.h"

engine::Ref<UISingleton> UISingleton::s_instance;

void UISingleton::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    s_instance.Reset(this);
    engine().DontDestroyOnLoad(gameObject());
}
