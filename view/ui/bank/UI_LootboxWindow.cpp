/*
 * Runs the lootbox sequence: fade in, load a chest, let it open, fly out one packet per reward,
 * leave a card for each opened packet, then go on to the next chest or exit. OnSkipTap is the
 * driver: each tap advances one step, judged by what is still in chest, packets and
 * packetsLoading. Loads and view events are tied to chestCallbacks, so ClearWindow can cut them
 * all off at once. Rewards add up over the chests opened in a row and are shown as effects after
 * Exit switches the screen.
 */
#include "view/ui/bank/UI_LootboxWindow.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/bank/UI_Chest.h"
#include "view/ui/bank/UI_ChestPacket.h"
#include "view/ui/bank/UI_ChestPacketGift.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

namespace {

ILog& LootboxWindowLog() {
  static const auto log = LogManager::GetLogger("UI_LootboxWindow");
  return *log;
}

// A template path from view data: empty or unsafe ones load nothing.
bool IsLoadablePath(const std::string& path, const char* what) {
  if (path.empty()) {
    LootboxWindowLog().Warn(std::string("No ") + what + " template is named");
    return false;
  }
  if (!Engine::Resources::IsSafePath(path)) {
    LootboxWindowLog().Error(std::string("The ") + what + " template path is refused: " + path);
    return false;
  }
  return true;
}

// Where this frame's last pointer went up (the tap that clicked).
std::optional<glm::vec2> ReleasedPoint() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (runtime == nullptr)
    return std::nullopt;
  // Read from the newest event back, so when two pointers go up in one frame the later one counts.
  const auto& events = runtime->Events().GetInput().PointerEventsThisFrame();
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == Engine::PointerEvent::Kind::Up)
      return it->position;
  return std::nullopt;
}

const client_view_data::ViewData_GlobalPrefabs* GlobalPrefabs() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  return accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
}

}  // namespace

UI_LootboxWindow::~UI_LootboxWindow() {
  MarkDestroyed();
  // The fade may still be running when the window goes; it must not go on changing a backdrop that
  // is being destroyed.
  if (Engine::Tween* running = fade.Get())
    running->Kill();
}

void UI_LootboxWindow::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("windowCamera", windowCamera);
  visitor.Field("appearTime", appearTime);
  visitor.Field("skipBtn", skipBtn);
  visitor.Field("backCanvasGroup", backCanvasGroup);
  visitor.Field("packetsZpos", packetsZpos);
  visitor.Field("objectsContainer", objectsContainer);
  visitor.Field("uiContainer", uiContainer);
  visitor.Field("packetsDispersion", packetsDispersion);
  visitor.Field("windowImage", windowImage);
}

void UI_LootboxWindow::OnConstructed() {
  GameBehaviour::OnConstructed();
}

void UI_LootboxWindow::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  buttonCallbacks.Clear();
  if (UI_Button* button = skipBtn.Get())
    static_cast<::IUI_TapHandler&>(*button).ClickEvent().AddListener(
        buttonCallbacks, {this, [this](::IUI_TapHandler*) {
                            // With a release point the tap can pick the object under it; without
                            // one it just advances the sequence.
                            if (const auto point = ReleasedPoint())
                              OnSkipTap(*point);
                            else
                              OnSkipTap();
                          }});
}

void UI_LootboxWindow::ClearBeforeDespawn() {
  GameBehaviour::ClearBeforeDespawn();
  // True means that references and callbacks are dropped but the chest, packets and cards are not
  // destroyed from here.
  ClearWindow(true);
}

// Looks up one type whatever its count, unlike FirstInventoryChest, which passes over entries with
// a count of zero.
GameModels::BM_Chest* UI_LootboxWindow::FindInventoryChest(uint32_t chestTypeId) {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  const auto& held = GameModels::GameModelsRoot::BmInventory().Chests().Elements();
  const auto found = held.find(chestTypeId);
  return found != held.end() && found->second ? found->second.get() : nullptr;
}

