/*
 * Draws the scenes as one camera sees them: meshes, boxes and character shapes become flat-shaded
 * screen triangles for an IRenderer, and label positions are collected on the way. Draw first
 * copies the camera's state into members that the later steps read, then Visit descends the object
 * trees. Boxes go through DrawTriangle to Project afresh each frame, while DrawMesh keeps its
 * projected triangles in meshes_ per MeshRenderer and reuses them while the key is unchanged. The
 * frame number ties the two ends together: DrawMesh stamps the entries it uses, and Draw erases
 * the unstamped ones after the walk.
 */
#include "engine/render/WorldDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// m * (p, 1) with the operations glm's product makes, column by column:
// (m0 x + m1 y) + (m2 z + m3 w), four lanes at once. Inline, on values in
// registers: glm's out-of-line product is handed the point through memory
// as four narrow stores read back as one wide load, which stalls.
glm::vec4 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
  using Lanes4 = float __attribute__((vector_size(16)));
  static_assert(sizeof(glm::mat4) == 4 * sizeof(Lanes4));
  Lanes4 c[4];
  std::memcpy(c, &m, sizeof c);
  const Lanes4 x = {p.x, p.x, p.x, p.x}, y = {p.y, p.y, p.y, p.y}, z = {p.z, p.z, p.z, p.z};
  const Lanes4 w = {1.0f, 1.0f, 1.0f, 1.0f};
  const Lanes4 r = (c[0] * x + c[1] * y) + (c[2] * z + c[3] * w);
  glm::vec4 out;
  std::memcpy(&out, &r, sizeof out);
  return out;
}

// The two sum to 1, so a face turned straight to the light has raw brightness 1 and one turned
// away keeps 0.5; Project then divides by the floor's brightness.
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.5f;

// A polygon in clip space: a triangle clipped by two planes has at most five corners.
struct ClipPolygon {
  std::array<glm::vec4, 8> v{};
  size_t n = 0;
};

// Keeps the part where dist(v) >= 0.
template <class Dist>
ClipPolygon ClipBy(const ClipPolygon& in, Dist dist) {
  // Walks the edges in order, so the corners keep their winding. An edge that changes sides adds
  // its crossing point: distances 3 and -1 give t = 0.75. The divisor cannot be zero there, since
  // one distance is negative and the other is not. An empty polygon stays empty.
  ClipPolygon out;
  for (size_t i = 0; i < in.n; ++i) {
    const glm::vec4& p = in.v[i];
    const glm::vec4& q = in.v[(i + 1) % in.n];
    const float dp = dist(p), dq = dist(q);
    if (dp >= 0.0f)
      out.v[out.n++] = p;
    if ((dp >= 0.0f) != (dq >= 0.0f)) {
      const float t = dp / (dp - dq);
      out.v[out.n++] = p + (q - p) * t;
    }
  }
  return out;
}

glm::vec4 Sample(const Texture& t, glm::vec2 uv) {
  const int tx =
      std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(t.width))), 0, t.width - 1);
  const int ty =
      std::clamp(t.height - 1 - static_cast<int>(std::floor(uv.y * static_cast<float>(t.height))),
                 0, t.height - 1);
  const uint8_t* s =
      &t.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(t.width) + static_cast<size_t>(tx)) *
              4u];
  return glm::vec4(s[0], s[1], s[2], s[3]) / 255.0f;
}

}  // namespace

glm::vec3 WorldDrawer::LightDirection() {
  // Points towards the light. Project relies on the unit length, since it uses light.y as the
  // cosine for an upward face.
  static const glm::vec3 light = glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f));
  return light;
}

void WorldDrawer::SetCamera(Camera* camera) {
  camera_ = camera;
  // The life state is kept beside the raw pointer so that GetCamera can check it without touching
  // the camera itself.
  cameraLife_ = camera != nullptr ? camera->GetLifeToken().State() : nullptr;
}

Camera* WorldDrawer::GetCamera() const {
  return cameraLife_ != nullptr && cameraLife_->alive ? camera_ : nullptr;
}

