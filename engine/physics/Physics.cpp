#include "engine/physics/Physics.h"

namespace Engine {

namespace {

struct Query {
  const Ray& ray;
  std::span<RaycastHit> results;
  float maxDistance;
  int layerMask;
  bool queryTriggers;
  size_t count = 0;

  void Insert(const RaycastHit& hit) {
    size_t pos = count;
    while (pos > 0 && results[pos - 1].distance > hit.distance)
      --pos;
    if (pos >= results.size())
      return;  // farther than every kept hit
    const size_t last = count < results.size() ? count : results.size() - 1;
    for (size_t i = last; i > pos; --i)
      results[i] = results[i - 1];
    results[pos] = hit;
    if (count < results.size())
      ++count;
  }

  void Walk(const SceneObject& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy())
      return;
    if (((1u << (static_cast<unsigned>(o.Layer()) & 31u)) & static_cast<unsigned>(layerMask)) !=
        0) {
      for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* c = dynamic_cast<const Collider*>(&o.ComponentAt(i));
        if (c == nullptr || !c->IsActiveAndEnabled() || (c->IsTrigger() && !queryTriggers))
          continue;
        RaycastHit hit;
        if (c->Raycast(ray, maxDistance, hit))
          Insert(hit);
      }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
      Walk(o.Child(i));
  }

  void WalkScene(const Scene& s) {
    for (size_t i = 0; i < s.RootCount(); ++i)
      Walk(s.Root(i));
  }
};

}  // namespace

int Physics::RaycastNonAlloc(const SceneManager& scenes,
                             const Ray& ray,
                             std::span<RaycastHit> results,
                             float maxDistance,
                             int layerMask,
                             bool queryTriggers) {
  if (results.empty() || glm::dot(ray.direction, ray.direction) == 0.0f)
    return 0;
  Query q{ray, results, maxDistance, layerMask, queryTriggers};
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    q.WalkScene(scenes.GetSceneAt(i));
  q.WalkScene(scenes.PersistentScene());
  return static_cast<int>(q.count);
}

int Physics::RaycastNonAlloc(const Ray& ray,
                             std::span<RaycastHit> results,
                             float maxDistance,
                             int layerMask,
                             bool queryTriggers) {
  const SceneManager* scenes = SceneManager::Current();
  if (scenes == nullptr)
    return 0;
  return RaycastNonAlloc(*scenes, ray, results, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(const SceneManager& scenes,
                      const Ray& ray,
                      RaycastHit& hit,
                      float maxDistance,
                      int layerMask,
                      bool queryTriggers) {
  return RaycastNonAlloc(scenes, ray, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask,
                         queryTriggers) > 0;
}

}  // namespace Engine
