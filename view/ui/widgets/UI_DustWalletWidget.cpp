/*
 * Keeps one small wallet per ticket in a fading drop-down and mounts the chosen ticket on the
 * widget itself. Mounting a model fills the wallets, then restores the stored choice or picks
 * another; later amount changes only refresh which wallets show. Taps and the fallback both end in
 * ChangeCurrentTokenType, the one place that moves the check mark, remounts and saves the id.
 * Showing and hiding share a single tween handle, and each finishes the running fade through
 * CompleteTween before starting its own.
 */
#include "view/ui/widgets/UI_DustWalletWidget.h"

#include <algorithm>

#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_tokens.pb.h"

#include "core/events/WeakRef.h"
#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/storages/AppStorage.h"

namespace CoreGame {

namespace {

CoreGame::ILog& DustWalletWidgetLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_DustWalletWidget");
  return *log;
}

// A token may belong to several groups, so one Ticket entry among them is enough. An element
// without view data is never a ticket.
bool IsTicket(const GameModels::BM_ValuableElement& element) {
  const client_view_data::ViewData_Token* view = element.ViewDataToken();
  if (view == nullptr)
    return false;
  const auto& groups = view->specificgroupstype();
  return std::find(groups.begin(), groups.end(), client_view_data::ViewData_Token::Ticket) !=
         groups.end();
}

}  // namespace

UI_DustWalletWidget::~UI_DustWalletWidget() {
  // The fade is killed, not completed, because completing a show fade is what starts the fade-out
  // after it.
  if (Engine::Tween* running = tween.Get())
    running->Kill();
  MarkDestroyed();
}

void UI_DustWalletWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_CurrencyWidget::Describe(visitor);
  visitor.Field("changeButton", changeButton);
  visitor.Field("dropDownContainer", dropDownContainer);
  visitor.Field("checkedView", checkedView);
  visitor.Field("checkedViewOffset", checkedViewOffset);
  visitor.Field("showTime", showTime);
  visitor.Field("stayTime", stayTime);
  visitor.Field("hideTime", hideTime);
}

// A wallet with no ticket mounted counts as holding 0, so callers can compare amounts without
// checking the model first.
int64_t UI_DustWalletWidget::AmountOf(const UI_CurrencyWidget& wallet) {
  return wallet.Model() != nullptr ? wallet.Model()->Amount().Value() : 0;
}

// A released wallet yields an empty id, which equals a cleared currentTokenTypeId. The mount check
// in OnChangeButton therefore has to come before IsTicketChangeAvailable compares the two.
std::string UI_DustWalletWidget::TokenOf(const UI_CurrencyWidget& wallet) {
  return wallet.Model() != nullptr ? wallet.Model()->ValuableTypeId() : std::string();
}

void UI_DustWalletWidget::PrepareWidget() {
  // The drop-down starts transparent and deaf to input; CreateTween_Show turns input on again.
  if (Engine::CanvasGroup* group = dropDownContainer.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (UI_Button* button = changeButton.Get())
    static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnChangeButton(); }});
}

void UI_DustWalletWidget::OnChangeButton() {
  // Released by a reload: the wallets hold no ticket until the next mount.
  if (!IsModelMounted())
    return;
  UpdateWalletsView();
  if (IsTicketChangeAvailable())
    CreateTween_Show();
}

// Returns the wallet already made for this id, or makes one. On failure it returns null and
// records nothing, so the next mount tries the same id again.
UI_CurrencyWidget* UI_DustWalletWidget::WalletFor(const std::string& id) {
  for (size_t i = 0; i < ticketIds.size(); ++i)
    if (ticketIds[i] == id)
      return ticketWallets[i];
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  const std::string path = prefabs != nullptr ? prefabs->prefab_ui_currencywallet() : std::string();
  Engine::CanvasGroup* container = dropDownContainer.Get();
  if (path.empty() || !Engine::Resources::IsSafePath(path) || container == nullptr) {
    DustWalletWidgetLog().Error("No ticket wallet template (prefab_ui_currencyWallet) for '" + id +
                                "'.");
    return nullptr;
  }
  UI_CurrencyWidget* made = nullptr;
  // Served inside the call: the result's subscription ends with it.
  WeakCallbacksStorage loading;
  // The callback writes to made through a reference to a local, which works only because it runs
  // before LoadSync returns. Without a loaded object or a currency wallet among its children, made
  // stays null.
  CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
      path, loading,
      {this,
       [this, &made](Engine::SceneObject* loaded) {
         UI_CurrencyWidget* wallet =
             loaded != nullptr ? loaded->GetComponentInChildren<UI_CurrencyWidget>(true) : nullptr;
         if (wallet == nullptr)
           return;
         if (auto* click = wallet->ClickEvent())
           click->AddListener(WeakCallbacks(), {this, [this, wallet](IUI_TapHandler*) {
                                                  ChangeCurrentTokenType(*wallet);
                                                  CreateTween_Hide(0.0f);
                                                }});
         made = wallet;
       }},
      &container->GetSceneObject());
  // Both vectors grow together and are never reordered, so one index names the same wallet and id
  // in each.
  if (made != nullptr) {
    ticketWallets.push_back(made);
    ticketIds.push_back(id);
  }
  return made;
}

