#pragma once
// BM_CharacterSpawn_NameRandomizer: makes visitor names ("<name> <surname>")
// from the localisation's name groups. A group's names are the texts
// "<group>_NAME_0", "_NAME_1" ... and its surnames "<group>_SURNAME_0" ...,
// each up to the first id the localisation lacks.
//
// - First names are drawn uniformly; surnames are dealt from a list shuffled
//   once per group, so a surname repeats only after all were used.
// - The groups given at construction are read at once; another group is
//   read when first asked for.
// - A group without a name or without a surname is a configuration error
//   naming the group (NullReferenceException).
// - Draws come from the engine's random source. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "model/tasks/IUserNamesRandomizer.h"

class BM_CharacterSpawn_NameRandomizer final
    : public GameModels::Base::Tasks::IUserNamesRandomizer {
 public:
  struct NamesGroupInfo {
    std::string GroupName;
    std::vector<std::string> nameList;     // text ids
    std::vector<std::string> surnameList;  // text ids, shuffled
    std::size_t currentSurnameIdx = 0;
  };

  explicit BM_CharacterSpawn_NameRandomizer(const std::vector<std::string>& nameLocalizationGroups);

  // The name groups of the generated visitors' view data, each once, in
  // order; none without the view data.
  static std::vector<std::string> ViewDataNameGroups();

  std::string GenerateName(const std::string& nameLocalizationGroup);
  std::string GetRandomName(const std::string& nameGroupTypeId) override {
    return GenerateName(nameGroupTypeId);
  }

  const std::vector<NamesGroupInfo>& NameGroupInfos() const { return nameGroupInfos; }

 private:
  NamesGroupInfo& Init(const std::string& nameLocalizationGroup);

  std::vector<NamesGroupInfo> nameGroupInfos;
};
