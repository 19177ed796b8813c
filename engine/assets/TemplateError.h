#pragma once
// TemplateError: a template or scene file that can't be used. The message
// names the template (or scene) and, for a field, the node, the component
// type and the field:
//   Template 'Prefabs/UI/Card', node 'Card/Content', component 'ShopCard',
//   field 'buyButton': required reference is missing
// Kind tells a missing resource from a refused path and from bad data, so a
// caller can answer "not found" in its own words.
#include <stdexcept>
#include <string>

namespace Engine {

class TemplateError : public std::runtime_error {
 public:
  enum class Kind {
    NotFound,  // no resource at the path
    Refused,   // the path would leave the content root
    Invalid,   // the data is broken (JSON, types, fields, references)
  };

  TemplateError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace Engine
