/*
 * Resolves a style's token and selling lot for one group and derives from the inventory whether
 * the style is available. All lookups happen once, in the constructor, so the model root with its
 * trade lots and inventory must exist by then. Afterwards only the token's amount changes the
 * answer.
 */
#include "model/state/environment/BM_EnvLevelStyle.h"

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"

#include "core/helpers/StandardContainersExtension.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"

namespace GameModels {

BM_EnvLevelStyle::BM_EnvLevelStyle(const CoreGameImpl::SD_Style& staticData, eStyleGroup group)
    : isAvailable{this}, staticDataValue(&staticData) {
  const client_view_data::ViewData_Style& view = staticData.ViewData();
  realTokenTypeId =
      group == eStyleGroup::Floor ? view.floordecortokentypeid() : view.walldecortokentypeid();
  const std::string& lotId =
      group == eStyleGroup::Floor ? view.floordecorlottypeid() : view.walldecorlottypeid();
  BM_Root& root = GameModelsRoot::BaseRoot();
  // The lot is mandatory and its absence is an error, whereas the token may be missing, hence
  // TryFind for it.
  tradeLot = CoreGame::StandardContainersExtension::Find(root.TradeLots().Lots(), lotId);
  styleToken = CoreGame::StandardContainersExtension::TryFind(
      root.Inventory().ValuableElements().Elements(), realTokenTypeId);
  // Without an element there is no amount to listen to, so the value set here stays for the
  // object's lifetime.
  if (!styleToken) {
    isAvailable.SetValue(true);
    return;
  }
  using Arg = CoreGame::IEventedProperty<BM_ValuableElement, int32_t>::EventArg;
  styleToken->Amount().ChangeEvent().AddListener(WeakCallbacks(),
                                                 CoreGame::Callback<Arg>(this, [this](Arg amount) {
                                                   // An amount going from 0 to 1 makes the style
                                                   // available; back at 0 it is unavailable again.
                                                   isAvailable.SetValue(amount->Value() > 0);
                                                 }));
}

BM_EnvLevelStyle::~BM_EnvLevelStyle() {
  KillLifeToken();
}

}  // namespace GameModels
