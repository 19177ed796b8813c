/*
 * Translates the active style ids of the document into style records and applies them to the floor
 * and wall groups. UpdateData only stores the ids; the listeners set up in the constructor react
 * to a change and call ApplyActive, which does the lookup. Both groups share that one routine,
 * with a flag choosing the list, the token field and the target.
 */
#include "model/state/environment/BM_EnvStyles.h"

#include <memory>

#include "pdata/environments.pb.h"

#include "core/Exceptions.h"
#include "core/logging/ILog.h"
#include "core/logging/LogManager.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_StylesDataContainer.h"

namespace GameModels {

namespace {

// A missing accessor and a missing style container end in the same exception, so callers can use
// the reference without a check.
const CoreGameImpl::SD_StylesDataContainer& Styles() {
  const CoreGameImpl::ClientConfigsAccessor* client =
      CoreGameImpl::ClientConfigsAccessor::Instance();
  const CoreGameImpl::SD_StylesDataContainer* styles = client ? client->StylesData() : nullptr;
  if (styles == nullptr) {
    throw CoreGame::NullReferenceException(
        "Default style 'it' not found in view data 'view_data_styles'.");
  }
  return *styles;
}

CoreGame::ILog& EnvStylesLog() {
  // Created on first use and then kept for the life of the program.
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("BM_EnvStyles");
  return *log;
}

}  // namespace

BM_EnvStyles::BM_EnvStyles() {
  const CoreGameImpl::SD_StylesDataContainer& styles = Styles();
  // Both groups must exist before the listeners below are added, because ApplyActive dereferences
  // them.
  floorStyles =
      std::make_unique<BM_EnvLevelStylesGroup>(styles.EnvFloorStyles(), eStyleGroup::Floor);
  wallStyles = std::make_unique<BM_EnvLevelStylesGroup>(styles.EnvWallStyles(), eStyleGroup::Wall);

  using Arg = CoreGame::IEventedProperty<BM_EnvStyles, OptionalId>::EventArg;
  activeFloorStyleId.InstantChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<Arg>(this, [this](Arg id) { ApplyActive(true, id->Value()); }));
  activeWallStyleId.InstantChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<Arg>(this, [this](Arg id) { ApplyActive(false, id->Value()); }));

  changeLevelStyleOperation =
      &M_OperationsMediator::Instance().GetOperationData("ChangeLevelStyleOperation", nullptr);
}

BM_EnvStyles::~BM_EnvStyles() {
  KillLifeToken();
}

void BM_EnvStyles::ApplyActive(bool floor, const OptionalId& id) {
  const CoreGameImpl::SD_StylesDataContainer& styles = Styles();
  BM_EnvLevelStylesGroup& group = floor ? *floorStyles : *wallStyles;
  // UpdateData always stores a string, so an unset id arrives as present but empty; an absent
  // value covers the time before the first update. Both mean the default style.
  if (!id || id->empty()) {
    group.UpdateActiveStyle(styles.DefaultStyle());
    return;
  }
  for (const CoreGameImpl::SD_Style* style :
       floor ? styles.EnvFloorStyles() : styles.EnvWallStyles()) {
    const std::string& token = floor ? style->ViewData().floordecortokentypeid()
                                     : style->ViewData().walldecortokentypeid();
    if (token == *id) {
      // The record from the container is passed on itself, not a copy, because the group matches
      // by address. If several styles carry the token, the first one wins.
      group.UpdateActiveStyle(*style);
      return;
    }
  }
  EnvStylesLog().WarnFormat(
      "Style '{0}' not found in view data 'view_data_styles'; the default style is shown.", {*id});
  group.UpdateActiveStyle(styles.DefaultStyle());
}

void BM_EnvStyles::UpdateData(const pdata::Environments& envPdata) {
  // A document part without active styles leaves the current choice alone instead of falling back
  // to the default.
  if (!envPdata.has_activestyles())
    return;
  activeFloorStyleId.SetValue(envPdata.activestyles().floorstyletokentypeid());
  activeWallStyleId.SetValue(envPdata.activestyles().wallstyletokentypeid());
}

void BM_EnvStyles::OnDisposed() {
  floorStyles->Dispose();
  wallStyles->Dispose();
}

}  // namespace GameModels
