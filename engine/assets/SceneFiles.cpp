/*
 * Finds, loads and queues scenes whose content is a JSON resource under the scenes folder.
 * Immediate and queued file loads both end in BuildSceneFromFile, which builds and validates the
 * whole scene before it unloads any other, and wakes the objects last. A TemplateError thrown on
 * the way is caught by the caller, which reports it and gives back null or a failed operation.
 */
#include "engine/scene/SceneManager.h"

// Scene files are templates: reading them belongs with the template builder,
// so the scene folder itself knows nothing of assets.
#include <stdexcept>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateError.h"
#include "engine/platform/ErrorReporter.h"

namespace Engine {

namespace {

void ReportSceneError(std::string_view where, const std::string& message) {
  ErrorReporter::Report(where, std::make_exception_ptr(std::runtime_error(message)));
}

std::string NotFound(std::string_view name) {
  return "Scene '" + std::string(name) + "' is not found";
}

}  // namespace

// Gives a path only when a resource is there at the time of the call. A manager without content,
// an empty name and a refused path all count as no such scene.
std::optional<std::string> SceneManager::SceneFilePath(std::string_view name) const {
  if (content_ == nullptr || name.empty())
    return std::nullopt;
  std::string path = std::string(kScenesFolder) + std::string(name);
  if (!Resources::IsSafePath(path) || !content_->Resolve(path))
    return std::nullopt;
  return path;
}

bool SceneManager::HasScene(std::string_view name) const {
  return builders_.find(name) != builders_.end() || SceneFilePath(name).has_value();
}

Scene& SceneManager::BuildSceneFromFile(const std::string& name, LoadSceneMode mode) {
  const std::string label = "Scene '" + name + "'";
  const std::optional<std::string> path = SceneFilePath(name);
  const std::optional<std::string> text = path ? content_->LoadText(*path) : std::nullopt;
  // Covers both a name without a path and a file that could not be read. Nothing has been created
  // yet, so there is nothing to undo.
  if (!text)
    throw TemplateError(TemplateError::Kind::NotFound, NotFound(name));
  const JsonDocument document = TemplateBuilder::ParseText(*text, label);
  const JsonValue& data = document.Root();
  const JsonValue* roots = data.Find("roots");
  if (roots == nullptr || !roots->is_array() || data.size() != 1)
    throw TemplateError(TemplateError::Kind::Invalid,
                        label + ": a scene file is an object with one key, \"roots\", an array");

  Scene& scene = CreateScene(name);
  Resources* content = content_;
  const Template::Loader loader = [content](std::string_view nested) {
    return content->LoadTemplate(nested);
  };
  try {
    TemplateBuilder builder(label, loader);
    for (const JsonValue& root : *roots)
      builder.BuildNode(root, scene, nullptr, {});
    // Runs after the loop so that every root and its children exist when references are bound.
    builder.BindReferences(scene);
    for (size_t i = 0; i < scene.RootCount(); ++i)
      TemplateBuilder::Validate(scene.Root(i), label);
  } catch (...) {
    // Nothing in it woke, so it goes without hooks.
    UnloadScene(scene);
    throw;
  }
  if (mode == LoadSceneMode::Single) {
    // The new scene must survive wherever it stands in the list, so the second entry goes when the
    // new one is in front. With [A, B, new], A goes, then B, and the loop stops at one.
    while (scenes_.size() > 1)
      UnloadScene(scenes_.front().get() == &scene ? *scenes_[1] : *scenes_.front());
    active_ = &scene;
  } else if (active_ == nullptr) {
    active_ = &scene;
  }
  // Waking waits until the old scenes are gone and the active scene is settled, so Awake code runs
  // against the final state.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    scene.Root(i).AwakeDeferred();
  return scene;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  // A registered builder wins over a scene file of the same name.
  if (builders_.find(name) != builders_.end())
    return &BuildScene(std::string(name), mode);
  if (!SceneFilePath(name)) {
    ReportSceneError("LoadScene", NotFound(name));
    return nullptr;
  }
  try {
    return &BuildSceneFromFile(std::string(name), mode);
  } catch (const TemplateError& e) {
    ReportSceneError("LoadScene", e.what());
    return nullptr;
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  // An unknown name fails here with null. A file that exists but is broken is only found out when
  // the queued load is completed.
  if (builders_.find(name) == builders_.end() && !SceneFilePath(name)) {
    ReportSceneError("LoadSceneAsync", NotFound(name));
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back(PendingLoad{std::string(name), mode, operation, frameIndex_});
  return operation;
}

void SceneManager::CompleteFileLoad(PendingLoad& load) {
  try {
    BuildSceneFromFile(load.name, load.mode);
  } catch (const TemplateError& e) {
    ReportSceneError("LoadSceneAsync", e.what());
    // Fail and Complete exclude each other, hence the return: an operation ends in just one of
    // them.
    load.operation->Fail(e.what());
    return;
  }
  load.operation->Complete();
}

}  // namespace Engine
