/*
 * Turns changes in the model and the UI into analytics calls. InitialPrepare only subscribes to
 * the end of loading; OnLoadingCompleted then sends the starting amounts and attaches listeners to
 * the model root current at that moment, and WatchCurrentScreen does the same for the UI's screen
 * property. The model listeners use the component's WeakCallbacks storage, while the screen
 * listener has a storage of its own, so it can be dropped and replaced alone.
 */
#include "view/world/input/V_AnanlyticsController.h"

#include <string_view>
#include <vector>

#include "config_game/config_env_objects.pb.h"
#include "config_game/config_simple_token_types.pb.h"

#include "core/app/AppState.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace {

// An id that is absent and an id mapped to null both count as 0, so the caller needs no check of
// its own.
int32_t AmountOf(GameModels::BM_Inventory& inventory, const std::string& id) {
  const auto& elements = inventory.ValuableElements().Elements();
  const auto found = elements.find(id);
  return found == elements.end() || found->second == nullptr ? 0 : found->second->Amount().Value();
}

// The range constructor builds each std::string directly from its element, so a range of string
// views works although those do not convert implicitly.
template <class Range>
std::vector<std::string> Names(const Range& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

V_AnanlyticsController::V_AnanlyticsController() = default;
V_AnanlyticsController::~V_AnanlyticsController() = default;

void V_AnanlyticsController::InitialPrepare() {
  SceneComponentSingleton<V_AnanlyticsController>::InitialPrepare();
  CoreGame::AppState::StateCompleteLoadingEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::AppState*) { OnLoadingCompleted(); });
}

void V_AnanlyticsController::OnLoadingCompleted() {
  // Without a model root this load is skipped whole, the screen watch at the end included.
  if (GameModels::GameModelsRoot::Instance() == nullptr)
    return;
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  GameModels::BM_Inventory& inventory = root.Inventory();
  CoreGame::FolvanoAnalytics::GameInit(AmountOf(inventory, "gems"), AmountOf(inventory, "gold"),
                                       AmountOf(inventory, "tix"));

  GameModels::BM_SimpleTokens& tokens = inventory.SimpleTokens();
  // The outer lambda captures by reference and is used only within this call. The listener it
  // registers outlives the call, so that one captures just the function pointer, by value.
  const auto watchTutorial = [&](const auto& names, void (*send)()) {
    // Content without a tutorial has none of its tokens: nothing to watch.
    for (std::string_view name : names)
      if (!tokens.SimpleTokens().contains(name))
        return;
    if (tokens.IsAllAvailable(names))
      return;
    tokens.AddListener_AllAvailable(Names(names), WeakCallbacks(),
                                    CoreGame::Callback<bool>([send](bool allSet) {
                                      // The flag can also arrive as false, and then nothing is
                                      // sent.
                                      if (allSet)
                                        send();
                                    }),
                                    false);
  };
  watchTutorial(V_ConstantStorage::BeginTutorialSimpleTokens,
                &CoreGame::FolvanoAnalytics::BeginTutorial);
  watchTutorial(V_ConstantStorage::CompleteTutorialSimpleTokens,
                &CoreGame::FolvanoAnalytics::CompleteTutorial);

  using LevelArg = CoreGame::IEventedProperty<GameModels::BM_Account, uint32_t>::EventArg;
  root.Account().AccountLevel().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<LevelArg>([](LevelArg level) {
        CoreGame::FolvanoAnalytics::LevelUp(level->Value());
      }),
      false);

  inventory.InvItems_EnvObjects().AddedEvent().AddListener(WeakCallbacks(), [](const auto& added) {
    // Objects taken off the level come back into the inventory in the
    // same pass: they were not newly obtained.
    if (GameModels::GameModelsRoot::BaseRoot()
            .EnvironmentsModel()
            .ObjectsAll()
            .IsHaveRemovedElements())
      return;
    // For a null item the key of the batch entry serves as the type id.
    for (const auto& [typeId, item] : added)
      ReportObtainedEnvObject(item != nullptr ? item->EnvObjTypeID() : typeId);
  });

  WatchCurrentScreen();
}

void V_AnanlyticsController::WatchCurrentScreen() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  CoreGame::IUI_Manager::CurrentScreenProperty* screen =
      ui != nullptr ? ui->CurrentScreen() : nullptr;
  if (screen == nullptr)
    return;
  // The same property (its owner still alive, when it has one) is watched already.
  Engine::Object* owner = screen->ParentObj();
  // The address alone does not prove it is the same property, since a new one may be created where
  // a destroyed one stood. The weak reference to the owner settles it: once the old owner is gone
  // it no longer matches the new one, and the listener is attached again.
  if (screen == watchedScreen && (owner == nullptr || watchedScreenOwner.Target() == owner))
    return;
  // The old listener must go before the new one is added to the same storage; otherwise a former
  // property that is still alive would keep sending screen views too.
  screenCallbacks.Clear();
  watchedScreen = screen;
  watchedScreenOwner = CoreGame::WeakRef<Engine::Object>(owner);
  using Arg = CoreGame::IUI_Manager::CurrentScreenProperty::EventArg;
  screen->ChangeEvent().AddListener(screenCallbacks, CoreGame::Callback<Arg>([](Arg current) {
                                      // An empty value means there is no current screen, so there
                                      // is no name to send.
                                      if (!current->Value())
                                        return;
                                      const std::string name =
                                          CoreGame::ToString(*current->Value());
                                      CoreGame::FolvanoAnalytics::ScreenView(name, name);
                                    }));
}

void V_AnanlyticsController::ReportObtainedEnvObject(const std::string& envObjTypeId) {
  const config_game::EnvObjType& type =
      CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeId);
  // The order matters for a type that has both parts: it is reported as prod only. A type with
  // neither is not reported.
  if (type.has_prod())
    CoreGame::FolvanoAnalytics::GetEnvObjProd(envObjTypeId);
  else if (type.has_decor())
    CoreGame::FolvanoAnalytics::GetEnvObjDecor(envObjTypeId);
}