void UI_DustWalletWidget::MountModel(GameModels::BM_Root& root) {
  bool anyTicket = false;
  for (const auto& [id, element] : root.Inventory().ValuableElements().Elements()) {
    if (element == nullptr || !IsTicket(*element))
      continue;
    UI_CurrencyWidget* wallet = WalletFor(id);
    if (wallet == nullptr)
      continue;
    // Set only once a wallet exists, so a missing template for every ticket ends like an inventory
    // without tickets. The dereference of first further down relies on this.
    anyTicket = true;
    wallet->MountData(*element);
    // An amount change refreshes visibility only. A chosen ticket that drops to 0 stays chosen
    // until a tap or the next mount.
    element->Amount().ChangeEvent().AddListener(
        ModelCallbacks(),
        {this, [this](GameModels::BM_ValuableElement::IAmount::EventArg) { UpdateWalletsView(); }});
  }
  UpdateWalletsView();
  if (!anyTicket) {
    // Nothing to show and nothing worth remembering.
    DisableWidget();
    hiddenForNoTicket = true;
    return;
  }
  // The widget is enabled again only if the lack of tickets hid it here, so a widget disabled for
  // another reason is left alone.
  if (hiddenForNoTicket) {
    hiddenForNoTicket = false;
    EnableWidget();
  }
  UI_CurrencyWidget* first = nullptr;
  for (UI_CurrencyWidget* wallet : ticketWallets)
    if (first == nullptr && wallet->Model() != nullptr)
      first = wallet;
  // Seeds the key with the first mounted ticket even if it is empty, and the amount check below
  // corrects that. With A holding 0, B holding 5 and no key, A is stored, fails the check, and the
  // fallback chooses and stores B.
  if (!AppStorage::HasKey(lastTokenSaveKey))
    AppStorage::Add(lastTokenSaveKey, TokenOf(*first));
  const std::string stored = AppStorage::Get(lastTokenSaveKey, std::string());
  const auto found = std::find_if(ticketWallets.begin(), ticketWallets.end(), [&](auto* w) {
    return w->Model() != nullptr && TokenOf(*w) == stored;
  });
  // A stored ticket that names no wallet falls back as an empty one does.
  if (found == ticketWallets.end() || AmountOf(**found) < 1)
    SetAvailableOrDefaultWallet();
  else
    ChangeCurrentTokenType(**found);
}

// The wallets and their ids stay; only the mounted tickets go. That lets WalletFor reuse each
// wallet at the next mount.
void UI_DustWalletWidget::ReleaseModel() {
  CompleteTween();
  for (UI_CurrencyWidget* wallet : ticketWallets)
    wallet->Clear();
  Clear();
  // The next mount chooses again and mounts the chosen ticket on itself.
  currentTokenTypeId.clear();
}

void UI_DustWalletWidget::UpdateWalletsView() {
  for (UI_CurrencyWidget* wallet : ticketWallets) {
    if (AmountOf(*wallet) != 0)
      wallet->EnableWidget();
    else
      wallet->DisableWidget();
  }
}

// Takes the first wallet in order that holds any. Amounts 0, 3, 5 disable the first and choose the
// second, leaving the third as it was; amounts 0, 0 choose the first and enable it although it is
// empty.
void UI_DustWalletWidget::SetAvailableOrDefaultWallet() {
  UI_CurrencyWidget* first = nullptr;
  for (UI_CurrencyWidget* wallet : ticketWallets) {
    if (AmountOf(*wallet) > 0) {
      wallet->EnableWidget();
      ChangeCurrentTokenType(*wallet);
      return;
    }
    wallet->DisableWidget();
    // A wallet whose ticket the model no longer has is never the default.
    if (first == nullptr && wallet->Model() != nullptr)
      first = wallet;
  }
  if (first == nullptr)
    return;
  first->EnableWidget();
  ChangeCurrentTokenType(*first);
}

