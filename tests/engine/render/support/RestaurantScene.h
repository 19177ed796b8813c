/*
 * Builds a fixed world in the constructor and draws it through its own WorldDrawer into a renderer
 * the caller supplies. The positions, colours and angles come from constants and loop counters,
 * with no random input, so each instance starts with the same layout. Frame() only draws: it
 * doesn't step the runtime, so objects stay where the caller left them between frames.
 */
#pragma once
// A restaurant-sized world for the renderer's benchmark and its byte checks:
// a 30 x 25 floor of 0.5 cells as the placement grid draws it (one quad per
// cell, atlas-coloured), four walls, 40 pieces of furniture as footprint
// boxes and 12 characters, seen by a perspective camera from above at a
// slant, as the camera rig does. Frame() draws it at the client's screen
// size (1080 x 1920) unless told otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace TestSupport {

class RestaurantScene {
 public:
  static constexpr int kWidth = 1080, kHeight = 1920;

  // Members initialise in declaration order, and the order matters: runtime takes the clock's
  // address and scene refers into runtime. Destruction runs backwards, so the drawer goes before
  // the runtime.
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  // Non-owning, like camera and visitors: the objects are created in the scene, and these pointers
  // dangle once one is destroyed.
  Engine::SceneObject* eye = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::WorldDrawer drawer;
  std::shared_ptr<Engine::Mesh> floorMesh;
  std::shared_ptr<Engine::Material> floorMaterial;
  std::shared_ptr<Engine::Texture> atlas;
  std::vector<Engine::SceneObject*> visitors;

  RestaurantScene() {
    atlas = std::make_shared<Engine::Texture>(4, 1);
    // Four RGBA texels, one per atlas column, so a column is 0.25 wide in u. CellMesh uses the
    // first two.
    atlas->rgba = {200, 190, 170, 255, 220, 60, 60, 255, 60, 200, 80, 255, 230, 40, 40, 255};
    floorMaterial = std::make_shared<Engine::Material>("Custom/Grid");
    floorMaterial->SetMainTexture(atlas);
    floorMesh = CellMesh(60, 50, 0.5f);
    Engine::SceneObject& floor = scene.CreateObject("Floor");
    // The mesh is centred on its own origin, so this shift puts the floor at x 0 to 30 and z 0 to
    // 25, inside the walls.
    floor.GetTransform().SetPosition({15, 0, 12.5f});
    floor.AddComponent<Engine::MeshFilter>().SetSharedMesh(floorMesh);
    floor.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(floorMaterial);
    const glm::vec4 wall(0.75f, 0.7f, 0.65f, 1);
    const struct {
      glm::vec3 at, size;
    } walls[] = {{{15, 0, 25}, {30, 3, 0.2f}},
                 {{15, 0, 0}, {30, 0.3f, 0.2f}},
                 {{0, 0, 12.5f}, {0.2f, 3, 25}},
                 {{30, 0, 12.5f}, {0.2f, 3, 25}}};
    for (const auto& w : walls)
      Box("Wall", w.at, w.size, wall);
    // Eight tables a row, five rows: k = 10 gives column 2, row 1, so x = 9 and z = 7.5. Red rises
    // from 0.5 to 0.89, so no two tables share a colour.
    for (int k = 0; k < 40; ++k) {
      const float x = 2.0f + static_cast<float>(k % 8) * 3.5f;
      const float z = 3.0f + static_cast<float>(k / 8) * 4.5f;
      Box("Table", {x, 0, z}, {1.5f, 0.8f, 1.0f},
          {0.5f + 0.01f * static_cast<float>(k), 0.35f, 0.2f, 1});
    }
    for (int k = 0; k < 12; ++k) {
      Engine::SceneObject& o = scene.CreateObject("Visitor");
      visitors.push_back(&o);
      o.GetTransform().SetPosition(
          {3.0f + static_cast<float>(k) * 2.2f, 0, 5.0f + static_cast<float>(k % 4) * 4.0f});
      // Steps of 30 degrees turn the twelve visitors through a full circle, each facing another
      // way.
      o.GetTransform().SetRotation(
          glm::angleAxis(glm::radians(30.0f * static_cast<float>(k)), glm::vec3(0, 1, 0)));
      o.AddComponent<Engine::CharacterShape>().color = {0.2f, 0.4f, 0.9f, 1};
    }
    eye = &scene.CreateObject("Main Camera");
    camera = &eye->AddComponent<Engine::Camera>();
    camera->SetTargetSize(kWidth, kHeight);
    camera->SetFieldOfView(50.0f);
    eye->GetTransform().SetPosition({15, 30, -6});
    // Pitched 55 degrees down from height 30, the view's centre line meets the floor 30 / tan 55,
    // about 21, units ahead, near z = 15.
    eye->GetTransform().SetRotation(glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0)));
    drawer.SetCamera(camera);
  }

  Engine::SceneObject& Box(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    Engine::SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<Engine::FootprintBox>();
    b.size = size;
    b.color = color;
    return o;
  }

  void Frame(Engine::SoftwareRenderer& r, int width = kWidth, int height = kHeight) {
    r.BeginFrame(width, height, {0.1f, 0.1f, 0.12f, 1});
    drawer.Draw(runtime.Scenes(), r);
    r.EndFrame();
  }

  // The floor as the placement grid draws it: one quad per cell, every
  // seventh cell in the atlas's second column.
  static std::shared_ptr<Engine::Mesh> CellMesh(int sx, int sy, float t) {
    auto mesh = std::make_shared<Engine::Mesh>("GeneratedMesh_floor");
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> tri;
    for (int j = 0; j < sy; ++j) {
      for (int i = 0; i < sx; ++i) {
        const float x = -(t * (static_cast<float>(sx) * 0.5f)) + static_cast<float>(i) * t;
        const float z = -(t * (static_cast<float>(sy) * 0.5f)) + static_cast<float>(j) * t;
        // Read before the insert, so it is the index of this quad's first corner: the second cell
        // has q = 4 and triangles 4, 5, 6 and 4, 6, 7. Neighbours don't share corners, because
        // their u may differ.
        const auto q = static_cast<int32_t>(v.size());
        v.insert(v.end(), {{x, 0, z}, {x, 0, z + t}, {x + t, 0, z + t}, {x + t, 0, z}});
        // Marked cells form diagonals: i = 3, j = 4 sums to 7 and takes u 0.25 to 0.5.
        const float u = ((i + j) % 7 == 0) ? 0.25f : 0.0f;
        uv.insert(uv.end(), {{u, 0}, {u, 1}, {u + 0.25f, 1}, {u + 0.25f, 0}});
        tri.insert(tri.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
      }
    }
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(uv);
    mesh->SetTriangles(std::move(tri));
    return mesh;
  }
};

}  // namespace TestSupport