void WorldDrawer::Draw(const SceneManager& scenes, IRenderer& renderer) {
  // Reset before the early return, so a frame without a usable camera reports no triangles and no
  // labels. That return also skips the sweep of meshes_, so kept projections survive it.
  triangles_ = 0;
  labels_.clear();
  const Camera* camera = GetCamera();
  if (camera == nullptr || !camera->IsActiveAndEnabled())
    return;
  viewProjection_ = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
  pixels_ = camera->PixelRect();
  const Transform& t = camera->GetTransform();
  eye_ = t.Position();
  forward_ = t.Forward();
  orthographic_ = camera->Orthographic();
  layers_ = camera->CullingMask() & ~excluded_;
  // Must advance before the walk: DrawMesh stamps entries with this number, and the sweep below
  // tells used from unused by it.
  ++frame_;
  for (size_t s = 0; s < scenes.SceneCount(); ++s) {
    const Scene& scene = scenes.GetSceneAt(s);
    for (size_t i = 0; i < scene.RootCount(); ++i)
      Visit(scene.Root(i), renderer);
  }
  const Scene& kept = scenes.PersistentScene();
  for (size_t i = 0; i < kept.RootCount(); ++i)
    Visit(kept.Root(i), renderer);
  // Drops the projections of renderers that were not drawn this frame. One hidden for a single
  // frame is therefore projected anew when it returns.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.frame == frame_ ? std::next(it) : meshes_.erase(it);
}

