/*
 * Lets the player restyle or remove the placed object that is being edited. The edit widget and
 * the style list look the editor up each time they need it and keep no pointer to it, so a closed
 * editor simply reads as null. The change-style button shows the ObjectStyle widget, whose showing
 * starts one prefab load per matching trade lot; each load ends in OnLotLoaded, which mounts the
 * lot or destroys it. A mounted lot holds the object's model weakly and listens to its type id, so
 * a style change moves the activated mark without rebuilding the list.
 */
#include "view/ui/shop/UI_ObjectStyleWidgets.h"

#include <algorithm>

#include "client_view_data/view_data_shop_screen.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/tasks/BM_Task.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_StyledEnvObjects.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/services/V_AudioManager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

ILog& ObjectStyleWidgetsLog() {
  static const auto log = LogManager::GetLogger("UI_ObjectStyleWidget");
  return *log;
}

UI_EnvironmentEditorScreen* EditorScreen() {
  if (!UI_Manager::IsAlive())
    return nullptr;
  return UI_Manager::Instance().GetCurrentScreen<UI_EnvironmentEditorScreen>(
      eScreenType::EnvEditor);
}

// Null stands for a missing UI manager, editor screen or editor alike, so callers need one check.
V_EnvObjectEditor* CurrentEditor() {
  UI_EnvironmentEditorScreen* screen = EditorScreen();
  return screen != nullptr ? screen->EnvObjEditor() : nullptr;
}

}  // namespace

// Side by side from the container's left edge, in the order they came.
void PlaceInRow(UI_Behaviour& lot, size_t index, Engine::Transform* container) {
  Engine::SceneObject& object = lot.GetSceneObject();
  if (container != nullptr)
    object.SetParent(&container->GetSceneObject(), false);
  Engine::RectTransform* rect = object.GetRectTransform();
  if (rect == nullptr)
    return;
  // With anchors and pivot on the left edge at mid-height, the position is that of the lot's own
  // left edge. A lot 200 wide at index 2 lands at 2 * (200 + 24) = 448, which leaves a gap of 24
  // after the lot before it. The offset uses this lot's width alone, so the spacing is even only
  // while all lots in the row are equally wide.
  rect->SetAnchorMin({0.0f, 0.5f});
  rect->SetAnchorMax({0.0f, 0.5f});
  rect->SetPivot({0.0f, 0.5f});
  const float width = rect->SizeDelta().x;
  rect->SetAnchoredPosition({static_cast<float>(index) * (width + 24.0f), 0.0f});
}

namespace {

void SwitchButton(UI_Button* button, bool on) {
  if (button == nullptr)
    return;
  if (on)
    button->EnableWidget();
  else
    button->DisableWidget();
}

}  // namespace

// ---- the edit widget ----

void UI_EditEnvObjectWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("changeStyleButton", changeStyleButton, Engine::FieldFlag::Required);
  visitor.Field("removeButton", removeButton, Engine::FieldFlag::Required);
}

void UI_EditEnvObjectWidget::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  ResetTarget();
}

// Clearing dynamicCallbacks drops the tap listeners of the last showing, so that OnCurrentScreen
// can add them again without one tap running twice. The answer to the remove question is kept in
// the same storage, so a reset while the box is open drops that answer too.
void UI_EditEnvObjectWidget::ResetTarget() {
  dynamicCallbacks.Clear();
  SwitchButton(changeStyleButton.Get(), false);
  SwitchButton(removeButton.Get(), false);
  screenCallbacks.Clear();
}

void UI_EditEnvObjectWidget::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  ResetTarget();
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_Manager::CurrentScreenProperty* current = ui != nullptr ? ui->CurrentScreen() : nullptr;
  // Without a current-screen property there is nothing to wait for, and both buttons stay off for
  // this showing.
  if (current == nullptr)
    return;
  current->ChangeEvent().AddListener(
      screenCallbacks,
      Callback<IUI_Manager::CurrentScreenProperty*>(
          this, [this](IUI_Manager::CurrentScreenProperty*) { OnCurrentScreen(); }),
      true);
}

