#pragma once
// BM_CharacterSpawn_UserGroupRandomizer: which visitor group and character
// template a generated visitor takes, over the groups of
// "view_data_characters".
//
// - GenerateData: draws a group at random; when it has no free template, the
//   following groups are tried in order, wrapping after the last, and the
//   first with a free template is taken; a random free template of it is
//   marked used. When no group has a free template, a random group that
//   holds templates and a random template of it are taken (marked nothing).
//   A group without templates is never chosen; no templates at all is an
//   InvalidOperationException.
// - ReleaseData: the visitor despawned; the first used position of its group
//   that holds its template name is free again (a name listed twice frees
//   the copy that was in use). Unknown names and groups change nothing.
// Draws come from the injected random source only (Engine::Random::Source()
// unless a source is passed). Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_characters.pb.h"

#include "engine/platform/Random.h"

class BM_CharacterSpawn_UserGroupRandomizer {
 public:
  struct Choice {
    std::size_t GroupIndex = 0;
    std::size_t TemplateIndex = 0;
    const client_view_data::ViewData_CharactersGeneratedGroup* Group = nullptr;
    const std::string* PrefabName = nullptr;
  };

  explicit BM_CharacterSpawn_UserGroupRandomizer(
      client_view_data::ViewData_GeneratedCharacters groups);

  Choice GenerateData() { return GenerateData(Engine::Random::Source()); }
  Choice GenerateData(Engine::IRandom& random);
  void ReleaseData(std::size_t groupIndex, std::string_view templateName);

  std::size_t FreeCount(std::size_t groupIndex) const;
  const client_view_data::ViewData_GeneratedCharacters& Groups() const { return groups_; }

 private:
  Choice MakeChoice(std::size_t group, std::size_t templ) const;

  client_view_data::ViewData_GeneratedCharacters groups_;
  // Per group, whether each template position is in use.
  std::vector<std::vector<bool>> used_;
};
