// Template text from outside: parsing either gives a template or throws a
// TemplateError, never anything else (a JSON range error included). One component type with a field
// of each template kind, records and bare values among them, is registered.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

namespace {

struct Slot {
  int32_t size = 0;
  Engine::Ref<Engine::SceneObject> target;
  Engine::RecordList<float> weights;
  void Describe(Engine::FieldVisitor& v) {
    v.Field("size", size);
    v.Field("target", target);
    v.Field("weights", weights);
  }
};

class FuzzView : public Engine::Component {
 public:
  bool flag = false;
  int64_t count = 0;
  uint32_t mask = 0;
  double weight = 0.0;
  std::string title;
  glm::vec3 offset{0.0f};
  std::vector<std::string> tags;
  Engine::RecordList<Slot> slots;
  Engine::RecordList<glm::vec2> points;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("mask", mask);
    v.Field("weight", weight);
    v.Field("title", title);
    v.Field("offset", offset);
    v.Field("tags", tags);
    v.Field("slots", slots);
    v.Field("points", points);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    Engine::ComponentRegistry::Register<FuzzView>("FuzzView");
    return true;
  }();
  (void)registered;
  const std::string_view text = FuzzSupport::Text(data, size);
  try {
    Engine::Template::Parse("Fuzz/Card", text);
  } catch (const Engine::TemplateError&) {
  } catch (const std::exception&) {
    Check(false, "only a TemplateError leaves Template::Parse");
  }
  return 0;
}