// Follows the container's own order. With type 1 at count 0 and type 4 at count 2, it returns type
// 4.
GameModels::BM_Chest* UI_LootboxWindow::FirstInventoryChest() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  for (const auto& [id, held] : GameModels::GameModelsRoot::BmInventory().Chests().Elements())
    if (held && held->Count().Value() != 0)
      return held.get();
  return nullptr;
}

// Static, because the screen also calls it when no window exists yet. The message box is optional,
// but the switch to the main screen happens with or without it, so the player is not left here.
void UI_LootboxWindow::FailAndReturn(const std::string& logLine) {
  LootboxWindowLog().Warn(logLine);
  IUI_Manager* ui = IUI_Manager::Instance();
  if (ui == nullptr)
    return;
  if (IUI_ScreenWidget* frame = ui->GetWidgetFrame(eWidgetType::MessageBox)) {
    if (auto* box = dynamic_cast<IUI_MessageBoxWidget_Frame*>(frame)) {
      using Kelvra::Game::LocalizationManager;
      box->MountData(LocalizationManager::GetText(cOpenFailedText),
                     LocalizationManager::GetText("msg_box_default_header"),
                     LocalizationManager::GetText("msg_box_default_conf"), "",
                     WeakDelegateArgs1<bool>());
      frame->ShowWidget(true);
    }
  }
  ui->ShowScreen(eScreenType::Ovenry);
}

void UI_LootboxWindow::MountData(GameModels::BM_Chest* chestData) {
  // Reset here and not in ClearWindow: going on to the next chest also clears the window, and the
  // rewards gathered so far must survive that until Exit.
  rewards = GameModels::BM_RewardList();
  ClearWindow(false);
  if (chestData == nullptr) {
    FailAndReturn("The lootbox was opened without a chest");
    return;
  }
  // The id is taken now because the chest may leave the inventory during the fade, which would
  // leave the pointer dangling.
  const uint32_t heldType = chestData->ChestTypeId();
  if (Engine::Tween* running = fade.Get())
    running->Kill();
  Engine::CanvasGroup* backdrop = backCanvasGroup.Get();
  // Without a backdrop or a positive time there is nothing to animate, so the chest is mounted at
  // once. The negated comparison also sends a NaN time this way.
  if (backdrop == nullptr || !(appearTime > 0.0f)) {
    if (backdrop != nullptr)
      backdrop->SetAlpha(1.0f);
    MountChestData(*chestData);
    return;
  }
  backdrop->SetAlpha(0.0f);
  auto tween = Engine::Tweens::Fade(*backdrop, 1.0f, appearTime);
  tween->SetLink(GetSceneObject());
  // The fade's end may come after the window is gone, so the callback goes through a weak
  // reference and does nothing then.
  WeakRef<UI_LootboxWindow> self(this);
  tween->OnComplete([self, heldType] {
    UI_LootboxWindow* window = self.Target();
    if (window == nullptr)
      return;
    // Looked up afresh: the same type if still held, else the first chest with a count, else the
    // sequence fails.
    GameModels::BM_Chest* target = FindInventoryChest(heldType);
    if (target == nullptr)
      target = FirstInventoryChest();
    if (target == nullptr) {
      FailAndReturn("The chest to open is gone");
      return;
    }
    window->MountChestData(*target);
  });
  fade = tween;
}

