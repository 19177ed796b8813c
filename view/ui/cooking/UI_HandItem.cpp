/*
 * Drives one ingredient slot of the hand, which either holds a real ingredient or shows a wanted
 * one and whether it can be had. MountData sets the state, then the tags, then the availability
 * and last the look, and the later steps read what the earlier ones set. A slot that turns real
 * plays an effect: a loaded template grows over it while its own icon and frame fade, and the end
 * repaints the slot and destroys the template. Appliance and spice-box changes recompute the
 * availability between mounts. ClearShowEffect ends the effect at whatever stage it has reached.
 */
#include "view/ui/cooking/UI_HandItem.h"

#include <cstring>
#include <string>
#include <vector>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "client_visualEffect_data/view_data_visual_effects.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/events/WeakDelegate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "schemas/view_rules/VisualEffects.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Element.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

constexpr const char* cTipsCharacter = "Cook";

// The placed appliance that stores `token`, or null.
V_EnvObject_Prod* ApplianceOf(const std::string& token) {
  if (!V_EnvManager::IsAlive())
    return nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
    // Views of other kinds cast to null and are skipped, as are those without a model. When
    // several appliances store the token, the first one met is returned.
    auto* prod = dynamic_cast<V_EnvObject_Prod*>(view);
    GameModels::BM_EnvObject_Prod* model = prod != nullptr ? prod->CurrentProdModel() : nullptr;
    if (model != nullptr && model->StaticData().ConfigData().prod().storedtokentypeid() == token)
      return prod;
  }
  return nullptr;
}

// Where the ingredient comes from: the camera looks at it, it glows, and it
// plays its attention animation when its view data names one.
void PointAt(V_EnvObject& target) {
  BM_LevelManager::ShowTarget(target.GetSceneObject());
  const CoreGameImpl::SD_EnvObject* data = target.StaticData();
  // The camera has already moved; from here on only the animation is at stake, so missing data,
  // name or content ends quietly.
  if (data == nullptr)
    return;
  const std::string& name = data->ViewData().animdata().attentionanimname();
  Engine::Transform* content = target.ChildContentTransform();
  if (name.empty() || content == nullptr)
    return;
  if (IV_VisualController* controller = IV_VisualController::Find(&content->GetSceneObject()))
    controller->Play(name, false);
}

V_EnvObject_SpiceStorage* SpiceStorage() {
  return V_EnvManager::IsAlive() ? V_EnvManager::Instance().Get<V_EnvObject_SpiceStorage>()
                                 : nullptr;
}

bool SomeBoxHolds(const std::string& spice) {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return false;
  for (const auto& box :
       GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements())
    if (box && box->RealStoredTokenTypeID().Value() == spice)
      return true;
  return false;
}

// Compares without building the joined string. The length test comes first: with a 5-character
// prefix, "salt" needs a tag of 9 characters, and an empty tag never reaches the compare at
// position 5, which would throw because it lies past the end.
bool IsTag(const std::string& tag, const char* prefix, const std::string& token) {
  const size_t length = std::strlen(prefix);
  return tag.size() == length + token.size() && tag.compare(0, length, prefix) == 0 &&
         tag.compare(length, token.size(), token) == 0;
}

// Availability recomputes repaint the frame even when nothing has changed; comparing the paths
// spares the image those assignments. A null image is passed over.
void SetSpriteIfChanged(Engine::Image* image, const Engine::AssetRef& sprite) {
  if (image != nullptr && image->SpriteName().Path() != sprite.Path())
    image->SetSpriteName(sprite.Path());
}

}  // namespace

UI_HandItem::~UI_HandItem() {
  KillLifeToken();
  // Killed without the completion that ClearShowEffect asks for: the end handler repaints the
  // item, and here no item is left to repaint.
  if (Engine::Sequence* sequence = showSequence.Get())
    sequence->Kill();
}

void UI_HandItem::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("icon", icon);
  visitor.Field("frame", frame);
  visitor.Field("showEffectDuration", showEffectDuration);
  visitor.Field("showEffectFadeFactor", showEffectFadeFactor);
}