void WorldDrawer::Visit(const SceneObject& o, IRenderer& r) {
  // An inactive object ends the walk for its whole subtree, whereas a hidden layer below skips
  // only the object's own components and its children are still visited.
  if (!o.IsAlive() || !o.ActiveInHierarchy())
    return;
  const int layer = o.Layer();
  // The range test comes first because shifting a 32-bit mask by a negative amount or by 32 and
  // more is undefined.
  const bool seen = layer >= 0 && layer < 32 && (layers_ >> static_cast<unsigned>(layer) & 1u) != 0;
  for (size_t i = 0; seen && i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.IsAlive() || !c.IsActiveAndEnabled())
      continue;
    if (const auto* mr = CachedCast<MeshRenderer>(c)) {
      if (const Mesh* mesh = mr->DrawnMesh())
        DrawMesh(*mr, *mesh, o, r);
    } else if (const auto* box = CachedCast<FootprintBox>(c)) {
      DrawBox(o.GetTransform().LocalToWorldMatrix(), box->LocalMin(), box->LocalMax(), box->color,
              r);
    } else if (const auto* ch = CachedCast<CharacterShape>(c)) {
      const Transform& t = o.GetTransform();
      // Built from position and rotation only, so the object's scale does not change the
      // character's size; the footprint box above takes the full matrix.
      const glm::mat4 model =
          glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
      const float w = ch->width * 0.5f, h = ch->height;
      DrawBox(model, {-w, 0.0f, -w}, {w, h, w}, ch->color, r);
      // The nose: a darker block out of the front face at eye height.
      const glm::vec4 nose(glm::vec3(ch->color) * 0.55f, ch->color.a);
      // Starts on the body's front face at z = w and reaches as far again: with width 0.6, w is
      // 0.3 and the nose spans z 0.3 to 0.6 and is 0.24 wide.
      DrawBox(model, {-w * 0.4f, h * 0.7f, w}, {w * 0.4f, h * 0.85f, w * 2.0f}, nose, r);
    } else if (const auto* label = CachedCast<WorldLabel>(c)) {
      // Not null here, since Draw returns before the walk when there is no camera.
      const Camera* camera = GetCamera();
      const glm::vec3 at = o.GetTransform().Position() + glm::vec3(0.0f, label->height, 0.0f);
      const glm::vec3 s = camera->WorldToScreenPoint(at);
      // Drops labels at or before the near plane, including those behind the camera. The entry
      // takes the address of the component's own string, so it is usable only while that component
      // lives.
      if (s.z > camera->NearClipPlane() && !label->text.empty())
        labels_.push_back({glm::vec2(s), label->fontSize, label->color, &label->text});
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    Visit(o.Child(i), r);
}

void WorldDrawer::DrawBox(const glm::mat4& model,
                          const glm::vec3& mn,
                          const glm::vec3& mx,
                          const glm::vec4& color,
                          IRenderer& r) {
  std::array<glm::vec3, 8> p;
  for (size_t i = 0; i < 8; ++i) {
    // Each bit of i picks the high or low end of one axis: corner 5 (binary 101) is (mx.x, mn.y,
    // mx.z).
    const glm::vec3 local((i & 1u) ? mx.x : mn.x, (i & 2u) ? mx.y : mn.y, (i & 4u) ? mx.z : mn.z);
    p[i] = glm::vec3(TransformPoint(model, local));
  }
  // Corner index bits: x = 1, y = 2, z = 4.
  static constexpr std::array<std::array<size_t, 4>, 6> kFaces{{
      {0, 2, 6, 4},  // -x
      {1, 5, 7, 3},  // +x
      {0, 4, 5, 1},  // -y
      {2, 3, 7, 6},  // +y
      {0, 1, 3, 2},  // -z
      {4, 6, 7, 5},  // +z
  }};
  // Each face lists its corners around the rim, so the first and third span a diagonal: 2, 3, 7, 6
  // becomes 2-3-7 and 2-7-6. All six faces are sent, with no culling of those facing away.
  for (const auto& f : kFaces) {
    DrawTriangle(p[f[0]], p[f[1]], p[f[2]], color, r);
    DrawTriangle(p[f[0]], p[f[2]], p[f[3]], color, r);
  }
}

bool WorldDrawer::MeshKey::Same(const MeshKey& o) const {
  // Floats are compared as bytes, so 0 and -0 count as different, which costs only a rebuild.
  // Material colour and texture are left out because DrawMesh applies them after the kept data.
  return meshId == o.meshId && meshVersion == o.meshVersion &&
         std::memcmp(&model, &o.model, sizeof model) == 0 &&
         std::memcmp(&viewProjection, &o.viewProjection, sizeof viewProjection) == 0 &&
         std::memcmp(&pixels, &o.pixels, sizeof pixels) == 0 &&
         std::memcmp(&eye, &o.eye, sizeof eye) == 0 &&
         std::memcmp(&forward, &o.forward, sizeof forward) == 0 && orthographic == o.orthographic;
}

void WorldDrawer::DrawMesh(const MeshRenderer& mr,
                           const Mesh& mesh,
                           const SceneObject& o,
                           IRenderer& r) {
  const Material* material = mr.SharedMaterial();
  const glm::vec4 base = material != nullptr ? material->Color() : glm::vec4(1.0f);
  const Texture* texture = material != nullptr ? material->MainTexture().get() : nullptr;
  if (texture != nullptr && texture->Empty())
    texture = nullptr;
  const auto& v = mesh.Vertices();
  const auto& uv = mesh.UVs();
  const auto& tri = mesh.Triangles();
  const MeshKey key{mesh.InstanceId(), mesh.Version(), o.GetTransform().LocalToWorldMatrix(),
                    viewProjection_,   pixels_,        eye_,
                    forward_,          orthographic_};
  MeshProjection& kept = meshes_[mr.InstanceId()];
  kept.frame = frame_;
  const bool hasUv = uv.size() == v.size();
  // A new entry has an empty first; a built one holds at least the closing offset, even for a mesh
  // without triangles.
  if (kept.first.empty() || !kept.key.Same(key)) {
    // Each vertex into the world and clip space once, as every triangle
    // using it would.
    kept.first.clear();
    kept.shade.clear();
    kept.uv.clear();
    kept.screen.clear();
    // The corners in the world hang on the mesh and its placement only:
    // a moving camera takes them as they were.
    const bool placed = kept.world.size() == v.size() && kept.key.meshId == key.meshId &&
                        kept.key.meshVersion == key.meshVersion &&
                        std::memcmp(&kept.key.model, &key.model, sizeof key.model) == 0;
    // Only now may the old key be replaced, because placed was worked out from it.
    kept.key = key;
    if (!placed) {
      kept.world.resize(v.size());
      for (size_t i = 0; i < v.size(); ++i)
        kept.world[i] = glm::vec3(TransformPoint(key.model, v[i]));
    }
    const std::vector<glm::vec3>& world = kept.world;
    // Scratch arrays shared by all meshes and indexed by vertex. A corner outside the planes
    // leaves an old value in screen_, so inside_ must be checked before reading it.
    clip_.resize(v.size());
    screen_.resize(v.size());
    inside_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      clip_[i] = TransformPoint(viewProjection_, world[i]);
      // Between the near and far planes a corner is not clipped, and its
      // screen point is the one each of its triangles would make.
      const glm::vec4& c = clip_[i];
      // The same two planes that Project clips against; the two tests must agree, as Project skips
      // clipping when given screen points.
      inside_[i] = c.z + c.w >= 0.0f && c.w - c.z >= 0.0f;
      if (inside_[i])
        screen_[i] = ToScreen(c);
    }
    Projected p;
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
      const size_t i0 = static_cast<size_t>(tri[k]);
      const size_t i1 = static_cast<size_t>(tri[k + 1]);
      const size_t i2 = static_cast<size_t>(tri[k + 2]);
      // Marks where this triangle's pieces start in kept.screen. One whole triangle, one out of
      // view and one clipped into two pieces give offsets 0, 1, 1, 3 once the end is added.
      kept.first.push_back(static_cast<uint32_t>(kept.screen.size()));
      // One texture point per triangle, the mean of its corners, so each triangle gets a single
      // flat colour.
      kept.uv.push_back(hasUv ? (uv[i0] + uv[i1] + uv[i2]) / 3.0f : glm::vec2(0.0f));
      const bool unclipped = inside_[i0] != 0 && inside_[i1] != 0 && inside_[i2] != 0;
      Project(world[i0], world[i1], world[i2], clip_[i0], clip_[i1], clip_[i2], p,
              unclipped ? std::array<const glm::vec3*, 3>{&screen_[i0], &screen_[i1], &screen_[i2]}
                        : std::array<const glm::vec3*, 3>{});
      // Pushed even when Project produced nothing, to keep shade in step with first. The value may
      // then be left from an earlier triangle, but its empty range is skipped when drawing.
      kept.shade.push_back(p.shade);
      for (size_t i = 0; i < p.count; ++i)
        kept.screen.push_back(p.screen[i]);
    }
    // The closing offset gives the last triangle its end, so the drawing loop can read first[t +
    // 1] throughout.
    kept.first.push_back(static_cast<uint32_t>(kept.screen.size()));
  }
  const bool sampled = texture != nullptr && hasUv;
  for (size_t t = 0; t + 1 < kept.first.size(); ++t) {
    const uint32_t from = kept.first[t], to = kept.first[t + 1];
    if (from == to)
      continue;
    // Colour is worked out every frame, so a changed material shows without projecting the mesh
    // again.
    glm::vec4 color = base;
    if (sampled)
      color *= Sample(*texture, kept.uv[t]);
    if (color.a <= 0.0f)
      continue;
    const glm::vec4 lit(glm::vec3(color) * kept.shade[t], color.a);
    for (uint32_t i = from; i < to; ++i) {
      const auto& s = kept.screen[i];
      r.DrawWorldTriangle({s[0], s[1], s[2], lit});
      ++triangles_;
    }
  }
}

