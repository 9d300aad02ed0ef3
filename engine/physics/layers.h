#pragma once
// Named object layers and the bit masks that select them in physics queries and pointer rays.
// A name gets the next free number on first use; numbers stay fixed for the process.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;  // "Default", the layer of every new object

    // Throws std::length_error when all 32 numbers are taken.
    static int NameToLayer(std::string_view name);
    // Empty for a number no name has taken.
    static std::string LayerToName(int layer);
};

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < Layers::kCount ? LayerMask{1u << layer} : Nothing();
    }
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (Of(layer).value & value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