void UI_EditEnvObjectWidget::OnStartHiding(bool isInstant) {
  ResetTarget();
  UI_Widget_Content::OnStartHiding(isInstant);
}

void UI_EditEnvObjectWidget::OnCurrentScreen() {
  V_EnvObjectEditor* editor = CurrentEditor();
  if (editor == nullptr)
    return;
  // Until an editor is found the method returns above and the screen listener stays, ready for the
  // next screen change. Once one is found the listener has done its work; left in place, it would
  // add the tap listeners again at a later change.
  screenCallbacks.Clear();
  if (editor->CanChangeStyles()) {
    if (UI_Button* button = changeStyleButton.Get()) {
      button->EnableWidget();
      button->TapClickEvent().AddListener(
          dynamicCallbacks,
          {this, [](IUI_TapHandler*) {
             IUI_Manager* ui = IUI_Manager::Instance();
             if (ui == nullptr)
               return;
             if (IUI_ScreenWidget* styles = ui->GetWidgetFrame(eWidgetType::ObjectStyle))
               styles->ShowWidget(true);
           }});
    }
  }
  if (editor->CanBeRemoved()) {
    if (UI_Button* button = removeButton.Get()) {
      button->EnableWidget();
      button->TapClickEvent().AddListener(dynamicCallbacks,
                                          {this, [this](IUI_TapHandler*) { OnRemoveClicked(); }});
    }
  }
}

// Goes from the edited object to the interaction objects under it, to the users of their
// interactions, to each user's task, and stops at the first task with a portion in cooking.
// Without a target or a level manager the answer is false, so OnRemoveClicked then asks the normal
// question.
bool UI_EditEnvObjectWidget::IsAnyPortionCooking() const {
  V_EnvObjectEditor* editor = CurrentEditor();
  V_EnvObject* target = editor != nullptr ? editor->Target() : nullptr;
  if (target == nullptr || !BM_LevelManager::IsAlive())
    return false;
  std::vector<BM_InteractionObject*> objects;
  target->GetSceneObject().GetComponentsInChildren(objects, true);
  for (BM_InteractionObject* object : objects)
    for (const auto& interaction : object->Interactions()) {
      const auto* concrete = dynamic_cast<const BM_Interaction*>(interaction.get());
      // Users are reached through BM_Interaction, so interactions of other types are passed over.
      if (concrete == nullptr)
        continue;
      for (std::size_t i = 0; i < concrete->UsersCount(); ++i) {
        IBM_Character* user = concrete->UserAt(i);
        // A user slot can be empty, so each one is checked before its character id is read.
        if (user == nullptr)
          continue;
        auto task =
            BM_LevelManager::Instance().TryFindRealTaskByCharacter(user->CharacterInstanceUid());
        if (task != nullptr && task->IsAnyPortionInCooking())
          return true;
      }
    }
  return false;
}

void UI_EditEnvObjectWidget::OnRemoveClicked() {
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* frame = ui != nullptr ? ui->GetWidgetFrame(eWidgetType::MessageBox) : nullptr;
  auto* box = dynamic_cast<IUI_MessageBoxWidget_Frame*>(frame);
  // A dynamic_cast of null is null, so this one check on the box also covers a missing manager and
  // a missing frame. Without an editor there is no object to ask about.
  if (box == nullptr || CurrentEditor() == nullptr)
    return;
  const std::string header = LocalizationManager::GetText("msg_box_default_header");
  const std::string ok = LocalizationManager::GetText("msg_box_default_conf");
  if (IsAnyPortionCooking()) {
    // This box only informs: the delegate is empty, so no answer to it reaches this widget.
    box->MountData(LocalizationManager::GetText(cCantStoreText), header, ok, "",
                   WeakDelegateArgs1<bool>());
  } else {
    box->MountData(
        LocalizationManager::GetText(cStoreText), header, ok,
        LocalizationManager::GetText("msg_box_default_cancel"),
        WeakDelegateArgs1<bool>(dynamicCallbacks,
                                {this, [](bool confirmed) {
                                   if (!confirmed)
                                     return;
                                   // The answer comes some time after the question, and the editor
                                   // may have closed in between, so it is looked up again and not
                                   // captured.
                                   V_EnvObjectEditor* editor = CurrentEditor();
                                   if (editor == nullptr)
                                     return;
                                   V_EnvObject* target = editor->Target();
                                   editor->Remove();
                                   if (V_AudioManager::IsAlive())
                                     V_AudioManager::Instance().PlayEvent(
                                         V_AudioEventStorage::cObjectReturnStore,
                                         target != nullptr ? &target->GetSceneObject() : nullptr);
                                 }}));
  }
  // The frame and the box are one widget seen through two interfaces: texts and answer go in
  // through the box, showing goes through the frame. Mounting comes first so that the widget does
  // not appear with the contents of an earlier question.
  frame->ShowWidget(true);
}

