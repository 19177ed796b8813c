#pragma once
// TemplateRef: an editor field that holds another template (Template.h),
// given in template data by its resource path and loaded with the template
// that names it. Copies share the template. Empty means none.
#include <memory>
#include <utility>

namespace Engine {

class Template;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<Template> target) : target_(std::move(target)) {}

  Template* Get() const { return target_.get(); }
  const std::shared_ptr<Template>& Shared() const { return target_; }
  explicit operator bool() const { return target_ != nullptr; }
  void Set(std::shared_ptr<Template> target) { target_ = std::move(target); }

 private:
  std::shared_ptr<Template> target_;
};

}  // namespace Engine
