#include "view/ui/shop/UI_LevelStyleChange.h"

#include "client_view_data/view_data_shop_screen.pb.h"
#include "client_view_data/view_data_styles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/commerce/ModelRequester.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvLevelStyle.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/ui/shop/UI_ObjectStyleWidgets.h"

namespace CoreGame {

namespace {

ILog& LevelStyleChangeLog() {
  static const auto log = LogManager::GetLogger("UI_LevelStyleChange");
  return *log;
}

GameModels::BM_EnvStyles* StylesModel() {
  GameModels::BM_Environments* environments =
      GameModels::GameModelsRoot::BaseRoot().Environments().Value().get();
  return environments != nullptr ? environments->StylesModel() : nullptr;
}

}  // namespace

// ---- the lot ----

void UI_LevelStyleChangeLot::Describe(Engine::FieldVisitor& visitor) {
  UI_TradeLot::Describe(visitor);
  visitor.Field("styleIcon", styleIcon);
  visitor.Field("activatedStateWidget", activatedStateWidget, Engine::FieldFlag::Required);
}

void UI_LevelStyleChangeLot::InitialPrepare() {
  UI_TradeLot::InitialPrepare();
  if (UI_PurchaseStateButton* button = BuyButton())
    button->AddListener_OnClick(static_cast<int>(eBuyButtonViewState::Custom), WeakCallbacks(),
                                {this, [this](UI_Button*) {
                                   if (UI_PurchaseStateButton* buy = BuyButton())
                                     TryBuyObj(buy->OperationData());
                                 }});
}

void UI_LevelStyleChangeLot::MountData(const std::shared_ptr<GameModels::BM_EnvLevelStyle>& model,
                                       GameModels::BM_EnvLevelStylesGroup& groupModel,
                                       const std::string& defaultStyleName,
                                       const std::string& lockedStyleName) {
  levelStyle.reset();
  styleGroup = WeakRef<GameModels::BM_EnvLevelStylesGroup>();
  if (model == nullptr || model->TradeLot() == nullptr)
    throw std::invalid_argument("A level style without a trade lot cannot be shown.");
  UI_TradeLot::MountData(*model->TradeLot(), defaultStyleName, lockedStyleName);
  levelStyle = model;
  styleGroup = WeakRef<GameModels::BM_EnvLevelStylesGroup>(&groupModel);
  if (Engine::Image* icon = styleIcon.Get()) {
    const auto& view = model->StaticData().ViewData();
    const bool hasLogo = view.has_logoicon() && !view.logoicon().small_icon().empty();
    if (hasLogo)
      icon->SetSpriteName(
          UI_EnvStylesSpritesStorage::GetSprite(view.logoicon().small_icon()).Path());
    icon->GetSceneObject().SetActive(hasLogo);
  }
  using Active = IEventedProperty<GameModels::BM_EnvLevelStylesGroup,
                                  GameModels::BM_EnvLevelStylesGroup::StylePtr>;
  groupModel.ActiveStyle().ChangeEvent().AddListener(ModelCallbacks(),
                                                     {this, [this](Active*) { UpdateView(); }});
  using Owned = IEventedProperty<GameModels::BM_EnvLevelStyle, bool>;
  model->IsAvailable().ChangeEvent().AddListener(ModelCallbacks(),
                                                 {this, [this](Owned*) { UpdateView(); }});
  if (UI_PurchaseStateButton* button = BuyButton(); button != nullptr) {
    if (GameModels::BM_EnvStyles* styles = StylesModel())
      button->ChangeOperationData(&styles->ChangeLevelStyleOperationData());
  }
  UpdateView();
}

void UI_LevelStyleChangeLot::ClearModel() {
  UI_TradeLot::ClearModel();
  levelStyle.reset();
  styleGroup = WeakRef<GameModels::BM_EnvLevelStylesGroup>();
}

bool UI_LevelStyleChangeLot::IsOwned() const {
  return levelStyle != nullptr && levelStyle->IsAvailable().Value();
}

bool UI_LevelStyleChangeLot::IsActivated() const {
  GameModels::BM_EnvLevelStylesGroup* group = styleGroup.Target();
  return group != nullptr && levelStyle != nullptr && group->ActiveStyle().Value() == levelStyle;
}

bool UI_LevelStyleChangeLot::IsAvailable() const {
  return IsOwned() || UI_TradeLot::IsAvailable();
}

void UI_LevelStyleChangeLot::UpdateView() {
  UI_TradeLot::UpdateView();
  if (levelStyle == nullptr)
    return;
  const bool activated = IsActivated();
  if (UI_PurchaseStateButton* button = BuyButton()) {
    button->EnableCustomState(IsOwned());
    button->GetSceneObject().SetActive(!activated);
  }
  if (UI_Widget* widget = activatedStateWidget.Get()) {
    widget->ShowElement(activated);
    widget->GetSceneObject().SetActive(activated);
  }
}

bool UI_LevelStyleChangeLot::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  GameModels::BM_EnvLevelStylesGroup* group = styleGroup.Target();
  GameModels::BM_EnvStyles* styles = StylesModel();
  if (operationData == nullptr || group == nullptr || styles == nullptr || levelStyle == nullptr)
    return true;
  const auto tokenOf = [this, group](GameModels::BM_EnvLevelStylesGroup& of) -> std::string {
    if (&of == group)
      return levelStyle->RealTokenTypeId();
    const auto& worn = of.ActiveStyle().Value();
    return worn != nullptr ? worn->RealTokenTypeId() : std::string();
  };
  const std::string floor = tokenOf(styles->FloorStyles());
  const std::string wall = tokenOf(styles->WallStyles());
  const std::string lot = IsOwned() ? std::string() : levelStyle->TradeLot()->LotTypeId();
  operationData->RunCustomRequest(GameModels::M_AbstractOperationData::CreateRequestDelegate(
      GameModels::M_AbstractOperationData::CreateRequestFunc(
          [floor, wall, lot]() -> GameModels::M_AbstractOperationData::RequestPtr {
            tavrel::ChangeStyleEnvLevelRequest request;
            if (!lot.empty())
              request.add_lottypeids(lot);
            request.set_stylefloortokentypeid(floor);
            request.set_stylewalltokentypeid(wall);
            return GameModels::ModelRequester().Add(std::move(request));
          })));
  return true;
}

