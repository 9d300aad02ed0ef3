/*
 * Routes two reserved color names to the public color and emission fields and keeps every other
 * named property in a per-type map. Setters overwrite, and getters hand back the caller's fallback
 * when a name was never set.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetColor(const std::string& property, Rgba value) {
    if (property == kColorProperty) {
        color = value;
    } else if (property == kEmissionProperty) {
        emission = value;
    } else {
        m_colors[property] = value;
    }
}

// The fallback is ignored for the two reserved names, since their fields always hold a value. The
// lookup uses find, so asking for an absent property adds no entry.
Rgba Material::GetColor(const std::string& property, Rgba fallback) const {
    if (property == kColorProperty) return color;
    if (property == kEmissionProperty) return emission;
    auto it = m_colors.find(property);
    return it == m_colors.end() ? fallback : it->second;
}

bool Material::HasColor(const std::string& property) const {
    return property == kColorProperty || property == kEmissionProperty ||
           m_colors.contains(property);
}

Vec3 Material::GetVector(const std::string& property, Vec3 fallback) const {
    auto it = m_vectors.find(property);
    return it == m_vectors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? fallback : it->second;
}

}  // namespace engine
