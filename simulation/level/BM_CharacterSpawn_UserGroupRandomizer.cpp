/*
 * Deals out character templates by keeping a table of flags beside its own copy of the groups:
 * used_[g][i] belongs to prefab name i of group g. GenerateData sets a flag, ReleaseData clears it
 * and FreeCount counts the clear ones. A Choice points into the stored groups, so it must not
 * outlive this object.
 */
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"

#include <algorithm>

#include "core/Exceptions.h"

namespace {

int32_t RandomBelow(Engine::IRandom& random, std::size_t bound) {
  return random.Range(0, static_cast<int32_t>(bound));
}

}  // namespace

BM_CharacterSpawn_UserGroupRandomizer::BM_CharacterSpawn_UserGroupRandomizer(
    client_view_data::ViewData_GeneratedCharacters groups)
    : groups_(std::move(groups)) {
  used_.reserve(size_t(groups_.groups_size()));
  for (const auto& group : groups_.groups())
    used_.emplace_back(size_t(group.prefabnames_size()), false);
}

std::size_t BM_CharacterSpawn_UserGroupRandomizer::FreeCount(std::size_t groupIndex) const {
  if (groupIndex >= used_.size())
    throw CoreGame::ArgumentOutOfRangeException("groupIndex");
  return size_t(std::count(used_[groupIndex].begin(), used_[groupIndex].end(), false));
}

BM_CharacterSpawn_UserGroupRandomizer::Choice BM_CharacterSpawn_UserGroupRandomizer::MakeChoice(
    std::size_t group,
    std::size_t templ) const {
  const auto& g = groups_.groups(static_cast<int>(group));
  return Choice{group, templ, &g, &g.prefabnames(static_cast<int>(templ))};
}

BM_CharacterSpawn_UserGroupRandomizer::Choice BM_CharacterSpawn_UserGroupRandomizer::GenerateData(
    Engine::IRandom& random) {
  const std::size_t count = used_.size();
  if (count != 0) {
    const auto start = size_t(RandomBelow(random, count));
    for (std::size_t step = 0; step < count; ++step) {
      // With three groups and a start of 2, the groups are tried in the order 2, 0, 1.
      const std::size_t group = (start + step) % count;
      const std::size_t free = FreeCount(group);
      if (free == 0)
        continue;
      auto nth = size_t(RandomBelow(random, free));
      auto& flags = used_[group];
      for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i])
          continue;
        // nth counts free positions only. With flags used, free, free and nth 1, position 1 lowers
        // nth to 0 and position 2 is taken.
        if (nth-- == 0) {
          flags[i] = true;
          return MakeChoice(group, i);
        }
      }
    }
  }
  // Every template is in use: share one, from a group that has any.
  std::vector<std::size_t> withTemplates;
  // Having no groups at all also leads here and ends in the exception below, because the list
  // stays empty.
  for (std::size_t group = 0; group < count; ++group) {
    if (!used_[group].empty())
      withTemplates.push_back(group);
  }
  if (withTemplates.empty()) {
    throw CoreGame::InvalidOperationException("No visitor group holds a character template.");
  }
  const std::size_t group = withTemplates[size_t(RandomBelow(random, withTemplates.size()))];
  return MakeChoice(group, size_t(RandomBelow(random, used_[group].size())));
}

void BM_CharacterSpawn_UserGroupRandomizer::ReleaseData(std::size_t groupIndex,
                                                        std::string_view templateName) {
  if (groupIndex >= used_.size())
    return;
  const auto& names = groups_.groups(static_cast<int>(groupIndex)).prefabnames();
  auto& flags = used_[groupIndex];
  for (int i = 0; i < names.size(); ++i) {
    // The flag is tested as well as the name, so that with a repeated name a copy already free
    // does not absorb the release.
    if (flags[size_t(i)] && names[i] == templateName) {
      flags[size_t(i)] = false;
      return;
    }
  }
}
