/*
 * Starts the load of the dynamic templates, then registers object pools and preloads from the
 * client view data. Only the counter of running template loads decides when the step is loaded.
 * Pool minimums are either fixed or counted from how often the view data names a prefab. The
 * resource service is fetched through the weakly held app state at each use, and the pool and
 * preload work is skipped without it.
 */
#include "app/states/SubState_LoadDynamic.h"

#include <map>
#include <string_view>

#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_shop_screen.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "client_visualEffect_data/view_data_visual_effects.pb.h"

#include "app/states/AppState.h"
#include "engine/assets/Resources.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace CoreGame::App {
namespace {

// Passed with each pool registration; only the minimum count differs from pool to pool.
constexpr int32_t cPreferablyCount = 0;
// Customers come and go all day: each visitor look is pooled twice, each
// staff member once, and the character HUD once per pooled character.
constexpr int32_t cVisitorLookPoolCount = 2;
constexpr int32_t cStaffPoolCount = 1;

}  // namespace

SubState_LoadDynamic::SubState_LoadDynamic(AppState& state) : appState(&state) {}

// Null both when the app state is gone and when it has no resource service, so callers need a
// single check.
ILobbyResources* SubState_LoadDynamic::Resources() const {
  AppState* state = appState.Target();
  return state != nullptr ? state->Services().resources : nullptr;
}

void SubState_LoadDynamic::OnLoadStart() {
  ILobbyResources* resources = Resources();
  // Without a resource service a counter standing at 0 takes the place of the real one, so the
  // code below needs no separate path.
  dynamicPrefabsLoadProgress = resources != nullptr
                                   ? resources->StartLoadDynamicPrefabs(WeakCallbacks())
                                   : std::make_shared<ILobbyResources::Counter>(0, nullptr);
  // The listener captures a bare pointer; the member keeps the counter alive for it. A later load
  // may replace the member because StartLoad has by then cleared the old listener.
  ILobbyResources::Counter* counter = dynamicPrefabsLoadProgress.get();
  // This listener is the one place that sets the step loaded, so a counter that starts at 0 has to
  // reach it from within AddListener.
  counter->ChangeEvent().AddListener(WeakCallbacks(), [this, counter](auto* property) {
    // The value counts loads still running: a change from 2 to 1 returns here, a change from 1 to
    // 0 goes on.
    if (property->Value() >= 1)
      return;
    // Unsubscribing first keeps later changes of the counter from reporting the step loaded again.
    WeakCallbacks().ClearListeners(counter->ChangeEvent());
    SetLoaded(true);
  });
  // The step may already be marked loaded here. The app state reads the flag once per frame, so
  // both calls still finish before the next step starts.
  PoolableResourcesLoad();
  PreloadTutorialCutscenes();
}

void SubState_LoadDynamic::OnUnloadStart() {
  if (ILobbyResources* resources = Resources())
    resources->StartUnloadAll();
  // The flag falls at once; nothing here waits for the unloading that was just started.
  SetLoaded(false);
}