void WorldDrawer::DrawTriangle(const glm::vec3& a,
                               const glm::vec3& b,
                               const glm::vec3& c,
                               const glm::vec4& color,
                               IRenderer& r) {
  if (color.a <= 0.0f)
    return;
  Projected p;
  Project(a, b, c, TransformPoint(viewProjection_, a), TransformPoint(viewProjection_, b),
          TransformPoint(viewProjection_, c), p);
  if (p.count == 0)
    return;
  const glm::vec4 lit(glm::vec3(color) * p.shade, color.a);
  for (size_t i = 0; i < p.count; ++i) {
    r.DrawWorldTriangle({p.screen[i][0], p.screen[i][1], p.screen[i][2], lit});
    ++triangles_;
  }
}

void WorldDrawer::Project(const glm::vec3& a,
                          const glm::vec3& b,
                          const glm::vec3& c,
                          const glm::vec4& ca,
                          const glm::vec4& cb,
                          const glm::vec4& cc,
                          Projected& out,
                          const std::array<const glm::vec3*, 3>& screen) const {
  // The count is cleared first and every early return leaves it at zero; shade is written only for
  // a triangle that passes all the tests.
  out.count = 0;
  ClipPolygon poly;
  poly.v[0] = ca;
  poly.v[1] = cb;
  poly.v[2] = cc;
  poly.n = 3;
  // Wholly beyond one side of the view: nothing to clip or draw.
  for (int axis = 0; axis < 2; ++axis) {
    bool allLow = true, allHigh = true;
    for (size_t i = 0; i < 3; ++i) {
      // Compared against w without dividing, so the test also holds for corners behind the eye.
      // Triangles that only stick out over a side are passed on unclipped.
      allLow = allLow && poly.v[i][axis] < -poly.v[i].w;
      allHigh = allHigh && poly.v[i][axis] > poly.v[i].w;
    }
    if (allLow || allHigh)
      return;
  }
  // Corners given on the screen lie between the planes: clipping keeps them as they are.
  const bool given = screen[0] != nullptr;
  if (!given) {
    // Clipping has to precede ToScreen: in a perspective view, dividing by the negative w of a
    // corner behind the eye would mirror it onto the screen.
    poly = ClipBy(poly, [](const glm::vec4& v) { return v.z + v.w; });
    poly = ClipBy(poly, [](const glm::vec4& v) { return v.w - v.z; });
    if (poly.n < 3)
      return;
  }

  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // Written as a negation so that a NaN length is rejected along with the zero length of a
  // degenerate triangle.
  if (!(len > 0.0f))
    return;
  n /= len;
  // Orthographic view rays are parallel, so one direction serves every face. Turning the normal
  // towards the viewer lights both sides alike and makes corner order irrelevant.
  const glm::vec3 toViewer = orthographic_ ? -forward_ : eye_ - a;
  if (glm::dot(n, toViewer) < 0.0f)
    n = -n;
  // Relative to a floor facing up, so the floor and the grid on it show
  // their colours as they are and every other face is darker.
  const glm::vec3 light = LightDirection();
  // The divisor is about 0.919, as light.y is about 0.838. An unlit face gets 0.5 / 0.919, about
  // 0.54, and one facing the light would get 1.09 but for the cap at 1.
  out.shade = std::min(1.0f, (kAmbient + kDiffuse * std::max(0.0f, glm::dot(n, light))) /
                                 (kAmbient + kDiffuse * light.y));

  if (given) {
    out.screen[out.count++] = {*screen[0], *screen[1], *screen[2]};
    return;
  }
  std::array<glm::vec3, 8> s;
  for (size_t i = 0; i < poly.n; ++i)
    s[i] = ToScreen(poly.v[i]);
  // A fan around the first corner, valid because a clipped triangle stays convex: five corners
  // give 0-1-2, 0-2-3 and 0-3-4.
  for (size_t i = 1; i + 1 < poly.n; ++i)
    out.screen[out.count++] = {s[0], s[i], s[i + 1]};
}

glm::vec3 WorldDrawer::ToScreen(const glm::vec4& v) const {
  // Maps -1..1 to the camera's pixel rectangle and depth to 0 (near) to 1 (far): x = 1 with w = 2
  // in a rectangle 800 wide from 0 lands at 600.
  const float iw = 1.0f / v.w;
  return {pixels_.x + (v.x * iw * 0.5f + 0.5f) * pixels_.width,
          pixels_.y + (v.y * iw * 0.5f + 0.5f) * pixels_.height, v.z * iw * 0.5f + 0.5f};
}

}  // namespace Engine