void UI_HandItem::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (UI_Button* tap = button.Get())
    tap->TapClickEvent().AddListener(WeakCallbacks(),
                                     {this, [this](IUI_TapHandler*) { OnItemClick(); }});
  // Redraws only the frame: appliances and boxes decide the availability, while icon and style
  // depend on the token and the real and special flags.
  auto recompute = [this]() {
    UpdateAvailability();
    UpdateShell();
  };
  if (V_EnvManager::IsAlive()) {
    auto& objects = V_EnvManager::Instance().EnvObjects();
    objects.AddedEvent().AddListener(availabilityCallbacks,
                                     {this, [recompute](const auto&) { recompute(); }}, false);
    objects.RemoveEvent().AddListener(availabilityCallbacks,
                                      {this, [recompute](const auto&) { recompute(); }}, false);
  }
  if (!GameModels::GameModelsRoot::WasDestroyed())
    for (const auto& box :
         GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements())
      if (box)
        box->RealStoredTokenTypeID().InstantChangeEvent().AddListener(
            availabilityCallbacks, {this, [recompute](auto*) { recompute(); }}, false);
}

void UI_HandItem::ClearBeforeDespawn() {
  // Goes before the base class clears, since ending the effect may still repaint the slot.
  ClearShowEffect();
  UI_Widget::ClearBeforeDespawn();
  availabilityCallbacks.Clear();
}

// Moves one stored tag to prefix plus token, or drops it. Asking for a tag while no token is set
// counts as off. The static buffers below serve all items, so registering or unregistering a tag
// must not lead back into this method.
void UI_HandItem::SetTag(std::string& current, const char* prefix, bool on) {
  const bool same = on && tokenTypeId && IsTag(current, prefix, *tokenTypeId);
  if (same)
    return;
  // A slot change flips tags: the lists and the next tag's text are kept
  // buffers, and the new tag goes in before the old one goes out, so the
  // registry keeps the item's entry instead of dropping and making it.
  static std::vector<std::string> list(1);
  static std::string next;
  const bool add = on && tokenTypeId;
  if (add) {
    next.assign(prefix).append(*tokenTypeId);
    list[0].assign(next);
    RegisterDynamicGameTag(list);
  }
  if (!current.empty()) {
    list[0].assign(current);
    UnregisterDynamicGameTag(list);
  }
  if (add)
    current.swap(next);
  else
    current.clear();
}

void UI_HandItem::MountData(int newIndex,
                            const std::string& newTokenTypeId,
                            int newRecipeIngrIdx,
                            bool newIsSpecial,
                            bool newIsReal) {
  // Read before isReal is overwritten. Wanted to real, or a cleared slot to real, plays the
  // effect; real to real, even with another token, only repaints.
  const bool wasReal = isReal && tokenTypeId.has_value();
  index = newIndex;
  if (!tokenTypeId || *tokenTypeId != newTokenTypeId)
    tokenTypeId = newTokenTypeId;
  recipeIngrIdx = newRecipeIngrIdx;
  isSpecial = newIsSpecial;
  isReal = newIsReal;
  if (isReal)
    SetTag(currentAvailableTagId, cTagFull, true);
  else
    SetTag(currentAvailableTagId, cTagEmpty, true);
  UpdateAvailability();
  if (!wasReal && isReal)
    CreateShowEffect();
  else
    UpdateVisual();
  ShowWidget(true);
}

void UI_HandItem::ClearData() {
  // Must come first: ending the effect may repaint the slot, and that needs the token and the
  // flags as they were.
  ClearShowEffect();
  index = -1;
  recipeIngrIdx = -1;
  isReal = false;
  isSpecial = false;
  SetTag(currentLockTagId, cTagLocked, false);
  // Switching off goes by the stored tag and not by the prefix, so this drops an empty tag as well
  // as a full one.
  SetTag(currentAvailableTagId, cTagFull, false);
  tokenTypeId.reset();
  ShowWidget(false);
}

void UI_HandItem::UpdateAvailability() {
  // A real ingredient is already in the hand and a slot without a token has nothing to look for,
  // so both count as available. A wanted special one needs the spice storage placed and a box that
  // holds it; a wanted common one needs the appliance that stores it.
  isAvailable = true;
  if (!isReal && tokenTypeId) {
    if (isSpecial)
      isAvailable = SpiceStorage() != nullptr && SomeBoxHolds(*tokenTypeId);
    else
      isAvailable = ApplianceOf(*tokenTypeId) != nullptr;
  }
  SetTag(currentLockTagId, cTagLocked, !isAvailable);
}

void UI_HandItem::UpdateVisual() {
  UpdateShell();
  UpdateItem();
}

