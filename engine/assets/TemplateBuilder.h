#pragma once
// TemplateBuilder: turns template data (Template.h describes the form) into
// scene objects. Engine side: Template::Parse builds a template's dormant
// tree with it, and the SceneManager builds the roots of scene files.
//
// BuildNode makes one node tree under `parent` (a root of `scene` when null)
// with every component attached without hooks (the caller wakes the tree,
// or not); references are collected and bound by BindReferences once every
// tree they may point into exists. A template addresses "#a/b" from its
// root; a scene from the scene, whose first segment names a root. Validate
// checks the required fields of a whole tree. Every error is a
// TemplateError opening with `label` ("Template 'Prefabs/X'",
// "Scene 'Lobby'"). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/JsonText.h"
#include "engine/assets/Template.h"

namespace Engine {

class RefField;
class Scene;

class TemplateBuilder {
 public:
  TemplateBuilder(std::string label, const Template::Loader& loader);

  SceneObject& BuildNode(const JsonValue& node,
                         Scene& scene,
                         SceneObject* parent,
                         std::string_view defaultName);
  void BindReferences(SceneObject& root);
  void BindReferences(Scene& scene);

  static void Validate(const SceneObject& root, const std::string& label);
  // The JSON of a template or scene file; any JSON error (syntax, a number
  // out of range) is a TemplateError (Invalid) naming the byte, never the text.
  static JsonDocument ParseText(std::string_view text, const std::string& label);
  static nlohmann::json Dump(const SceneObject& root);

  // Engine side, for the field reader.
  // `path` lies in the data BuildNode read, which outlives BindReferences.
  struct PendingRef {
    RefField* field;
    std::string_view path;  // after the '#'
    std::string where;      // the field's place, for messages
  };
  const std::string& Label() const { return label_; }
  const Template::Loader& Loader() const { return loader_; }
  void AddPendingRef(PendingRef ref) { pending_.push_back(std::move(ref)); }

 private:
  SceneObject& BuildInto(const JsonValue& node,
                         Scene& scene,
                         SceneObject* parent,
                         std::string_view defaultName,
                         std::string& path);
  void Bind(SceneObject* root, Scene* scene);

  std::string label_;
  const Template::Loader& loader_;
  std::vector<PendingRef> pending_;
};

}  // namespace Engine
