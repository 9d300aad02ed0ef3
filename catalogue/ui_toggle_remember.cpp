#include "catalogue/ui_toggle_remember.h"

#include <cstddef>
#include <vector>

#include "catalogue/ui_singleton.h"
#include "engine/ui/scroll.h"
#include "engine/ui/toggle.h"

namespace {

// While a scene unloads, children are torn down before their parents and the engine's lookups
// skip torn-down components; what the menu showed last is still there, so walk the tree itself.
template <class T>
void CollectInTree(const engine::GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
    for (const engine::GameObject* child : object.children())
        CollectInTree(*child, includeInactive, out);
}

std::vector<engine::Toggle*> Tabs(const engine::Ref<engine::GameObject>& group) {
    std::vector<engine::Toggle*> tabs;
    if (group) CollectInTree(*group, true, tabs);
    return tabs;
}

engine::Scrollbar* FirstScrollbar(const engine::GameObject& root) {
    std::vector<engine::Scrollbar*> bars;
    CollectInTree(root, false, bars);
    return bars.empty() ? nullptr : bars.front();
}

}  // namespace

void UIToggleRemember::Start() {
    UISingleton* memory = UISingleton::instance();
    if (!memory) return;
    std::vector<engine::Toggle*> tabs = Tabs(toggleGroup);
    if (memory->tabToggle < 0 || static_cast<std::size_t>(memory->tabToggle) >= tabs.size()) return;
    engine::Toggle& tab = *tabs[static_cast<std::size_t>(memory->tabToggle)];
    tab.SetIsOn(true);
    tab.Select();
    StartRoutine(RestoreScroll(memory->tabScrollPos));
}

engine::Routine UIToggleRemember::RestoreScroll(float position) {
    // The tab's page lays itself out during this frame; scroll it once it has.
    co_await engine::EndOfFrame();
    if (engine::Scrollbar* bar = FirstScrollbar(gameObject())) bar->SetValue(position);
}

void UIToggleRemember::OnDestroy() {
    UISingleton* memory = UISingleton::instance();
    if (!memory) return;
    std::vector<engine::Toggle*> tabs = Tabs(toggleGroup);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]->isOn()) continue;
        memory->tabToggle = static_cast<int>(i);
        if (engine::Scrollbar* bar = FirstScrollbar(gameObject()))
            memory->tabScrollPos = bar->value();
        return;
    }
}
