#pragma once
// A layer of a level: a component that owns some members of the level document. Failures are
// exceptions; a layer that returns false has failed too.

#include <concepts>

#include "board/puzzle_level.h"
#include "engine/engine.h"

class ISaveLevel {
public:
    virtual ~ISaveLevel() = default;

    // Fills this layer's members of the document.
    virtual bool SaveLevel(PuzzleLevel& levelData) = 0;
    // Rebuilds this layer from the document.
    virtual bool LoadLevel(const PuzzleLevel& levelData) = 0;

protected:
    ISaveLevel() = default;
    ISaveLevel(const ISaveLevel&) = default;
    ISaveLevel& operator=(const ISaveLevel&) = default;
};

// A layer component held weakly: empty once the component is destroyed.
class SaveLayerRef {
public:
    SaveLayerRef() = default;
    SaveLayerRef(std::nullptr_t) {}
    template <class Layer>
    requires std::derived_from<Layer, engine::Component> && std::derived_from<Layer, ISaveLevel>
    SaveLayerRef(Layer* layer) : m_component(layer) {}

    ISaveLevel* Get() const { return dynamic_cast<ISaveLevel*>(m_component.Get()); }
    // The layer as its own class, or nullptr when it is another one or gone.
    template <class Layer>
    Layer* As() const {
        return dynamic_cast<Layer*>(m_component.Get());
    }
    explicit operator bool() const { return Get() != nullptr; }

    void Remap(const engine::CloneMap& map) { map.Remap(m_component); }

private:
    engine::Ref<engine::Component> m_component;
};
