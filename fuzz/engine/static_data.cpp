// Static data from outside text: the reader either fills the map or throws a
// StaticDataError, never anything else. A syntax error points inside the
// text (a line that exists, a position at most one past its end), and every
// object it builds is of a class the registry holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/StaticDataReader.h"
#include "engine/scene/FieldVisitor.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

namespace {

enum class Mode : int32_t { Slow = 0, Fast = 1 };
constexpr std::array<Engine::EnumName, 2> kModeNames{{{"Slow", 0}, {"Fast", 1}}};

struct Leaf : Engine::StaticDataObject {
  std::string text;
  Engine::TextFloatMap weights;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Text", text);
    v.Field("Weights", weights);
  }
};

struct Node : Engine::StaticDataObject {
  float duration = 0.0f;
  bool flag = true;
  uint32_t count = 0;
  int64_t delta = 0;
  Mode mode = Mode::Slow;
  Engine::DataPtr<Leaf> leaf;
  Engine::DataPtr<Node> next;
  Engine::DataList<Leaf> leaves;
  Engine::DataMap<Node> children;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Duration", duration);
    v.Field("Flag", flag);
    v.Field("Count", count);
    v.Field("Delta", delta);
    v.Field("Mode", mode, kModeNames);
    v.Field("Leaf", leaf);
    v.Field("Next", next);
    v.Field("Leaves", leaves);
    v.Field("Children", children);
  }
};

struct Branch : Node {
  double weight = 0.0;
  void Describe(Engine::FieldVisitor& v) override {
    Node::Describe(v);
    v.Field("Weight", weight);
  }
};

const Engine::StaticDataRegistry& Registry() {
  static const Engine::StaticDataRegistry registry = [] {
    Engine::StaticDataRegistry r("Fuzz");
    r.Register<Node>("F.Node");
    r.Register<Branch>("F.Branch");
    r.Register<Leaf>("F.Leaf");
    return r;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = FuzzSupport::Text(data, size);
  try {
    const auto map = Engine::StaticDataReader(Registry()).ReadMap<Node>(text);
    for (const auto& [id, node] : map.RawEntries())
      Check(dynamic_cast<const Node*>(node.get()) != nullptr, "a root entry is a Node");
  } catch (const Engine::StaticDataError& e) {
    if (e.GetKind() == Engine::StaticDataError::Kind::Syntax) {
      size_t lines = 1;
      for (char c : text)
        lines += c == '\n' ? 1u : 0u;
      Check(e.Line() >= 1 && e.Line() <= lines, "the error's line is in the text");
      Check(e.Position() >= 1 && e.Position() <= text.size() + 1, "the position is in the text");
    }
  }
  return 0;
}