// ---- the style widget ----

void UI_ObjectStyleWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("container", container, Engine::FieldFlag::Required);
  visitor.Field("closeBtn", closeBtn, Engine::FieldFlag::Required);
}

void UI_ObjectStyleWidget::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // This listener is added once, at preparation, and goes into the widget's general storage.
  // ClearPrevLots empties only loadCallbacks, so the close button keeps working from one showing
  // to the next.
  if (UI_Button* close = closeBtn.Get())
    close->TapClickEvent().AddListener(
        WeakCallbacks(),
        {this, [](IUI_TapHandler*) {
           IUI_Manager* ui = IUI_Manager::Instance();
           if (ui == nullptr)
             return;
           if (IUI_ScreenWidget* styles = ui->GetWidgetFrame(eWidgetType::ObjectStyle))
             styles->ShowWidget(false);
         }});
}

void UI_ObjectStyleWidget::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  // A new showing can start before the last hiding has completed, when OnCompleteHiding has not
  // yet emptied the row. Clearing here as well keeps old lots from standing beside the new ones.
  ClearPrevLots();
  CreateLots();
}

void UI_ObjectStyleWidget::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  ClearPrevLots();
}

void UI_ObjectStyleWidget::ClearPrevLots() {
  // Pending loads are dropped before the list is emptied; otherwise a prefab that arrives late
  // would add a lot of the previous object to the new row. Lots that are already gone give a null
  // target and are skipped.
  loadCallbacks.Clear();
  for (const WeakRef<UI_ObjectStyleLot>& lot : lots)
    if (UI_ObjectStyleLot* shown = lot.Target())
      BaseUtils::DestroyGo(shown);
  lots.clear();
}

// The variants come from the edited object's static data through its styled group. If any link of
// that chain is missing, the row stays empty and nothing is logged.
void UI_ObjectStyleWidget::CreateLots() {
  V_EnvObjectEditor* editor = CurrentEditor();
  const CoreGameImpl::SD_EnvObject* data = editor != nullptr ? editor->TargetStaticData() : nullptr;
  const CoreGameImpl::SD_StyledEnvObjects* group =
      data != nullptr ? data->StyledObjectsData() : nullptr;
  if (group == nullptr)
    return;
  const auto& variants = group->StyledEnvObjectsList();
  // The loop runs over the trade lots and not over the variants, so a variant that no lot sells
  // gets no entry, and one sold by two lots gets two.
  for (const auto& [lotTypeId, lot] : GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots()) {
    const auto* content =
        lot != nullptr
            ? dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot->LotContent())
            : nullptr;
    if (content == nullptr)
      continue;
    const std::string& variantId = content->TargetObjectViewData().TypeId();
    const bool isVariant = std::any_of(variants.begin(), variants.end(),
                                       [&variantId](const CoreGameImpl::SD_EnvObject* v) {
                                         return v != nullptr && v->TypeId() == variantId;
                                       });
    if (!isVariant)
      continue;
    // The load callback may run after this loop has ended, so it carries its own copy of the id
    // and not a reference into the dictionary.
    const std::string id = lotTypeId;
    CoreGameImpl::ResourceManager::Load<UI_ObjectStyleLot>(
        cLotPrefabName, loadCallbacks,
        {this, [this, id](UI_ObjectStyleLot* loaded) { OnLotLoaded(loaded, id); }},
        container.Get() != nullptr ? &container.Get()->GetSceneObject() : nullptr);
  }
}

