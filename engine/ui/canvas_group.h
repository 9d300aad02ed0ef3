#pragma once
// Settings for a whole UI subtree: its opacity (a fade of a panel), whether its widgets take
// input, and whether it takes the pointer at all (an item being dragged must not hide the
// slot under it from the drop).

#include <memory>

#include "engine/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasGroup>(*this);
    }
};

// What the enabled groups on an object and its ancestors make of it together.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupEffect CanvasGroupsOf(const GameObject& object);

}  // namespace engine
