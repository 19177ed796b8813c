#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"

namespace Engine {

Scene::Scene(PassKey, SceneManager& manager, std::string name, bool persistent)
    : manager_(&manager), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() {
  // The manager releases roots with their hooks before a scene goes; this
  // only frees what is left.
  while (!roots_.empty())
    roots_.pop_back();
}

bool Scene::IsDormant() const {
  return manager_->IsDormant();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_)
    if (root->IsAlive() && root->Name() == name)
      return root.get();
  return nullptr;
}

SceneObject& Scene::CreateObject(std::string name, TransformKind kind) {
  roots_.push_back(
      std::make_unique<SceneObject>(SceneObject::PassKey{}, *this, nullptr, std::move(name), kind));
  return *roots_.back();
}

}  // namespace Engine
