/*
 * Hands out layer numbers by name from one list shared by the process, and builds masks from
 * names.
 */
#include "engine/physics/layers.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// A name's index is its layer number, so names are only appended, and "Default" comes first to
// hold number 0.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    if (names.size() >= kCount)
        throw std::length_error("no free layer for \"" + std::string(name) + "\": all " +
                                std::to_string(kCount) + " are taken");
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string Layers::LayerToName(int layer) {
    auto& names = LayerNames();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // Asking for an unknown name registers it, so this can throw when the numbers run out.
    for (std::string_view name : names) mask = mask | Of(Layers::NameToLayer(name));
    return mask;
}

}  // namespace engine