void UI_LootboxWindow::MountChestData(GameModels::BM_Chest& chestData) {
  // Hides the effect left from the chest before, which would otherwise stay visible behind the new
  // one.
  if (Engine::SceneObject* effect = openedChestEffect.Target())
    effect->SetActive(false);
  const client_view_data::ViewData_Chest& view = chestData.ViewData();
  // Kept: the chest may be spent (gone from the inventory) before it opens.
  packetPrefab = view.packetprefab();
  Engine::SceneObject* parent =
      objectsContainer.Get() != nullptr ? &objectsContainer.Get()->GetSceneObject() : nullptr;
  // The effect is optional: without one the chest still loads. The empty test comes first so that
  // a chest with no effect logs no warning.
  if (!view.effectprefab().empty() && IsLoadablePath(view.effectprefab(), "chest effect")) {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        view.effectprefab(), chestCallbacks,
        {this,
         [this](Engine::SceneObject* effect) {
           if (effect == nullptr)
             return;
           // Held inactive until the chest starts hiding; OnChestStartHiding turns it on.
           effect->SetActive(false);
           openedChestEffect = WeakRef<Engine::SceneObject>(effect);
         }},
        parent);
  }
  // Unlike the effect, the chest template is required, since without a chest there is nothing to
  // tap.
  if (!IsLoadablePath(view.prefab(), "chest")) {
    FailAndReturn("The chest " + std::to_string(chestData.ChestTypeId()) +
                  " has no loadable template");
    return;
  }
  const uint32_t heldType = chestData.ChestTypeId();
  try {
    CoreGameImpl::ResourceManager::Load<UI_Chest>(
        view.prefab(), chestCallbacks,
        {this, [this, heldType](
                   UI_Chest* loaded) { OnChestLoaded(loaded, FindInventoryChest(heldType)); }},
        parent);
  } catch (const std::exception& error) {
    // A broken template must not leave the player on a screen without a way out.
    LootboxWindowLog().Error("The chest " + std::to_string(heldType) + " template does not load",
                             error);
    // Also cuts off the effect's callback and any chest already taken in before the screen is
    // left.
    ClearWindow(false);
    FailAndReturn("The chest did not load");
  }
}

void UI_LootboxWindow::OnChestLoaded(UI_Chest* loaded, GameModels::BM_Chest* chestData) {
  // The chest may have left the inventory while its template loaded. The loaded object then has no
  // model to open, so it is destroyed rather than left in the scene.
  if (loaded == nullptr || chestData == nullptr) {
    if (loaded != nullptr)
      BaseUtils::DestroyGo(loaded);
    FailAndReturn("The chest did not load");
    return;
  }
  // From here taps count; until now OnSkipTap returns at once, so a tap during loading cannot skip
  // the chest or leave the screen.
  isReadyForOpen = true;
  chest = WeakRef<UI_Chest>(loaded);
  loaded->MountData(*chestData);
  loaded->OpenEvent().AddListener(chestCallbacks,
                                  {this, [this](UI_Chest* opened) { OnChestOpen(*opened); }});
  loaded->StartHiddingEvent().AddListener(chestCallbacks,
                                          {this, [this](UI_Chest*) { OnChestStartHiding(); }});
  // Removing the chest is what lets later taps reach the packets, because OnSkipTap stops at the
  // chest while it is there.
  loaded->CompleteOpenEvent().AddListener(
      chestCallbacks, {this, [this](UI_Chest* removed) { RemoveChest(*removed); }});
  loaded->OpenFailedEvent().AddListener(chestCallbacks,
                                        {this, [this](UI_Chest*) { OnChestOpenFailed(); }});
}

void UI_LootboxWindow::OnChestOpenFailed() {
  ClearWindow(false);
  FailAndReturn("The chest did not open: back to the main screen");
}

// Finds the chest or packet under a screen point. The point is mapped through windowImage to a
// ray, which is cast against the layers windowCamera draws, up to its far plane. Null means that
// nothing tappable was hit or that the image, camera or runtime is missing.
TapGameBehaviour* UI_LootboxWindow::TouchedObject(const glm::vec2& screenPoint) const {
  const Engine::RawImage* image = windowImage.Get();
  const Engine::Camera* camera = windowCamera.Get();
  if (image == nullptr || camera == nullptr)
    return nullptr;
  Engine::Canvas* canvas = image->GetCanvas();
  Engine::Ray ray;
  if (!image->ScreenPointToCameraRay(screenPoint,
                                     canvas != nullptr ? canvas->EventCamera() : nullptr, ray))
    return nullptr;
  // At most eight hits are looked at, without allocating per tap; colliders beyond that are not
  // seen.
  std::array<Engine::RaycastHit, 8> hits;
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (runtime == nullptr)
    return nullptr;
  const int count =
      Engine::Physics::RaycastNonAlloc(runtime->Scenes(), ray, hits, camera->FarClipPlane(),
                                       static_cast<int>(camera->CullingMask()));
  // Hits are tried in the order the query gives them. Colliders that belong to neither a chest nor
  // a packet are passed over, so they do not block the tap.
  for (int i = 0; i < count; ++i) {
    const Engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (collider == nullptr)
      continue;
    Engine::SceneObject& object = collider->GetSceneObject();
    // The collider may sit on a child of the template, so the component is searched for upwards.
    if (auto* hitChest = object.GetComponentInParent<UI_Chest>())
      return hitChest;
    if (auto* hitPacket = object.GetComponentInParent<UI_ChestPacket>())
      return hitPacket;
  }
  return nullptr;
}

