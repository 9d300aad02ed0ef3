#pragma once
// How a surface is shaded: base color, optional texture, emission, and named properties that
// game code and shaders share ("_Color", "_EmissionColor", "_TintColor", ...).

#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class MaterialKind {
    Lit,          // sun, ambient, point lights, shadows, fog
    Unlit,        // its own color, fogged
    Transparent,  // lit, blended by alpha, drawn after the opaque world
};

// Property names with a meaning of their own.
inline constexpr const char* kColorProperty = "_Color";             // the base color
inline constexpr const char* kEmissionProperty = "_EmissionColor";  // the emission
inline constexpr const char* kTintProperty = "_TintColor";          // particles multiply by it
inline constexpr const char* kFogColorProperty = "_Color_fog";  // overrides the scene's fog color

class Material {
public:
    Material() = default;
    explicit Material(std::string name_, MaterialKind kind_ = MaterialKind::Lit,
                      Rgba color_ = Rgba::White())
        : name(std::move(name_)), kind(kind_), color(color_) {}

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Rgba color = Rgba::White();
    Rgba emission = Rgba::Black();
    std::shared_ptr<Texture> texture;
    Vec2 textureScale{1, 1};  // how often the texture repeats across the uv range

    // "_Color" and "_EmissionColor" read and write `color` and `emission`.
    void SetColor(const std::string& property, Rgba value);
    Rgba GetColor(const std::string& property, Rgba fallback = Rgba::Black()) const;
    bool HasColor(const std::string& property) const;
    void SetVector(const std::string& property, Vec3 value) { m_vectors[property] = value; }
    Vec3 GetVector(const std::string& property, Vec3 fallback = {}) const;
    void SetFloat(const std::string& property, float value) { m_floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const;

private:
    std::map<std::string, Rgba> m_colors;
    std::map<std::string, Vec3> m_vectors;
    std::map<std::string, float> m_floats;
};

}  // namespace engine
