#pragma once
// VisitorTemplatePicker: which visitor group and character template a new
// visitor takes, over the groups of "view_data_characters".
//
// - Pick: draws a group at random; when it has no free template, the
//   following groups are tried in order, wrapping after the last, and the
//   first with a free template is taken; a random free template of it is
//   marked used. When no group has a free template, a random group that
//   holds templates and a random template of it are taken (marked nothing).
//   A group without templates is never chosen; no templates at all is an
//   InvalidOperationException.
// - Release: the visitor despawned; the first used position of its group
//   that holds its template name is free again (a name listed twice frees
//   the copy that was in use). Unknown names and groups change nothing.
// Draws come from the injected random source only. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_characters.pb.h"

#include "engine/platform/Random.h"

namespace ViewRules {

class VisitorTemplatePicker {
 public:
  struct Choice {
    std::size_t GroupIndex = 0;
    std::size_t TemplateIndex = 0;
    const client_view_data::ViewData_CharactersGeneratedGroup* Group = nullptr;
    const std::string* PrefabName = nullptr;
  };

  explicit VisitorTemplatePicker(client_view_data::ViewData_GeneratedCharacters groups);

  Choice Pick(Engine::IRandom& random);
  void Release(std::size_t groupIndex, std::string_view prefabName);

  std::size_t FreeCount(std::size_t groupIndex) const;
  const client_view_data::ViewData_GeneratedCharacters& Groups() const { return groups_; }

 private:
  Choice MakeChoice(std::size_t group, std::size_t templ) const;

  client_view_data::ViewData_GeneratedCharacters groups_;
  // Per group, whether each template position is in use.
  std::vector<std::vector<bool>> used_;
};

}  // namespace ViewRules