// An object under the finger goes first, if it is ready. With three closed packets, a tap on the
// third opens the third, while a tap beside them opens the first. A tap on a packet already opened
// also falls through to the plain skip.
void UI_LootboxWindow::OnSkipTap(const glm::vec2& screenPoint) {
  if (isReadyForOpen) {
    TapGameBehaviour* touched = TouchedObject(screenPoint);
    if (auto* hitChest = dynamic_cast<UI_Chest*>(touched);
        hitChest != nullptr && hitChest->IsReadyToTap()) {
      hitChest->OnTap();
      return;
    }
    if (auto* hitPacket = dynamic_cast<UI_ChestPacket*>(touched);
        hitPacket != nullptr && hitPacket->IsReadyToTap()) {
      hitPacket->OnTap();
      return;
    }
  }
  OnSkipTap();
}

// Takes the first step that applies: tap the chest, open one packet, wait, mount the next chest,
// or exit.
void UI_LootboxWindow::OnSkipTap() {
  if (!isReadyForOpen)
    return;
  if (UI_Chest* current = chest.Target()) {
    if (current->IsReadyToTap())
      current->OnTap();
    // Returns even when the chest did not take the tap, so taps during the request or the opening
    // animation are swallowed.
    return;
  }
  // One packet per tap, in the order they loaded. If the first of three is already open, this
  // opens the second.
  for (const WeakRef<UI_ChestPacket>& held : packets) {
    UI_ChestPacket* packet = held.Target();
    if (packet != nullptr && packet->IsReadyToTap()) {
      packet->OnTap();
      return;
    }
  }
  // An opened packet stays in the list until its animation completes, and one still loading is not
  // in the list yet. Both have to be done before moving on, or the next chest would clear them
  // away.
  if (!packets.empty() || packetsLoading != 0)
    return;
  if (GameModels::BM_Chest* next = FirstInventoryChest()) {
    // The next chest is mounted directly, without the fade and without MountData, which would
    // reset the gathered rewards.
    ClearWindow(false);
    MountChestData(*next);
    return;
  }
  Exit();
}

void UI_LootboxWindow::Exit() {
  ClearWindow(false);
  IUI_Manager* ui = IUI_Manager::Instance();
  if (ui == nullptr)
    return;
  // What the effects need outlives the screen switch, which may despawn us.
  const GameModels::BM_RewardList shown = rewards;
  const bool withEffects = V_VisualSystem::IsAlive();
  glm::vec3 start(0.0f);
  // Read before ShowScreen, like the copy of the rewards above.
  if (Engine::RectTransform* root = withEffects ? ui->RootRect() : nullptr)
    start = root->Position();
  ui->ShowScreen(eScreenType::Ovenry);
  // Asked again because the screen switch in between may have ended the visual system.
  if (withEffects && V_VisualSystem::IsAlive())
    V_VisualSystem::Instance().SpawnRewardListVisualEffects(&shown, start);
}

