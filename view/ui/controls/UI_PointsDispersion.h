#pragma once
// Point scatterers: positions for a number of items over the component's
// rectangle.
//
// UI_PointsDispersion: the indices of each line are spread over cells of one
// row (line 0 at the bottom), placed in their cell by childAlignment.
// Indices on no active line stay at zero.
//
// UI_PointsDispersion_v2: one of the stored layouts with exactly the asked
// number of points, picked at random (all zero when there is none).
// A camera turns the points into screen points. Main thread only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace Engine {
class Camera;
}

namespace CoreGame {

struct LineDispersionInfo {
  std::vector<int> Indices;
};

class UI_PointsDispersion : public UI_Behaviour {
 public:
  ~UI_PointsDispersion() override { MarkDestroyed(); }

  std::vector<glm::vec3> GetPoints_ScreenInRect(int pointsCount, const Engine::Camera* rectCamera);
  std::vector<glm::vec3> GetPoints_WorldInRect(int pointsCount);
  std::vector<glm::vec3> GetPoints_ViewportInRect(int pointsCount);

  std::vector<LineDispersionInfo> lines;
  Engine::TextAnchor childAlignment = Engine::TextAnchor::MiddleCenter;

 private:
  std::vector<glm::vec3> Scatter(int pointsCount,
                                 glm::vec3 origin,
                                 glm::vec2 size,
                                 const Engine::Camera* camera) const;
  void RectOf(glm::vec3& origin, glm::vec2& size) const;
};

struct PointsPositionsInfo {
  std::vector<glm::vec3> Points;
  std::vector<glm::vec3> Rotations;
  bool Apply = false;
};

class UI_PointsDispersion_v2 : public UI_Behaviour {
 public:
  ~UI_PointsDispersion_v2() override { MarkDestroyed(); }

  std::vector<glm::vec3> GetPoints_Screen_Full(int pointsCount,
                                               const Engine::Camera* rectCamera,
                                               std::vector<glm::vec3>& pointLocalRotation);
  std::vector<glm::vec3> GetPoints_Screen(int pointsCount, const Engine::Camera* rectCamera);
  std::vector<glm::vec3> GetPoints_World(int pointsCount);

  std::vector<PointsPositionsInfo> PointsInfo;

 private:
  std::vector<glm::vec3> Pick(int pointsCount,
                              const Engine::Camera* camera,
                              std::vector<glm::vec3>* rotations) const;
};

}  // namespace CoreGame
