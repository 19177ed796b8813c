/*
 * Turns each localisation group into one record of text ids and makes names from those records on
 * request. Init is the one place that builds a record; the constructor calls it for the groups
 * known up front, and GenerateName calls it when its search finds no record. The records hold ids,
 * not texts, so the wording is looked up again each time a name is made.
 */
#include "simulation/level/BM_CharacterSpawn_NameRandomizer.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/helpers/ShfuffleExtension.h"
#include "engine/platform/Random.h"
#include "schemas/view_rules/CharacterViewRules.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

using Kelvra::Game::LocalizationManager;

// Init does not look for an existing record, so the list should name each group once, as
// ViewDataNameGroups does; GenerateName's search would stop at the first of two equal records.
BM_CharacterSpawn_NameRandomizer::BM_CharacterSpawn_NameRandomizer(
    const std::vector<std::string>& nameLocalizationGroups) {
  for (const std::string& group : nameLocalizationGroups)
    Init(group);
}

std::vector<std::string> BM_CharacterSpawn_NameRandomizer::ViewDataNameGroups() {
  std::vector<std::string> groups;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* generated = accessor != nullptr ? accessor->GeneratedCharactersData() : nullptr;
  if (generated == nullptr)
    return groups;
  for (const auto& group : generated->groups())
    if (std::find(groups.begin(), groups.end(), group.nametypeid()) == groups.end())
      groups.push_back(group.nametypeid());
  return groups;
}

BM_CharacterSpawn_NameRandomizer::NamesGroupInfo& BM_CharacterSpawn_NameRandomizer::Init(
    const std::string& group) {
  NamesGroupInfo info;
  info.GroupName = group;
  const ViewRules::NameGroupSize size = ViewRules::CountNameGroup(
      group, [](const std::string& id) { return LocalizationManager::IsHaveText(id); });
  for (uint32_t i = 0; i < size.FirstNames; ++i)
    info.nameList.push_back(ViewRules::VisitorFirstNameTextId(group, i));
  for (uint32_t i = 0; i < size.Surnames; ++i)
    info.surnameList.push_back(ViewRules::VisitorSurnameTextId(group, i));
  // Without either the group can name nobody: say which group at once.
  if (info.nameList.empty())
    throw CoreGame::NullReferenceException("The name group '" + group + "' has no name (" +
                                           ViewRules::VisitorFirstNameTextId(group, 0) + ").");
  if (info.surnameList.empty())
    throw CoreGame::NullReferenceException("The name group '" + group + "' has no surname (" +
                                           ViewRules::VisitorSurnameTextId(group, 0) + ").");
  // First names need no shuffle because GenerateName picks them by random index. Both checks come
  // before the record is stored, so a group that throws leaves nameGroupInfos as it was.
  CoreGame::ShfuffleExtension::Shuffle(info.surnameList);
  nameGroupInfos.push_back(std::move(info));
  // The reference holds only until the next Init, since a later push_back can move the records.
  return nameGroupInfos.back();
}

std::string BM_CharacterSpawn_NameRandomizer::GenerateName(const std::string& group) {
  auto found = std::find_if(nameGroupInfos.begin(), nameGroupInfos.end(),
                            [&](const NamesGroupInfo& info) { return info.GroupName == group; });
  NamesGroupInfo& info = found != nameGroupInfos.end() ? *found : Init(group);
  const auto name = static_cast<std::size_t>(
      Engine::Random::Range(0, static_cast<int32_t>(info.nameList.size())));
  const std::string& surname = info.surnameList[info.currentSurnameIdx];
  // With three surnames the index runs 0, 1, 2, 0. The reference taken above still points at the
  // surname chosen for this call.
  info.currentSurnameIdx = (info.currentSurnameIdx + 1) % info.surnameList.size();
  return ViewRules::ComposeVisitorName(LocalizationManager::GetText(info.nameList[name]),
                                       LocalizationManager::GetText(surname));
}