void UI_ObjectStyleWidget::OnLotLoaded(UI_ObjectStyleLot* lot, const std::string& lotTypeId) {
  // There is no component to destroy here, so the failure is only logged.
  if (lot == nullptr) {
    ObjectStyleWidgetsLog().Error(std::string("The style lot template ") + cLotPrefabName +
                                  " has no UI_ObjectStyleLot; lot " + lotTypeId + " is not shown.");
    return;
  }
  // The editor, its target and the trade lots may have changed while the prefab was loading, so
  // all of them are looked up again from the id.
  V_EnvObjectEditor* editor = CurrentEditor();
  V_EnvObject* target = editor != nullptr ? editor->Target() : nullptr;
  GameModels::BM_EnvObject* model = target != nullptr ? target->CurrentModel() : nullptr;
  const auto& allLots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
  auto found = allLots.find(lotTypeId);
  const auto* content = found != allLots.end() && found->second != nullptr
                            ? dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(
                                  &found->second->LotContent())
                            : nullptr;
  const auto* viewData = CoreGameImpl::ClientConfigsAccessor::Instance()->ShopScreenCollection();
  // A non-null content also proves that the id was found and that its lot is not null, which is
  // what makes the use of found->second below valid.
  if (model == nullptr || content == nullptr || viewData == nullptr) {
    // Nothing half-mounted stays in the list.
    ObjectStyleWidgetsLog().Error("The style lot " + lotTypeId +
                                  " of the trade lots cannot be shown: " +
                                  (model == nullptr     ? "no object is edited"
                                   : content == nullptr ? "it sells no object"
                                                        : "no view_data_shop_screen") +
                                  ".");
    BaseUtils::DestroyGo(lot);
    return;
  }
  // The lot joins the list only after MountData has returned, so one that throws while mounting is
  // destroyed without taking a place, and the other lots still load.
  try {
    lot->MountData(*model, content->TargetObjectViewData(), *found->second,
                   viewData->defaultstyle(), viewData->lockedstyle());
    lots.emplace_back(lot);
    // The index counts mounted lots, so a lot that failed leaves no gap: with two already listed,
    // this one becomes the third and gets index 2.
    PlaceInRow(*lot, lots.size() - 1, container.Get());
  } catch (const std::exception& error) {
    ObjectStyleWidgetsLog().Error(
        "The style lot " + lotTypeId + " of the trade lots cannot be shown.", error);
    BaseUtils::DestroyGo(lot);
  }
}

// ---- the style lot ----

void UI_ObjectStyleLot::Describe(Engine::FieldVisitor& visitor) {
  UI_TradeLot_EnvObj::Describe(visitor);
  visitor.Field("activatedStateWidget", activatedStateWidget, Engine::FieldFlag::Required);
}

void UI_ObjectStyleLot::InitialPrepare() {
  UI_TradeLot_EnvObj::InitialPrepare();
  // The Custom state is the one for an object that lies in the inventory, so this tap applies a
  // style the player already has. It goes through the same TryBuyObj as a purchase, with the
  // operation data the button holds at that moment.
  if (UI_PurchaseStateButton* button = BuyButton())
    button->AddListener_OnClick(static_cast<int>(eBuyButtonViewState::Custom), WeakCallbacks(),
                                {this, [this](UI_Button*) {
                                   if (UI_PurchaseStateButton* buy = BuyButton())
                                     TryBuyObj(buy->OperationData());
                                 }});
}