// Collects the chest's rewards and starts loading a packet for each. The rewards are added before
// any early return, so they still reach the effects in Exit when no packet can be shown.
void UI_LootboxWindow::OnChestOpen(UI_Chest& opened) {
  const config_game::RewardList& list = opened.RewardListData();
  for (const config_game::Reward& reward : list.rewards())
    rewards.AddReward(&reward, false);
  const std::string packetPath = packetPrefab;
  if (list.rewards_size() == 0)
    return;
  if (!IsLoadablePath(packetPath, "packet"))
    return;
  Engine::Transform* container = objectsContainer.Get();
  const glm::vec3 origin = container != nullptr ? container->Position() : glm::vec3(0.0f);
  const glm::vec3 start = origin + glm::vec3(0.0f, 0.0f, packetsZpos);
  const int count = list.rewards_size();
  std::vector<glm::vec3> rotations;
  std::vector<glm::vec3> points;
  if (UI_PointsDispersion_v2* dispersion = packetsDispersion.Get())
    points = dispersion->GetPoints_Screen_Full(count, windowCamera.Get(), rotations);
  // Brings both lists to exactly one entry per reward, so the indexing below stays in range. With
  // five rewards and three points from the dispersion, the last two get zero vectors; with no
  // dispersion, all five do.
  points.resize(static_cast<size_t>(count), glm::vec3(0.0f));
  rotations.resize(static_cast<size_t>(count), glm::vec3(0.0f));
  // Used as the z of the screen point, which ScreenToWorldPoint needs to place the packet in
  // depth. A container at local z 10 with packetsZpos of -2 gives 8.
  const float depth = (container != nullptr ? container->LocalPosition().z : 0.0f) + packetsZpos;
  Engine::SceneObject* parent = container != nullptr ? &container->GetSceneObject() : nullptr;
  for (int i = 0; i < count; ++i) {
    glm::vec3 screenPoint = points[static_cast<size_t>(i)];
    screenPoint.z = depth;
    const glm::vec3 rotation = rotations[static_cast<size_t>(i)];
    // Copied for the callback, because the chest that owns the list may be destroyed before the
    // packet loads.
    const config_game::Reward reward = list.rewards(i);
    // Counted before the load starts, so a load that completes inside the call finds its own count
    // to take off.
    ++packetsLoading;
    CoreGameImpl::ResourceManager::Load<UI_ChestPacket>(
        packetPath, chestCallbacks,
        {this,
         [this, reward, start, screenPoint, rotation](UI_ChestPacket* packet) {
           OnPacketLoaded(packet, reward, start, screenPoint, rotation);
         }},
        parent);
  }
}

void UI_LootboxWindow::OnPacketLoaded(UI_ChestPacket* packet,
                                      const config_game::Reward& reward,
                                      const glm::vec3& start,
                                      const glm::vec3& screenPoint,
                                      const glm::vec3& rotation) {
  // Lowered before the null test: a packet that fails to load must not stay counted, or OnSkipTap
  // would wait for it forever. The test for zero keeps the count from going below it.
  if (packetsLoading != 0)
    --packetsLoading;
  if (packet == nullptr) {
    LootboxWindowLog().Warn("A packet did not load");
    return;
  }
  // Must come before MountData, whose path begins at the packet's current position.
  packet->GetTransform().SetPosition(start);
  const Engine::Camera* camera = windowCamera.Get();
  // Without a camera the screen point itself serves as the end point, and the packet faces the
  // world origin.
  const glm::vec3 end = camera != nullptr ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
  const glm::vec3 lookAt = camera != nullptr ? camera->GetTransform().Position() : glm::vec3(0.0f);
  // The dispersion's rotation is taken as Euler angles in degrees, hence the step to radians
  // before the quaternion is built.
  packet->MountData(reward, end, screenPoint, lookAt, glm::quat(glm::radians(rotation)));
  packets.emplace_back(packet);
  packet->OpenEvent().AddListener(
      chestCallbacks, {this, [this](UI_ChestPacket* opened) { OnPacketOpen(*opened); }});
  packet->CompleteOpenEvent().AddListener(
      chestCallbacks, {this, [this](UI_ChestPacket* done) { RemovePacket(*done); }});
}

void UI_LootboxWindow::OnChestStartHiding() {
  if (Engine::SceneObject* effect = openedChestEffect.Target())
    effect->SetActive(true);
}

// Forgets the chest before destroying it, so the next tap already goes to the packets. The
// comparison leaves a newer chest in place if a different one is being removed.
void UI_LootboxWindow::RemoveChest(UI_Chest& removed) {
  if (chest.Target() == &removed)
    chest = WeakRef<UI_Chest>();
  BaseUtils::DestroyGo(&removed);
}

