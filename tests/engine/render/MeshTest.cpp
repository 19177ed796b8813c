// Generated meshes, their filters and renderers, materials, the camera's
// drawing matrices and planes.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/Plane.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace {

using Engine::Mesh;

// Compares each component within an absolute tolerance, for results that go through a rotation and
// so carry rounding. Values that should come out exact are compared with EXPECT_EQ instead.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The vertices go in first because triangle indices and UV counts are checked against them. With
// four vertices the valid indices are 0 to 3.
TEST(Mesh, RefusesArraysThatWouldReadOutOfRange) {
  Mesh m("GeneratedMesh_1_1_0");
  EXPECT_EQ(m.Name(), "GeneratedMesh_1_1_0");
  m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  EXPECT_EQ(m.LocalBounds().Min(), glm::vec3(0, 0, 0));
  EXPECT_EQ(m.LocalBounds().Max(), glm::vec3(1, 0, 1));
  EXPECT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));      // not whole triangles
  EXPECT_FALSE(m.SetTriangles({0, 1, 4}));   // past the vertices
  EXPECT_FALSE(m.SetTriangles({0, -1, 2}));  // negative
  // A refused call keeps the last accepted array: the six indices from the first call survive the
  // three bad ones.
  EXPECT_EQ(m.Triangles().size(), 6u);       // unchanged
  EXPECT_FALSE(m.SetUVs({{0, 0}, {1, 1}}));  // not one per vertex
  EXPECT_TRUE(m.SetUVs({{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}));
  // Replacing the UVs with an array of the same length must still raise the version, since the
  // count alone would not show the change.
  const uint32_t v = m.Version();
  EXPECT_TRUE(m.SetUVs({{0.5f, 0}, {0.5f, 1}, {0.75f, 1}, {0.75f, 0}}));  // whole array again
  EXPECT_EQ(m.UVs()[2], glm::vec2(0.75f, 1));
  EXPECT_GT(m.Version(), v);
  // Fewer vertices drop what no longer fits.
  m.SetVertices({{0, 0, 0}, {1, 0, 0}});
  // Two vertices are left, so four UVs no longer match and indices 2 and 3 point past the end.
  // Both arrays are emptied whole, not trimmed.
  EXPECT_TRUE(m.UVs().empty());
  EXPECT_TRUE(m.Triangles().empty());
  m.Clear();
  EXPECT_EQ(m.VertexCount(), 0u);
}

TEST(Mesh, FilterAndRendererShareMeshAndMaterialsAndGiveWorldBounds) {
  // The runtime is handed the clock's address, so the clock is declared first and outlives it.
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::SceneObject& o = runtime.Scenes().ActiveScene().CreateObject("floor");
  auto& renderer = o.AddComponent<Engine::MeshRenderer>();
  EXPECT_EQ(renderer.DrawnMesh(), nullptr);
  o.GetTransform().SetPosition({10, 0, 0});
  // Without a mesh the bounds shrink to a point at the object's position.
  EXPECT_EQ(renderer.WorldBounds().center, glm::vec3(10, 0, 0));
  EXPECT_EQ(renderer.WorldBounds().Size(), glm::vec3(0));

  auto mesh = std::make_shared<Mesh>("m");
  mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 4}});
  // The filter is added after the renderer, which must still find it and its mesh.
  auto& filter = o.AddComponent<Engine::MeshFilter>();
  filter.SetSharedMesh(mesh);
  EXPECT_EQ(renderer.DrawnMesh(), mesh.get());
  // Turned a quarter about y and doubled: x -> -z, z -> x.
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  o.GetTransform().SetLocalScale({2, 2, 2});
  // The far corner (2, 1, 4) doubles to (4, 2, 8), turns to (8, 2, -4) and moves by x = 10 to (18,
  // 2, -4). The origin lands on (10, 0, 0), which gives the other ends of the box.
  const Engine::Bounds b = renderer.WorldBounds();
  ExpectNear(b.Min(), {10, 0, -4});
  ExpectNear(b.Max(), {18, 2, 0});

  auto mat = std::make_shared<Engine::Material>("Standard", "wood");
  EXPECT_EQ(mat->ShaderName(), "Standard");
  EXPECT_FALSE(mat->HasColor("_Color"));
  EXPECT_EQ(mat->Color(), glm::vec4(1));  // unset: plain white
  mat->SetColor("_EmissionColor", {0, 1, 0, 1});
  // SetColor without a name writes "_Color", and setting a name twice replaces its value.
  mat->SetColor({0.5f, 0.25f, 0, 1});
  mat->SetColor("_EmissionColor", {0, 0, 1, 1});
  EXPECT_EQ(mat->GetColor("_EmissionColor"), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(mat->GetColor("_Color"), glm::vec4(0.5f, 0.25f, 0, 1));
  renderer.SetSharedMaterials({mat, std::make_shared<Engine::Material>("Other")});
  EXPECT_EQ(renderer.SharedMaterials().size(), 2u);
  EXPECT_EQ(renderer.SharedMaterial(), mat.get());

  // The test still holds a shared_ptr here, so the mesh object is alive. Destroy alone must make
  // the filter and the renderer report null.
  mesh->Destroy();
  EXPECT_EQ(filter.SharedMesh(), nullptr);
  EXPECT_EQ(renderer.DrawnMesh(), nullptr);
}