void UI_ObjectStyleLot::MountData(GameModels::BM_EnvObject& model,
                                  const CoreGameImpl::SD_EnvObject& variant,
                                  GameModels::BM_TradeLot& tradeLot,
                                  const std::string& defaultStyleName,
                                  const std::string& lockedStyleName) {
  // Both fields are emptied before the base class mounts the new lot. If that mounting calls
  // UpdateView, ApplyActivatedState finds no lotSD and returns, and does not compare the previous
  // object and variant while the new lot is half mounted.
  lotSD = nullptr;
  envObjModel = WeakRef<GameModels::BM_EnvObject>();
  UI_TradeLot_EnvObj::MountData(tradeLot, defaultStyleName, lockedStyleName);
  envObjModel = WeakRef<GameModels::BM_EnvObject>(&model);
  lotSD = &variant;
  GameModels::M_OperationsMediator* mediator = GameModels::M_OperationsMediator::ExistingInstance();
  // This follows the base mounting so that the shared style operation is the one left on the
  // button, whatever the base class put there.
  if (UI_PurchaseStateButton* button = BuyButton(); button != nullptr && mediator != nullptr)
    button->ChangeOperationData(&mediator->ChangeObjStyleOperation());
  using TypeProp = IEventedProperty<GameModels::BM_EnvObject, std::string>;
  // The mark follows the object's type id and not the tap: when the id changes, the lot worn
  // before drops its mark and the lot of the new type gains it. The listener sits in the binding's
  // storage, together with the other listeners of the mounted model.
  model.EnvObjTypeId().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](TypeProp*) { ApplyActivatedState(); }}, true);
}

// After this, IsActivated is false and TryBuyObj sends nothing until the next MountData.
void UI_ObjectStyleLot::ClearModel() {
  UI_TradeLot_EnvObj::ClearModel();
  lotSD = nullptr;
  envObjModel = WeakRef<GameModels::BM_EnvObject>();
}

// The styles are matched by type id. An object whose model has gone, or a lot with nothing
// mounted, counts as not activated.
bool UI_ObjectStyleLot::IsActivated() const {
  GameModels::BM_EnvObject* model = envObjModel.Target();
  return model != nullptr && lotSD != nullptr && model->EnvObjTypeId().Value() == lotSD->TypeId();
}

void UI_ObjectStyleLot::UpdateView() {
  UI_TradeLot_EnvObj::UpdateView();
  ApplyActivatedState();
}

void UI_ObjectStyleLot::ApplyActivatedState() {
  // Before a variant is mounted there is nothing to compare, so the widget and the button keep the
  // state they have.
  if (lotSD == nullptr)
    return;
  const bool activated = IsActivated();
  if (UI_Widget* widget = activatedStateWidget.Get()) {
    widget->ShowElement(activated);
    widget->GetSceneObject().SetActive(activated);
  }
  // The button gets the opposite of the widget's state, so a lot that is worn cannot be tapped
  // again.
  if (UI_PurchaseStateButton* button = BuyButton())
    button->GetSceneObject().SetActive(!activated);
}

// The result is true on every path, also when a missing model, lot or operation means that no
// request is made, so a caller cannot read from it whether something was sent.
bool UI_ObjectStyleLot::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  GameModels::BM_EnvObject* model = envObjModel.Target();
  GameModels::BM_TradeLot* lot = CurrentModel();
  if (operationData == nullptr || model == nullptr || lot == nullptr || lotSD == nullptr)
    return true;
  // Ownership is read at the tap and then fixed for the request, even if the inventory changes
  // before the request is built.
  const bool buy = !HasInInventory();
  // The ids are copied out here and captured by value, because the request function may run when
  // the lot or the object's model is no longer there.
  const std::string lotTypeId = lot->LotTypeId();
  const uint32_t invId = model->EnvObjInvId();
  const std::string newType = lotSD->TypeId();
  operationData->RunCustomRequest(GameModels::M_AbstractOperationData::CreateRequestDelegate(
      GameModels::M_AbstractOperationData::CreateRequestFunc(
          [buy, lotTypeId, invId, newType]() -> GameModels::M_AbstractOperationData::RequestPtr {
            tavrel::ChangeStyleEnvObjsRequest request;
            // With no copy in the inventory the request carries four values: lot id, count 1,
            // object id and new type. With a copy it carries the last two alone, and the lot
            // fields stay unset.
            if (buy) {
              request.set_lottypeid(lotTypeId);
              request.set_lotcount(1);
            }
            // The field is a list, and this single entry limits the change to the edited object;
            // other placed objects of the same type keep their style.
            request.add_envobjinvids(invId);
            request.set_newenvobjtypeid(newType);
            return GameModels::ModelRequester().Add(std::move(request));
          })));
  return true;
}

}  // namespace CoreGame
