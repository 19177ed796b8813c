#pragma once
// SD_StyledEnvObjects: the object types that are style variants of one
// object (one entity shown in several styles), under the entity id they
// share, in the order they were registered.
#include <string>
#include <utility>
#include <vector>

namespace CoreGameImpl {

class SD_EnvObject;

class SD_StyledEnvObjects {
 public:
  explicit SD_StyledEnvObjects(std::string styledObjectTag) : tag(std::move(styledObjectTag)) {}
  SD_StyledEnvObjects(const SD_StyledEnvObjects&) = delete;
  SD_StyledEnvObjects& operator=(const SD_StyledEnvObjects&) = delete;
  SD_StyledEnvObjects(SD_StyledEnvObjects&&) noexcept = default;

  const std::string& StyledObjectTag() const { return tag; }
  const std::vector<const SD_EnvObject*>& StyledEnvObjectsList() const { return variants; }

  void AddStyledObject(const SD_EnvObject& styledObj) { variants.push_back(&styledObj); }

 private:
  std::string tag;
  std::vector<const SD_EnvObject*> variants;
};

}  // namespace CoreGameImpl
