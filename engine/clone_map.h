#pragma once
// While a live tree is cloned: which original object became which copy.

#include <unordered_map>

#include "engine/object.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_map[original] = copy; }

    // A reference into the original tree now points at the copy; other references stay.
    template <class T>
    void Remap(Ref<T>& ref) const {
        auto it = m_map.find(ref.Get());
        if (it != m_map.end()) ref.Reset(dynamic_cast<T*>(it->second));
    }
    template <class T>
    T* Remap(T* pointer) const {
        auto it = m_map.find(pointer);
        return it != m_map.end() ? dynamic_cast<T*>(it->second) : pointer;
    }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace engine
