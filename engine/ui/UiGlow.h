#pragma once
// The UI glow material of the drawing. A graphic whose material is
// kGlowMaterial or kGlowMaterialBlackAndWhite carries, in its modified
// mesh, the first texture coordinate packed by the glow's mesh modifier:
//   uv0.x = the float of the integer hi * 4096 + lo, where lo and hi are the
//           texture u and v in 12 bits (0..4095 for 0..1);
//   uv0.y = the same packing of (0, the position along the shine axis).
// The drawer unpacks the texture coordinates and draws, once around the
// outline of all the mesh's quads, a halo in kGlowColor kGlowWidth canvas
// units wide that fades outwards in three bands (full, half, a quarter of
// the glow's alpha), then the quads over it. The software drawing has no clock, so the shine that
// sweeps along the axis is not drawn. Single precision throughout.
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

inline constexpr std::string_view kGlowMaterial = "UI/Glow";
inline constexpr std::string_view kGlowMaterialBlackAndWhite = "UI/GlowBlackAndWhite";
inline constexpr glm::vec4 kGlowColor{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr float kGlowWidth = 12.0f;

inline bool IsGlowMaterial(std::string_view material) {
  return material == kGlowMaterial || material == kGlowMaterialBlackAndWhite;
}

// The two 12-bit values of a packed float, each back in 0..1: (low, high).
glm::vec2 UnpackGlowPair(float packed);

}  // namespace Engine
