/*
 * Turns an animation name into a ready data object: the name becomes a resource path, the path a
 * JSON text, and the text an object of the family its "$type" names. ReadAnimData lets the
 * reader's errors out, while LoadAnimData runs it under a guard and answers null instead. No
 * result is kept between calls, so loading one name twice reads the text twice and gives two
 * separate objects.
 */
#include "view/world/toolkit/VA_AnimStorage.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/StaticDataReader.h"
#include "engine/platform/ErrorReporter.h"
#include "view/world/toolkit/VA_UiTweenAnimData.h"

namespace CoreGame {

namespace {

// The closed list of asset families a "$type" may name, by their bare names.
const Engine::StaticDataRegistry& Families() {
  static const Engine::StaticDataRegistry registry = [] {
    Engine::StaticDataRegistry r("");
    r.Register<VA_UiTweenInOutAnimData>("VA_UiTweenInOutAnimData");
    r.Register<VA_UiTweenLoopAnimData>("VA_UiTweenLoopAnimData");
    r.Register<VA_UiTweenPunchAnimData>("VA_UiTweenPunchAnimData");
    return r;
  }();
  return registry;
}

// Any family; an asset must name its own.
class FamilySlot final : public Engine::DataSlot {
 public:
  bool Accepts(const Engine::StaticDataObject& object) const override {
    return dynamic_cast<const VA_AnimData*>(&object) != nullptr;
  }
  std::unique_ptr<Engine::StaticDataObject> MakeDeclared() const override { return nullptr; }
};

}  // namespace

std::shared_ptr<VA_AnimData> VA_AnimStorage::ReadAnimData(std::string_view jsonText) {
  static const FamilySlot slot;
  // The static cast relies on the slot, whose Accepts passes only objects derived from
  // VA_AnimData.
  std::shared_ptr<VA_AnimData> data(static_cast<VA_AnimData*>(
      Engine::StaticDataReader(Families()).ReadObject(jsonText, slot).release()));
  data->NotifyCreated();
  return data;
}

std::shared_ptr<VA_AnimData> VA_AnimStorage::LoadAnimData(const std::string& animName) {
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    return nullptr;
  const std::string path = std::string(cAnimDataRootFolder) + animName;
  const std::optional<std::string> text = resources->LoadText(path);
  if (!text)
    return nullptr;
  std::shared_ptr<VA_AnimData> data;
  // data is assigned only once ReadAnimData returns, so a throw leaves it null.
  Engine::ErrorReporter::Guard(path, [&] { data = ReadAnimData(*text); });
  return data;
}

}  // namespace CoreGame
