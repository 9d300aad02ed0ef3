#pragma once
// What the menus remember across scene loads: the open tab and how far it was scrolled. Lives
// for the whole run; a second one removes itself as soon as it is created.

#include "engine/engine.h"

class UISingleton : public engine::Component {
public:
    int tabToggle = 0;
    float tabScrollPos = 0;

    // The living one, or null.
    static UISingleton* instance() { return s_instance.Get(); }

protected:
    void Awake() override;

private:
    static engine::Ref<UISingleton> s_instance;
};