void SubState_LoadDynamic::PoolableResourcesLoad() {
  ILobbyResources* resources = Resources();
  const CoreGameImpl::ClientConfigsAccessor* client =
      CoreGameImpl::ClientConfigsAccessor::Instance();
  // Missing view data costs only the pools; the template load and the cutscene preload go on
  // without them.
  if (resources == nullptr || client == nullptr)
    return;
  // An empty path names no template: there is nothing to pool.
  auto add = [resources](const std::string& path, int32_t minCount) {
    if (!path.empty())
      resources->AddToPoolControl(path, minCount, cPreferablyCount);
  };

  // Tokens are not counted by path: two tokens that share a prefab register it twice, each time
  // with a minimum of 1.
  for (const auto& [tokenTypeId, token] : client->TokensData())
    add(token.prefabsdata().prefab_ui(), 1);
  add("Prefabs/UI/Suppliers/UI_SupplierCard", 23);
  add("Prefabs/UI/Suppliers/UI_ExtraSupplierCard", 12);

  if (const auto* bank = client->BankScreenCollection()) {
    // One list collects all four groups, so a prefab is registered once with its total. Named by
    // two packages and one gem item, it gets a minimum of 3. The list keeps the order in which
    // names first appear.
    NameCounts counts;
    const auto name = [](const client_view_data::ViewData_BankItem& item) {
      return item.prefab_name();
    };
    CollectUniqueCount(bank->specialoffersgroup().items(), counts, name);
    CollectUniqueCount(bank->packagesgroup().items(), counts, name);
    CollectUniqueCount(bank->gemsgroup().items(), counts, name);
    CollectUniqueCount(bank->goldgroup().items(), counts, name);
    for (const auto& [prefab, count] : counts)
      add(prefab, count);
  }

  if (const auto* shop = client->ShopScreenCollection()) {
    // These minimums are fixed and do not follow the number of lots in the shop data.
    add(shop->defaultdecorlotprefab(), 60);
    add(shop->specialdecorlotprefab(), 20);
    add(shop->defaultfurniturelotprefab(), 20);
    add(shop->specialfurniturelotprefab(), 10);
    add(shop->defaultingredientslotprefab(), 30);
    add(shop->specialingredientslotprefab(), 10);
  }

  for (std::string_view arrow : {"Prefabs/UI/Widgets/attention_arrow_down_left",
                                 "Prefabs/UI/Widgets/attention_arrow_down_right",
                                 "Prefabs/UI/Widgets/attention_arrow_up_left",
                                 "Prefabs/UI/Widgets/attention_arrow_up_right"})
    add(std::string(arrow), 3);

  // Names from view data are pooled only while they stay inside the content
  // root; the spawner refuses the others with its own error.
  int32_t characters = 0;
  // The running total grows only for paths that pass the check, because it later sizes the HUD
  // pool. Three visitor looks and two staff members give 3 * 2 + 2 * 1 = 8 HUDs. A look named in
  // two groups counts in both.
  auto addCharacter = [&](const std::string& path, int32_t minCount) {
    if (path.empty() || !Engine::Resources::IsSafePath(path))
      return;
    add(path, minCount);
    characters += minCount;
  };
  if (const auto* generated = client->GeneratedCharactersData())
    for (const auto& group : generated->groups())
      for (const std::string& prefab : group.prefabnames())
        addCharacter(prefab, cVisitorLookPoolCount);
  // A type id without a personalized entry is skipped and adds nothing to the HUD count.
  if (const auto* specific = client->SpecificCharactersData())
    for (const std::string& typeId :
         {specific->charactercooktypeid(), specific->characterwaitertypeid()})
      if (const auto* staff = client->PersonalizedCharactersData().TryFind(typeId))
        addCharacter(staff->prefabname(), cStaffPoolCount);
  if (const auto* prefabs = client->PrefabsGlobal())
    if (characters > 0 && Engine::Resources::IsSafePath(prefabs->prefab_character_hud()))
      add(prefabs->prefab_character_hud(), characters);

  // Rewards fly to the HUD all day, one flight per token of a reward list:
  // each flight template is pooled once per token effect that names it (in
  // path order, the view data's table being unordered).
  if (const auto* effects = client->VisualEffectsData()) {
    // Counting goes by path, not by effect id: two tokens with different effects that share one
    // prefab path give that path a minimum of 2. A token whose effect id has no entry is passed
    // over.
    std::map<std::string, int32_t, std::less<>> flights;
    for (const auto& [token, effectId] : effects->tokensvisualeffects()) {
      const auto effect = effects->visualeffects().find(effectId);
      if (effect != effects->visualeffects().end() &&
          Engine::Resources::IsSafePath(effect->second.prefabpath()))
        ++flights[effect->second.prefabpath()];
    }
    for (const auto& [path, count] : flights)
      add(path, count);
  }
}

const std::vector<std::string>& SubState_LoadDynamic::TutorialCutscenePaths() {
  // Built on the first call and shared by later ones, so the returned reference stays valid. The
  // total is 1 utility template, 2 reward scenes, 12 numbered scenes and 35 listed by name, which
  // makes 50.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out{"Prefabs/Cutscenes/Utils/Utils_PrepareToNarrative"};
    std::vector<std::string> names{"tut_c_get_flow_grade_reward_hard",
                                   "tut_c_get_flow_grade_reward_soft"};
    // Gives tut_st_0 to tut_st_11. From 12 on the names carry suffixes and have to be listed one
    // by one.
    for (int i = 0; i <= 11; ++i)
      names.push_back("tut_st_" + std::to_string(i));
    for (const char* name : {"tut_st_11_task",
                             "tut_st_12_0",
                             "tut_st_12_1",
                             "tut_st_12_2a",
                             "tut_st_12_2b",
                             "tut_st_12_2c",
                             "tut_st_13_0",
                             "tut_st_13_1",
                             "tut_st_13_2a",
                             "tut_st_13_2b",
                             "tut_st_13_2c",
                             "tut_st_14_0",
                             "tut_st_14_1",
                             "tut_st_14_2",
                             "tut_st_14_3",
                             "tut_st_15_0",
                             "tut_st_15_1",
                             "tut_st_16_0",
                             "tut_st_16_1",
                             "tut_st_16_2",
                             "tut_st_17_0",
                             "tut_st_17_1",
                             "tut_st_17_2a",
                             "tut_st_17_2b",
                             "tut_st_17_2c",
                             "tut_st_17_2d",
                             "tut_st_add_ad_campaign_start",
                             "tut_st_add_beauty_lvl_affect_on_visitors",
                             "tut_st_add_buy_more_table",
                             "tut_st_add_not_enough_env_place",
                             "tut_st_add_portions_switch_in_hand",
                             "tut_st_add_skip_visitor",
                             "tut_st_add_spices_atomize",
                             "tut_st_add_spices_buy_first_cell",
                             "tut_st_add_stove_extension"})
      names.emplace_back(name);
    // The prefix is added only to the collected names; the utility template lies in another folder
    // and is already in the list with its full path.
    for (const std::string& name : names)
      out.push_back("Prefabs/Cutscenes/Tutorial/" + name);
    return out;
  }();
  return paths;
}

void SubState_LoadDynamic::PreloadTutorialCutscenes() {
  ILobbyResources* resources = Resources();
  if (resources == nullptr)
    return;
  for (const std::string& path : TutorialCutscenePaths())
    resources->Preload(path);
}

}  // namespace CoreGame::App
