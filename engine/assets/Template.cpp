/*
 * Turns JSON into a tree of scene objects held by a private dormant manager, and passes copying,
 * checking and dumping on to other units. Both Parse overloads reduce their input to a
 * JsonDocument, make the object and fill its root through BuildRoot; Create makes a bare root
 * instead. The root pointer is null until one of these factories has set it, and the tree belongs
 * to the manager.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

// "Prefabs/Card" gives "Card", a path without a slash comes back whole, and "Prefabs/" gives an
// empty name.
std::string LastSegment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Label(const std::string& path) {
  return "Template '" + path + "'";
}

// The template's tree under `scene`, its references bound and checked.
SceneObject& BuildRoot(const std::string& path,
                       Scene& scene,
                       const JsonValue& data,
                       const Template::Loader& loader) {
  const std::string label = Label(path);
  TemplateBuilder builder(label, loader);
  SceneObject& root = builder.BuildNode(data, scene, nullptr, LastSegment(path));
  // Binding needs the finished tree, and validation needs the binding: a required reference is
  // still null before it.
  builder.BindReferences(root);
  TemplateBuilder::Validate(root, label);
  return root;
}

}  // namespace

Template::Template(PassKey, std::string path)
    : Object(std::move(path)), host_(std::make_unique<SceneManager>(/*dormant=*/true)) {}

Template::~Template() {
  MarkDestroyed();
}

std::shared_ptr<Template> Template::Create(std::string path, TransformKind rootKind) {
  auto made = std::make_shared<Template>(PassKey{}, std::move(path));
  // `path` has been moved from by now, so the name is read back through Path().
  made->root_ = &made->host_->ActiveScene().CreateObject(LastSegment(made->Path()), rootKind);
  return made;
}

std::shared_ptr<Template> Template::Parse(std::string path,
                                          const nlohmann::json& data,
                                          const Loader& loader) {
  const JsonDocument document = JsonDocument::FromJson(data);
  auto made = std::make_shared<Template>(PassKey{}, std::move(path));
  made->root_ = &BuildRoot(made->Path(), made->host_->ActiveScene(), document.Root(), loader);
  return made;
}

std::shared_ptr<Template> Template::Parse(std::string path,
                                          std::string_view text,
                                          const Loader& loader) {
  // The label is taken here, before the next line moves `path` away.
  const JsonDocument document = TemplateBuilder::ParseText(text, Label(path));
  auto made = std::make_shared<Template>(PassKey{}, std::move(path));
  made->root_ = &BuildRoot(made->Path(), made->host_->ActiveScene(), document.Root(), loader);
  return made;
}

void Template::Validate() const {
  TemplateBuilder::Validate(*root_, Label(Path()));
}

nlohmann::json Template::Dump() const {
  return Dump(*root_);
}

nlohmann::json Template::Dump(const SceneObject& root) {
  return TemplateBuilder::Dump(root);
}

SceneObject& Template::Instantiate(SceneObject* parent) const {
  // The qualifier reaches the free function; the bare name would find this member.
  return Engine::Instantiate(*root_, parent);
}

}  // namespace Engine
