#pragma once
#include <array>
// Components with editor fields of every kind, for the template and
// instantiation tests, registered once under their class names. Awake
// writes to the journal whether the references were already bound.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "tests/engine/TestSupport.h"

namespace EngineTest {

enum class CardKind : int32_t { Plain = 0, Sale = 7 };

inline Journal* g_templateJournal = nullptr;

inline void Note(const std::string& entry) {
  if (g_templateJournal != nullptr)
    g_templateJournal->push_back(entry);
}

class ButtonStub : public Engine::Component {
 public:
  std::string label;
  void Describe(Engine::FieldVisitor& v) override { v.Field("label", label); }

 protected:
  void Awake() override { Note("Button.Awake " + GetSceneObject().Name()); }
  void OnEnable() override { Note("Button.OnEnable " + GetSceneObject().Name()); }
};

class OtherButton : public Engine::Component {};

class CardView : public Engine::Component {
 public:
  bool flag = false;
  int32_t price = 0;
  int64_t big = 0;
  float ratio = 1.0f;
  double precise = 0.0;
  std::string title;
  glm::vec2 offset{0.0f};
  glm::vec3 point{0.0f};
  glm::vec4 colour{1.0f};
  Engine::RecordList<glm::vec3> corners{glm::vec3(0.0f)};
  std::vector<std::string> tags;
  std::optional<std::vector<std::string>> gameTags;
  std::vector<int32_t> steps;
  CardKind kind = CardKind::Plain;
  Engine::Ref<Engine::SceneObject> content;
  Engine::Ref<ButtonStub> buy;
  Engine::Ref<Engine::Transform> anchor;
  Engine::RefList<ButtonStub> extra;
  Engine::AssetRef icon;
  Engine::TemplateRef item;
  int hiddenState = 0;  // not an editor field: copies start at 0

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("price", price);
    v.Field("big", big);
    v.Field("ratio", ratio);
    v.Field("precise", precise);
    v.Field("title", title);
    v.Field("offset", offset);
    v.Field("point", point);
    v.Field("colour", colour);
    v.Field("corners", corners);
    v.Field("tags", tags);
    v.Field("gameTags", gameTags);
    v.Field("steps", steps);
    v.Field("kind", kind);
    v.Field("content", content);
    v.Field("buy", buy, Engine::FieldFlag::Required);
    v.Field("anchor", anchor);
    v.Field("extra", extra);
    v.Field("icon", icon);
    v.Field("item", item);
  }

 protected:
  void Awake() override {
    Note("Card.Awake buy=" + std::string(buy ? buy->GetSceneObject().Name() : "none"));
  }
  void OnEnable() override { Note("Card.OnEnable " + GetSceneObject().Name()); }
};

// Unsigned counts and an enumeration written by name.
inline constexpr std::array<Engine::EnumName, 2> kCardKindNames{{{"Plain", 0}, {"Sale", 7}}};
class TallyView : public Engine::Component {
 public:
  uint32_t count = 0;
  uint64_t total = 0;
  CardKind kind = CardKind::Plain;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("total", total);
    v.Field("kind", kind, kCardKindNames);
  }
};

// Plain records in a list, with a reference and a nested list each.
struct ShelfTag {
  std::string text;
  void Describe(Engine::FieldVisitor& v) { v.Field("text", text); }
};
struct ShelfSlot {
  int32_t size = 1;
  Engine::Ref<ButtonStub> button;
  Engine::RecordList<ShelfTag> tags;
  void Describe(Engine::FieldVisitor& v) {
    v.Field("size", size);
    v.Field("button", button, Engine::FieldFlag::Required);
    v.Field("tags", tags);
  }
};
class ShelfView : public Engine::Component {
 public:
  std::string title;
  Engine::RecordList<ShelfSlot> slots;
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("title", title);
    v.Field("slots", slots);
  }
};

// Not registered: can't be copied or dumped.
class LooseComponent : public Engine::Component {};

inline void RegisterTemplateFixtures() {
  Engine::ComponentRegistry::Register<ButtonStub>("ButtonStub");
  Engine::ComponentRegistry::Register<OtherButton>("OtherButton");
  Engine::ComponentRegistry::Register<CardView>("CardView");
  Engine::ComponentRegistry::Register<TallyView>("TallyView");
  Engine::ComponentRegistry::Register<ShelfView>("ShelfView");
}

// A content root in a temporary folder, removed afterwards.
class ContentFolder {
 public:
  explicit ContentFolder(const std::string& name)
      // Unique per process: CTest runs the cases in parallel, and other build
      // trees may run the same cases at the same time.
      : root_(std::filesystem::temp_directory_path() /
              ("engine_content_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace EngineTest