// Puts a reward card where the packet's loot appears on the screen. The card is optional: without
// its template the packet still opens and is removed as usual.
void UI_LootboxWindow::OnPacketOpen(UI_ChestPacket& packet) {
  const auto* prefabs = GlobalPrefabs();
  if (prefabs == nullptr || !IsLoadablePath(prefabs->prefab_chest_packet_gift(), "reward card"))
    return;
  const Engine::Camera* camera = windowCamera.Get();
  glm::vec3 screenPoint = camera != nullptr ? camera->WorldToScreenPoint(packet.RewardPosition())
                                            : packet.RewardPosition();
  screenPoint.z = 0.0f;
  Engine::RectTransform* container = uiContainer.Get();
  // Position and reward are taken now, since the packet may be destroyed by its own animation
  // before the card has loaded.
  const config_game::Reward reward = packet.RewardData();
  CoreGameImpl::ResourceManager::Load<UI_ChestPacketGift>(
      prefabs->prefab_chest_packet_gift(), chestCallbacks,
      {this,
       [this, reward, screenPoint, camera](UI_ChestPacketGift* gift) {
         if (gift == nullptr)
           return;
         // Read again, as the container may have gone during the load. If it has, or the point
         // cannot be converted, the card stays where its template puts it.
         Engine::RectTransform* area = uiContainer.Get();
         glm::vec2 local(0.0f);
         if (area != nullptr && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                    *area, glm::vec2(screenPoint), camera, local))
           if (auto* rect = dynamic_cast<Engine::RectTransform*>(&gift->GetTransform()))
             rect->SetAnchoredPosition(local);
         // A token without view data throws. Catching it here keeps the card, which is then still
         // listed in gifts and removed with the others.
         try {
           gift->MountData(reward);
         } catch (const std::exception& error) {
           LootboxWindowLog().Error("A reward card cannot show its token", error);
         }
         gifts.emplace_back(gift);
       }},
      container != nullptr ? &container->GetSceneObject() : nullptr);
}

void UI_LootboxWindow::RemovePacket(UI_ChestPacket& packet) {
  packets.erase(std::remove_if(packets.begin(), packets.end(),
                               [&packet](const WeakRef<UI_ChestPacket>& held) {
                                 // Dead references are swept out too; left in, they would keep the
                                 // list from becoming empty and hold OnSkipTap back.
                                 return held.Target() == nullptr || held.Target() == &packet;
                               }),
                packets.end());
  BaseUtils::DestroyGo(&packet);
}

// Returns the window to the state before a chest is loaded. The rewards are left alone, so
// clearing between two chests loses none of them.
void UI_LootboxWindow::ClearWindow(bool despawning) {
  // First of all, so that no pending load or event of the old chest can add to the lists while
  // they are emptied.
  chestCallbacks.Clear();
  packetsLoading = 0;
  if (!despawning) {
    if (UI_Chest* current = chest.Target())
      BaseUtils::DestroyGo(current);
    for (const WeakRef<UI_ChestPacket>& held : packets)
      if (UI_ChestPacket* packet = held.Target())
        BaseUtils::DestroyGo(packet);
    for (const WeakRef<UI_ChestPacketGift>& held : gifts)
      if (UI_ChestPacketGift* gift = held.Target())
        gift->Remove();
  }
  chest = WeakRef<UI_Chest>();
  packets.clear();
  gifts.clear();
  // Taps are ignored from here until OnChestLoaded takes in another chest.
  isReadyForOpen = false;
}

// Packets already destroyed are left out, so the result can be shorter than the stored list. The
// pointers own nothing and should not be kept across frames.
std::vector<UI_ChestPacket*> UI_LootboxWindow::Packets() const {
  std::vector<UI_ChestPacket*> out;
  for (const WeakRef<UI_ChestPacket>& held : packets)
    if (UI_ChestPacket* packet = held.Target())
      out.push_back(packet);
  return out;
}

std::vector<UI_ChestPacketGift*> UI_LootboxWindow::Gifts() const {
  std::vector<UI_ChestPacketGift*> out;
  for (const WeakRef<UI_ChestPacketGift>& held : gifts)
    if (UI_ChestPacketGift* gift = held.Target())
      out.push_back(gift);
  return out;
}

}  // namespace CoreGame