// ---- the group ----

void UI_LevelStyleChangeGroup::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("content", content, Engine::FieldFlag::Required);
}

void UI_LevelStyleChangeGroup::MountData(GameModels::BM_EnvLevelStylesGroup& styles) {
  loadCallbacks.Clear();
  for (const auto& lot : lots)
    if (UI_LevelStyleChangeLot* shown = lot.Target())
      BaseUtils::DestroyGo(shown);
  lots.clear();
  group = WeakRef<GameModels::BM_EnvLevelStylesGroup>(&styles);
  const auto& list = styles.StylesList();
  for (size_t i = 0; i < list.size(); ++i) {
    // A style listed twice (the default one) gets one lot.
    const auto lotId = [&list](size_t k) {
      return list[k] != nullptr && list[k]->TradeLot() != nullptr ? list[k]->TradeLot()->LotTypeId()
                                                                  : std::string();
    };
    bool seen = false;
    for (size_t j = 0; j < i; ++j)
      seen = seen || list[j] == list[i] || (!lotId(i).empty() && lotId(j) == lotId(i));
    if (seen || list[i] == nullptr)
      continue;
    CoreGameImpl::ResourceManager::Load<UI_LevelStyleChangeLot>(
        cLevelLotPrefabName, loadCallbacks,
        {this, [this, i](UI_LevelStyleChangeLot* loaded) { OnLotLoaded(loaded, i); }},
        content.Get() != nullptr ? &content.Get()->GetSceneObject() : nullptr);
  }
}

void UI_LevelStyleChangeGroup::OnLotLoaded(UI_LevelStyleChangeLot* lot, size_t index) {
  if (lot == nullptr) {
    LevelStyleChangeLog().Error(std::string("The style lot template ") + cLevelLotPrefabName +
                                " has no UI_LevelStyleChangeLot.");
    return;
  }
  GameModels::BM_EnvLevelStylesGroup* styles = group.Target();
  const auto* viewData = CoreGameImpl::ClientConfigsAccessor::Instance()->ShopScreenCollection();
  if (styles == nullptr || index >= styles->StylesList().size() || viewData == nullptr) {
    BaseUtils::DestroyGo(lot);
    return;
  }
  const auto& style = styles->StylesList()[index];
  try {
    lot->MountData(style, *styles, viewData->defaultstyle(), viewData->lockedstyle());
    lots.emplace_back(lot);
    PlaceInRow(*lot, lots.size() - 1, content.Get());
  } catch (const std::exception& error) {
    // Nothing half-mounted stays on screen.
    LevelStyleChangeLog().Error("The level style '" + style->StaticData().StyleTypeId() +
                                    "' of view_data_styles cannot be shown.",
                                error);
    BaseUtils::DestroyGo(lot);
  }
}

// ---- the screen ----

void UI_LevelStyleChangeScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("floorsGroup", floorsGroup, Engine::FieldFlag::Required);
  visitor.Field("wallsGroup", wallsGroup, Engine::FieldFlag::Required);
}

void UI_LevelStyleChangeScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  GameModels::BM_EnvStyles* styles = StylesModel();
  if (styles == nullptr) {
    LevelStyleChangeLog().Error("The level styles screen opened without the styles model.");
    return;
  }
  if (UI_LevelStyleChangeGroup* floors = floorsGroup.Get())
    floors->MountData(styles->FloorStyles());
  if (UI_LevelStyleChangeGroup* walls = wallsGroup.Get())
    walls->MountData(styles->WallStyles());
}

}  // namespace CoreGame
