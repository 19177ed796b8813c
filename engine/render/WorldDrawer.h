#pragma once
// WorldDrawer: draws the world as the main camera sees it, through a
// renderer's world triangles (IRenderer::DrawWorldTriangle), before the UI.
//
// It walks every scene (loaded ones in order, then the persistent one), root
// by root in pre-order, into active objects only, and draws what each object
// carries while that component is active-and-enabled:
//   MeshRenderer   the filter's mesh in its first material's colour, times
//                  the material's main texture at each triangle's centre in
//                  uv (so an atlas of solid columns colours a grid's cells);
//   FootprintBox   a solid box standing on the object;
//   CharacterShape an upright column with a wedge towards its forward axis;
//   WorldLabel     collected with its screen point (Labels()) for the text
//                  pass that follows.
// Triangles are clipped at the camera's near and far planes and lit by one
// fixed light from above (from both sides, so any winding reads the same),
// so the faces of a box differ and boxes read as solids. Nothing is drawn
// without a camera, or while the camera is not active-and-enabled (its
// object inactive). The drawer only reads the scene: drawing the same scene
// twice gives the same triangles. Only objects on the layers the camera's
// culling mask sees, less the layers excluded here (SetExcludedLayers: the
// main camera leaves out what the target cameras show), are drawn; their
// children are visited whatever their parent's layer. Main thread only.
//
// A mesh renderer's projected triangles (after clipping, with their light)
// are kept between frames while its mesh (by its version), its object's
// placement and the camera stay bit for bit the same, so a still floor
// under a still camera is not projected again; colours are read afresh
// every frame. Its corners in the world are kept while only the camera
// moves. Kept meshes not drawn in a frame are forgotten.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"

namespace Engine {

class Mesh;
class MeshRenderer;
class SceneManager;
class SceneObject;

struct WorldLabelDraw {
  glm::vec2 screen{0.0f};  // pixels from the bottom-left, the text's centre
  float fontSize = 14.0f;
  glm::vec4 color{1.0f};
  const std::string* text = nullptr;  // the label's own text, valid until the scene changes
};

class WorldDrawer {
 public:
  // The camera to draw through (weak: a destroyed camera draws nothing).
  void SetCamera(Camera* camera);
  Camera* GetCamera() const;
  // Layers left out whatever the camera's mask (bit n: layer n).
  void SetExcludedLayers(uint32_t mask) { excluded_ = mask; }
  uint32_t ExcludedLayers() const { return excluded_; }

  // Draws into a frame the renderer has begun.
  void Draw(const SceneManager& scenes, IRenderer& renderer);
  const std::vector<WorldLabelDraw>& Labels() const { return labels_; }
  // Triangles handed to the renderer by the last Draw (after clipping).
  size_t TriangleCount() const { return triangles_; }

  // The direction towards the light, in world space.
  static glm::vec3 LightDirection();

 private:
  // A triangle's projection: up to three screen triangles and the light on it.
  struct Projected {
    std::array<std::array<glm::vec3, 3>, 3> screen;
    size_t count = 0;
    float shade = 0.0f;
  };
  // What a mesh renderer's kept projection was made from, bit for bit.
  struct MeshKey {
    int64_t meshId = 0;
    uint32_t meshVersion = 0;
    glm::mat4 model{1.0f};
    glm::mat4 viewProjection{1.0f};
    Rect pixels{};
    glm::vec3 eye{0.0f}, forward{0.0f};
    bool orthographic = false;
    bool Same(const MeshKey& o) const;
  };
  struct MeshProjection {
    MeshKey key;
    // Per mesh triangle: its first screen triangle (one more at the end).
    std::vector<uint32_t> first;
    std::vector<float> shade;   // per mesh triangle
    std::vector<glm::vec2> uv;  // per mesh triangle: where the texture is read
    std::vector<std::array<glm::vec3, 3>> screen;
    std::vector<glm::vec3> world;  // per mesh vertex, under key.model
    uint64_t frame = 0;            // the last frame it was drawn in
  };

  void Visit(const SceneObject& o, IRenderer& r);
  void DrawMesh(const MeshRenderer& mr, const Mesh& mesh, const SceneObject& o, IRenderer& r);
  void Project(const glm::vec3& a,
               const glm::vec3& b,
               const glm::vec3& c,
               const glm::vec4& ca,
               const glm::vec4& cb,
               const glm::vec4& cc,
               Projected& out,
               const std::array<const glm::vec3*, 3>& screen = {}) const;
  // A clip-space point between the near and far planes on the screen.
  glm::vec3 ToScreen(const glm::vec4& v) const;
  void DrawTriangle(const glm::vec3& a,
                    const glm::vec3& b,
                    const glm::vec3& c,
                    const glm::vec4& color,
                    IRenderer& r);
  void DrawBox(const glm::mat4& model,
               const glm::vec3& mn,
               const glm::vec3& mx,
               const glm::vec4& color,
               IRenderer& r);

  Camera* camera_ = nullptr;
  uint32_t excluded_ = 0;
  uint32_t layers_ = 0xFFFFFFFFu;  // per frame: what is drawn
  std::shared_ptr<const LifeState> cameraLife_;
  // Per frame:
  glm::mat4 viewProjection_{1.0f};
  Rect pixels_{};
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  bool orthographic_ = false;
  size_t triangles_ = 0;
  std::vector<WorldLabelDraw> labels_;
  // Kept projections by mesh renderer (instance ids are never reused).
  std::unordered_map<int64_t, MeshProjection> meshes_;
  uint64_t frame_ = 0;
  std::vector<glm::vec4> clip_;    // scratch: a mesh's vertices in clip space
  std::vector<glm::vec3> screen_;  // and on the screen, where inside_
  std::vector<uint8_t> inside_;    // between the near and far planes
};

}  // namespace Engine
