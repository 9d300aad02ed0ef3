#pragma once
// Drop-downs that list colors by name for the level editor: the free path colors of the
// start/finish layer, and the lock colors of the shuffle layer.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/dropdown.h"

class StartFinishEditor;

class ColorDropdown : public engine::Component {
public:
    engine::Rgba realYellow{1, 1, 0, 1};
    engine::Ref<engine::Dropdown> dropdown;  // the one on this object when empty

    // The option text of a color: its name, or "RGBA(r, g, b, a)" for colors without one.
    std::string ColorName(engine::Rgba color) const;
    // One option per color, then the first selected.
    void UpdateDropdown(const std::vector<engine::Rgba>& colors);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<ColorDropdown>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(dropdown); }

protected:
    engine::Dropdown* Target();
};

// The free path colors, rebuilt whenever they change.
class PathColorDropdown : public ColorDropdown {
public:
    engine::Ref<StartFinishEditor> pathEditor;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<PathColorDropdown>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};

// The lock colors of the layer in `pathEditor` (a ColorList), built once.
class LockColorDropdown : public ColorDropdown {
public:
    engine::Ref<engine::Component> pathEditor;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<LockColorDropdown>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};
