#pragma once
// Template: an object template (a prefab): a tree of scene objects with
// components and field values that is copied into scenes.
//
// The tree lives under a dormant manager of its own, so nothing in it ever
// wakes: no hook of a template's component runs, and it takes no part in
// frames or scene queries. Root() is that tree, readable like any scene
// object (children, components, fields). Instantiate(parent) makes a live
// copy (Instantiate.h); the core's InstantiateWithInitialize adds the
// three-pass initialisation.
//
// Sources:
// - Create(path): an empty template to build in code under Root(); Validate()
//   then checks its required fields.
// - Parse(path, data, loader): template data (below); `path` names it in
//   errors; `loader` loads nested templates by path (none given: nesting is
//   an error). Resources::LoadTemplate reads templates from the content root.
// Every error is a TemplateError naming the template and, for a field, the
// node, the component type and the field.
//
// Data: one JSON node, the root:
//   { "name": "Card",                    (default: the path's last segment;
//                                         required below the root)
//     "active": true, "layer": 0,
//     "position": [x, y, z], "rotation": [x, y, z] (degrees) or [x, y, z, w],
//     "scale": [x, y, z],                (plain nodes)
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//               "anchoredPosition": [x, y] or [x, y, z], "sizeDelta": [x, y] },
//                                        (makes a UI node; rotation and scale
//                                         still apply)
//     "components": [ { "type": "ShopCard", "enabled": true,
//                       "fields": { "title": "Sale", "buy": "#Content/Buy:Button",
//                                   "icon": "Sprites/Coin", "item": "Prefabs/Item" } } ],
//     "children": [ ...nodes... ],
//     "template": "Prefabs/Other" }      (this node is a copy of that template's
//                                         root; the keys beside it override or add)
// Component types resolve through the ComponentRegistry only. Field values
// are read by the kinds the class's Describe lists (FieldVisitor.h): a
// reference is "#path[:TypeName]" or null, an asset and a template are
// resource paths. Unknown keys and fields, values of the wrong kind, a
// reference that finds nothing, an asset path that leaves the content root,
// a nested template that can't be loaded and an empty required field are
// all errors. Dump() gives the tree back in this form.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class SceneManager;

class Template final : public Object {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  using Loader = std::function<std::shared_ptr<Template>(std::string_view path)>;

  Template(PassKey, std::string path);
  ~Template() override;

  static std::shared_ptr<Template> Create(std::string path,
                                          TransformKind rootKind = TransformKind::Plain);
  static std::shared_ptr<Template> Parse(std::string path,
                                         const nlohmann::json& data,
                                         const Loader& loader = {});
  // Text form; broken JSON is a TemplateError (Invalid).
  static std::shared_ptr<Template> Parse(std::string path,
                                         std::string_view text,
                                         const Loader& loader = {});

  // The resource path (or the name given to Create).
  const std::string& Path() const { return Name(); }
  SceneObject& Root() const { return *root_; }

  void Validate() const;
  nlohmann::json Dump() const;
  // The data form of any tree (a template's or a live one). References that
  // point outside it, and components of unregistered types, are errors.
  static nlohmann::json Dump(const SceneObject& root);

  SceneObject& Instantiate(SceneObject* parent = nullptr) const;

  // Keeps the templates this one nests alive as long as it lives, so a
  // loader that caches while anyone holds a template parses each once.
  void HoldNested(std::vector<std::shared_ptr<Template>> nested) { nested_ = std::move(nested); }

 private:
  std::unique_ptr<SceneManager> host_;
  std::vector<std::shared_ptr<Template>> nested_;
  SceneObject* root_ = nullptr;
};

}  // namespace Engine