void UI_HandItem::UpdateShell() {
  using Icons = UI_CommonIconsStorage;
  if (isReal)
    SetSpriteIfChanged(frame.Get(), isSpecial ? Icons::GetIngridientFrame_Special()
                                              : Icons::GetIngridientFrame_Common());
  else if (isAvailable)
    SetSpriteIfChanged(frame.Get(), isSpecial ? Icons::GetIngridientFrame_Empty_Special()
                                              : Icons::GetIngridientFrame_Empty_Common());
  else
    SetSpriteIfChanged(frame.Get(), isSpecial ? Icons::GetIngridientFrame_Unavailable_Special()
                                              : Icons::GetIngridientFrame_Unavailable_Common());
}

void UI_HandItem::UpdateItem() {
  if (!tokenTypeId)
    return;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (accessor == nullptr)
    return;
  // Required: a token without view data is a configuration error.
  const client_view_data::ViewData_Token& view = accessor->TokensData().Find(*tokenTypeId);
  SetSpriteIfChanged(icon.Get(), UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()));
  // A wanted ingredient has one style whether special or not; there the frame sprite tells the two
  // apart. The const is cast away below to fit SetStyle's parameter.
  const UI_Style* style =
      isReal ? (isSpecial ? UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special()
                          : UI_StylesStorage::GetPreparedTokenItemStyle_Real_Common())
             : UI_StylesStorage::GetPreparedTokenItemStyle_Desired();
  SetStyle(const_cast<UI_Style*>(style));
}

void UI_HandItem::SetStyle(UI_Style* style) {
  UI_Widget::SetStyle(style);
  if (style == nullptr)
    return;
  if (Engine::Image* back = frame.Get())
    back->SetColor(style->BackgroundColor());
  if (Engine::Image* image = icon.Get()) {
    if (image->Material() != style->MainMaterial())
      image->SetMaterial(style->MainMaterial());
    // Set every time, unlike the material: this is what brings back the alpha that the show effect
    // has faded out.
    image->SetColor(style->ContentColor());
  }
}

void UI_HandItem::OnItemClick() {
  if (!tokenTypeId)
    return;
  // A copy, so the token stays valid for the tip even if opening a screen leads to this slot being
  // cleared.
  const std::string token = *tokenTypeId;
  if (isSpecial) {
    if (!isAvailable) {
      if (IUI_Manager* ui = IUI_Manager::Instance())
        ui->ShowScreen(eScreenType::Ovenry);
      IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
      if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
        tips->ShowMessage_DontHaveSpices(
            hand != nullptr ? hand->GetSpicesForBuy() : std::vector<std::string>{}, cTipsCharacter);
      return;
    }
    if (V_EnvObject_SpiceStorage* storage = SpiceStorage())
      PointAt(*storage);
    return;
  }
  // Searched anew, because isAvailable is true for any real ingredient and says nothing about its
  // appliance. A tap on a real one whose appliance is gone does nothing.
  if (V_EnvObject_Prod* prod = ApplianceOf(token)) {
    PointAt(*prod);
    return;
  }
  if (!isAvailable) {
    if (IUI_Manager* ui = IUI_Manager::Instance())
      ui->ShowScreen(eScreenType::Ovenry);
    if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
      tips->ShowMessage_DontHaveTopping(token, cTipsCharacter);
  }
}

void UI_HandItem::CreateShowEffect() {
  ClearShowEffect();
  // The real look first: the effect covers the change, and without an
  // effect (no template, no canvas) the view still shows what it holds.
  UpdateVisual();
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* effects = accessor != nullptr ? accessor->VisualEffectsData() : nullptr;
  if (effects == nullptr || !tokenTypeId)
    return;
  if (!effects->has_hand()) {
    CoreGameImpl::ResourceManager::Logger().Error(
        "The visual effects data has no Hand entry: the hand shows no ingredient effect.");
    return;
  }
  IUI_Manager* ui = IUI_Manager::Instance();
  Engine::SceneObject* canvas = ui != nullptr ? ui->VisualEffectsCanvas() : nullptr;
  if (canvas == nullptr)
    return;
  const std::string& path = ViewRules::HandIngredientPrefab(*effects);
  // Logged and left, not raised: the slot is already painted, so only the effect is lost.
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    CoreGameImpl::ResourceManager::Logger().Error("The hand's ingredient effect path '" + path +
                                                  "' (visual effects data Hand) is not usable.");
    return;
  }
  showLoader = CoreGameImpl::ResourceManager::Load<UI_Element>(
      path, effectCallbacks, {this, [this](UI_Element* effect) { OnShowEffectLoaded(effect); }},
      canvas);
}