void UI_DustWalletWidget::ChangeCurrentTokenType(UI_CurrencyWidget& wallet) {
  const std::string id = TokenOf(wallet);
  // Choosing the same id again does nothing, not even a remount. ReleaseModel must therefore clear
  // the id, or the new model's element would not be mounted.
  if (id == currentTokenTypeId)
    return;
  currentTokenTypeId = id;
  // The mark becomes a child of the chosen wallet, and the offset is set afterwards because it is
  // relative to that new parent.
  if (Engine::RectTransform* check = checkedView.Get()) {
    check->GetSceneObject().SetParent(&wallet.GetSceneObject(), false);
    check->SetAnchoredPosition(checkedViewOffset);
  }
  if (wallet.Model() != nullptr)
    MountData(*wallet.Model());
  AppStorage::Add(lastTokenSaveKey, id);
}

// The chosen ticket counts even at 0. With A chosen at 0 and B at 4 the count is 2 and the
// drop-down may open; with A chosen at 4 and B at 0 it is 1 and it may not.
bool UI_DustWalletWidget::IsTicketChangeAvailable() const {
  const auto count = std::count_if(ticketWallets.begin(), ticketWallets.end(), [&](auto* wallet) {
    return AmountOf(*wallet) > 0 || TokenOf(*wallet) == currentTokenTypeId;
  });
  return count > 1;
}

void UI_DustWalletWidget::CompleteTween() {
  // The handle is emptied before completing because the completion handler may call
  // CreateTween_Hide, which calls this method again. The nested call then finds nothing to
  // complete, and the fade it stores is left for the check below.
  Engine::TweenRef<Engine::Tween> running = tween;
  tween.Reset();
  if (Engine::Tween* t = running.Get())
    t->Complete();
  // What the completion started (the fade-out after a stay) goes with it.
  if (Engine::Tween* followUp = tween.Get())
    followUp->Kill();
  tween.Reset();
}

void UI_DustWalletWidget::CreateTween_Show() {
  CompleteTween();
  Engine::CanvasGroup* group = dropDownContainer.Get();
  if (group == nullptr)
    return;
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  // The fade's setters hold their own reference to the group and check it at each step, so they do
  // not depend on this widget.
  Engine::Ref<Engine::CanvasGroup> target = dropDownContainer;
  auto fade = Engine::Tweens::To<float>(
      [target] { return target.Get() != nullptr ? target.Get()->Alpha() : 0.0f; },
      [target](const float& v) {
        if (Engine::CanvasGroup* g = target.Get())
          g->SetAlpha(v);
      },
      1.0f, showTime);
  // The handler needs the widget itself, so it holds it weakly and does nothing once the widget is
  // gone.
  WeakRef<UI_DustWalletWidget> self(this);
  fade->OnComplete([self] {
    UI_DustWalletWidget* wallet = self.Target();
    if (wallet != nullptr && wallet->stayTime > 0.0f)
      wallet->CreateTween_Hide(wallet->stayTime);
  });
  tween = fade;
}

// The delay serves as the stay time. A tap during the show fade passes 0: CompleteTween ends that
// fade at full alpha, drops the fade-out it started, and this one replaces it.
void UI_DustWalletWidget::CreateTween_Hide(float delay) {
  CompleteTween();
  if (dropDownContainer.Get() == nullptr)
    return;
  Engine::Ref<Engine::CanvasGroup> target = dropDownContainer;
  auto fade = Engine::Tweens::To<float>(
      [target] { return target.Get() != nullptr ? target.Get()->Alpha() : 0.0f; },
      [target](const float& v) {
        if (Engine::CanvasGroup* g = target.Get())
          g->SetAlpha(v);
      },
      0.0f, hideTime);
  fade->SetDelay(delay);
  // Input is turned off when the fade starts and not here, so tickets can still be tapped during
  // the delay.
  fade->OnStart([target] {
    if (Engine::CanvasGroup* g = target.Get()) {
      g->SetInteractable(false);
      g->SetBlocksRaycasts(false);
    }
  });
  tween = fade;
}

}  // namespace CoreGame
