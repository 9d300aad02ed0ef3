#pragma once
// GLSL 3.30 sources, one small program per kind of thing drawn. A program is compiled from
// kVersion, then kFog for the fragment stages that fog, then its own body. The mesh stages
// are built for the features a draw needs, by the defines in front of them (MeshPrograms).

namespace tileways::window::shaders {

extern const char* const kVersion;
extern const char* const kFog;  // ApplyFog(color, world) and its uniforms

// Meshes: positions, normals, vertex colors and uvs at locations 0..3. Defines: TEXTURED and
// SHADOWS (0 or 1), SHADOW_KERNEL (taps reach that many texels to each side) and
// MAX_POINT_LIGHTS (0: none).
extern const char* const kMeshVertex;
extern const char* const kLitFragment;    // sun with shadows, ambient, point lights, fog
extern const char* const kUnlitFragment;  // own color, fog

// Sprites, lines and particles: positions, colors and uvs at locations 0, 2 and 3.
extern const char* const kBatchVertex;
extern const char* const kSpriteFragment;    // textured and tinted
extern const char* const kLineFragment;      // vertex colors
extern const char* const kParticleFragment;  // soft round dots

extern const char* const kShadowVertex;  // depth only, from the sun
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;  // one triangle over the screen
extern const char* const kSkyFragment;

}  // namespace tileways::window::shaders
