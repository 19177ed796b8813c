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
// twice gives the same triangles. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"

namespace Engine {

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

  // Draws into a frame the renderer has begun.
  void Draw(const SceneManager& scenes, IRenderer& renderer);
  const std::vector<WorldLabelDraw>& Labels() const { return labels_; }
  // Triangles handed to the renderer by the last Draw (after clipping).
  size_t TriangleCount() const { return triangles_; }

  // The direction towards the light, in world space.
  static glm::vec3 LightDirection();

 private:
  void Visit(const SceneObject& o, IRenderer& r);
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
  std::shared_ptr<const LifeState> cameraLife_;
  // Per frame:
  glm::mat4 viewProjection_{1.0f};
  Rect pixels_{};
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  bool orthographic_ = false;
  size_t triangles_ = 0;
  std::vector<WorldLabelDraw> labels_;
};

}  // namespace Engine