void UI_HandItem::OnShowEffectLoaded(UI_Element* effect) {
  showLoader.reset();
  if (effect == nullptr)
    return;
  Engine::SceneObject& node = effect->GetSceneObject();
  // The load may end after the slot has changed. The node is already loaded by then and would be
  // left over if it were not destroyed here.
  if (!tokenTypeId || !isReal) {
    Engine::Destroy(&node);
    return;
  }
  const auto& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(*tokenTypeId);
  using Icons = UI_CommonIconsStorage;
  effect->MountData(
      Icons::GetSprite(view.iconsdata().small_icon()),
      isSpecial ? Icons::GetIngridientFrame_Special() : Icons::GetIngridientFrame_Common());
  effect->SetStyle(
      const_cast<UI_Style*>(isSpecial ? UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special()
                                      : UI_StylesStorage::GetPreparedTokenItemStyle_Real_Common()));
  glm::vec3 at = GetTransform().Position();
  // Keeps the slot's x and y but takes the depth of the effect's parent: a slot at (3, 2, 5) and a
  // parent at z 0 give (3, 2, 0).
  at.z = node.Parent() != nullptr ? node.Parent()->GetTransform().Position().z : at.z;
  node.GetTransform().SetPosition(at);
  if (Engine::RectTransform* own = GetSceneObject().GetRectTransform())
    if (Engine::RectTransform* rect = node.GetRectTransform())
      rect->SetSizeDelta(own->SizeDelta());
  node.GetTransform().SetLocalScale(glm::vec3(0.0f));
  showEffect = &node;

  // With a duration of 0.5 and a factor of 0.4 the slot fades within 0.2 while the effect grows
  // for the full 0.5. All the tweens start at 0, and OutBack overshoots the full scale before it
  // settles.
  const float fade = showEffectDuration * showEffectFadeFactor;
  auto sequence = Engine::Tweens::NewSequence();
  if (Engine::Image* image = icon.Get())
    sequence->Insert(0.0f, *Engine::Tweens::Fade(*image, 0.0f, fade));
  if (Engine::Image* back = frame.Get())
    sequence->Insert(0.0f, *Engine::Tweens::Fade(*back, 0.0f, fade));
  auto& scale = *Engine::Tweens::Scale(node.GetTransform(), glm::vec3(1.0f), showEffectDuration);
  scale.SetEase(Engine::Ease::OutBack);
  sequence->Insert(0.0f, scale);
  sequence->OnComplete([self = WeakRef<UI_HandItem>(this)] {
    UI_HandItem* item = self.Target();
    if (item == nullptr)
      return;
    // The fade has left the frame transparent. White restores it even for a slot without a token,
    // where UpdateVisual does not run; otherwise the style recolours it next.
    if (Engine::Image* back = item->frame.Get())
      back->SetColor(glm::vec4(1.0f));
    if (item->tokenTypeId)
      item->UpdateVisual();
    if (Engine::SceneObject* done = item->showEffect) {
      item->showEffect = nullptr;
      Engine::Destroy(done);
    }
  });
  showSequence = sequence;
}

void UI_HandItem::ClearShowEffect() {
  if (showLoader) {
    // Disposing the callback record keeps a load that finishes late from reaching
    // OnShowEffectLoaded for a slot that has moved on.
    if (auto record = showLoader->CallbackRecord())
      record->Dispose();
    showLoader.reset();
    if (tokenTypeId)
      UpdateVisual();
  }
  if (Engine::Sequence* sequence = showSequence.Get()) {
    // The reference is reset first, so nothing run by the completion finds the sequence again.
    // Completing is there for the end handler, which restores the colours; killing alone would
    // leave icon and frame half faded.
    showSequence.Reset();
    sequence->Complete();
    sequence->Kill();
  }
  // The end handler clears this pointer when it destroys the node, so only a node it has not dealt
  // with is destroyed here.
  if (Engine::SceneObject* left = showEffect) {
    showEffect = nullptr;
    Engine::Destroy(left);
  }
}

}  // namespace CoreGame