TEST(Camera, DrawingMatricesProjectAsThePointConversions) {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::SceneObject& o = runtime.Scenes().ActiveScene().CreateObject("cam");
  auto& cam = o.AddComponent<Engine::Camera>();
  cam.SetTargetSize(300, 200);
  o.GetTransform().SetPosition({1, 8, -6});
  // The product applies the turn about y first, then the one about x, which also tilts the
  // camera's right axis out of the horizontal. A mix-up of axes in the matrices would therefore
  // show.
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0)));
  // All the points lie in front of the camera, the origin about 9.1 units ahead, so the
  // perspective divide by w is well defined.
  const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 0.5f, 6}, {1, 2, 1}};
  for (bool ortho : {false, true}) {
    cam.SetOrthographic(ortho);
    cam.SetOrthographicSize(4.0f);
    const glm::mat4 vp = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
    for (const glm::vec3& p : points) {
      const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
      const glm::vec3 ndc = glm::vec3(clip) / clip.w;
      const glm::vec3 expected = cam.WorldToViewportPoint(p);
      // Clip space runs from -1 to 1 and the viewport from 0 to 1, hence the half scale and
      // offset: an ndc x of -1 is viewport 0, and 0 is 0.5.
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, expected.x, 1e-4f) << ortho;
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, expected.y, 1e-4f) << ortho;
      // Camera space keeps world units, +z forward.
      EXPECT_NEAR((cam.WorldToCameraMatrix() * glm::vec4(p, 1.0f)).z, expected.z, 1e-4f);
    }
    // Depth runs -1 at the near plane to 1 at the far one.
    const glm::vec3 f = o.GetTransform().Forward(), e = o.GetTransform().Position();
    // Both probes sit on the camera's forward axis, exactly at the clip distances.
    const glm::vec4 nearClip = vp * glm::vec4(e + f * cam.NearClipPlane(), 1.0f);
    const glm::vec4 farClip = vp * glm::vec4(e + f * cam.FarClipPlane(), 1.0f);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
  }
}

TEST(Plane, SignedDistanceAndRaycastInFrontBehindAndParallel) {
  // The normal is given with length 2. Left unscaled, it would double the distances below: (5, 4,
  // 5) would read 6 instead of 3.
  const Engine::Plane floor({0, 2, 0}, glm::vec3(0, 1, 0));  // y = 1, normal normalised
  EXPECT_EQ(floor.normal, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), 3.0f);
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -2.0f);
  EXPECT_TRUE(floor.GetSide({0, 2, 0}));
  EXPECT_EQ(floor.ClosestPointOnPlane({3, 7, 2}), glm::vec3(3, 1, 2));
  const struct {
    const char* name;
    Engine::Ray ray;
    bool hit;
    // The distance along the ray in world units, not a multiple of the direction as written: the
    // slanted ray drops 2 along (1, -1, 0) and so covers 2 * sqrt(2). A miss has a value too,
    // negative when the plane lies behind the origin and 0 when parallel.
    float enter;
  } cases[] = {
      {"down onto it", {{0, 5, 0}, {0, -1, 0}}, true, 4.0f},
      {"slanted", {{0, 3, 0}, {1, -1, 0}}, true, 2.0f * std::sqrt(2.0f)},
      {"away: behind", {{0, 5, 0}, {0, 1, 0}}, false, -4.0f},
      {"parallel", {{0, 5, 0}, {1, 0, 0}}, false, 0.0f},
      {"from below", {{0, -1, 0}, {0, 1, 0}}, true, 2.0f},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a Raycast that returned false without writing it would
    // fail the check.
    float enter = 99.0f;
    EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
    EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
  }
}

}  // namespace
