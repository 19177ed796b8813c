#pragma once
// UI_LootboxWindow: the root of the lootbox window template, a small 3-D
// scene seen by its own camera, and the sequence that opens the player's
// chests one after the other.
//
// MountData(chest): the backdrop fades in (taps ignored), then the chest's
// effect and chest templates load under objectsContainer. Each tap on
// skipBtn moves the sequence on: it opens the chest when it is ready; with
// the chest gone it opens the first packet that is ready; with nothing left
// it places the next chest of the inventory at once, or, with none, shows
// the main screen and flies every reward shown since MountData to the HUD.
// While packets are still loading nothing moves on. The chest's "Opened"
// throws one packet per reward (in reward order) to the dispersion's
// layout; a packet's "Opened" leaves a card in uiContainer.
//
// windowImage shows windowCamera's picture and is the window's touch
// layer: a tap whose point on it hits a chest or packet (through the
// camera, on its layers) taps that object first, when it is ready.
//
// A chest that does not open (the request fails), a chest template that is
// unsafe or does not load, and a window mounted without a chest show the
// failure box and return to the main screen; the chest stays in the
// inventory. Template paths from view data must pass IsSafePath. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "model/commerce/BM_RewardList.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_PointsDispersion.h"
#include "view/world/input/TapGameBehaviour.h"

namespace GameModels {
class BM_Chest;
}  // namespace GameModels

namespace CoreGame {

class UI_Chest;
class UI_ChestPacket;
class UI_ChestPacketGift;

class UI_LootboxWindow : public GameBehaviour {
 public:
  static constexpr const char* cOpenFailedText = "msgbox_chest_open_failed";

  ~UI_LootboxWindow() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- editor settings ----
  Engine::Ref<Engine::Camera> windowCamera;
  float appearTime = 1.0f;
  Engine::Ref<UI_Button> skipBtn;
  Engine::Ref<Engine::CanvasGroup> backCanvasGroup;
  float packetsZpos = -7.0f;
  Engine::Ref<Engine::Transform> objectsContainer;
  Engine::Ref<Engine::RectTransform> uiContainer;
  Engine::Ref<UI_PointsDispersion_v2> packetsDispersion;
  Engine::Ref<Engine::RawImage> windowImage;

  void MountData(GameModels::BM_Chest* chest);
  // What a tap on skipBtn does (the point: where it was released).
  void OnSkipTap();
  void OnSkipTap(const glm::vec2& screenPoint);
  // The chest or packet seen at that screen point on windowImage, or null.
  TapGameBehaviour* TouchedObject(const glm::vec2& screenPoint) const;

  UI_Chest* Chest() const { return chest.Target(); }
  std::vector<UI_ChestPacket*> Packets() const;
  std::vector<UI_ChestPacketGift*> Gifts() const;
  const GameModels::BM_RewardList& Rewards() const { return rewards; }
  bool IsReadyForOpen() const { return isReadyForOpen; }

  // The first chest the inventory holds, or null.
  static GameModels::BM_Chest* FirstInventoryChest();
  // The inventory's chest of that type, or null (gone once spent).
  static GameModels::BM_Chest* FindInventoryChest(uint32_t chestTypeId);
  // The failure box, then the main screen.
  static void FailAndReturn(const std::string& logLine);

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void MountChestData(GameModels::BM_Chest& chestData);
  void OnChestLoaded(UI_Chest* loaded, GameModels::BM_Chest* chestData);
  void OnChestOpen(UI_Chest& opened);
  void OnChestStartHiding();
  void RemoveChest(UI_Chest& removed);
  void OnChestOpenFailed();
  void OnPacketLoaded(UI_ChestPacket* packet,
                      const config_game::Reward& reward,
                      const glm::vec3& start,
                      const glm::vec3& screenPoint,
                      const glm::vec3& rotation);
  void OnPacketOpen(UI_ChestPacket& packet);
  void RemovePacket(UI_ChestPacket& packet);
  void ClearWindow(bool despawning);
  void Exit();

  WeakRef<UI_Chest> chest;
  std::vector<WeakRef<UI_ChestPacket>> packets;
  std::vector<WeakRef<UI_ChestPacketGift>> gifts;
  WeakRef<Engine::SceneObject> openedChestEffect;
  GameModels::BM_RewardList rewards;
  bool isReadyForOpen = false;
  size_t packetsLoading = 0;
  std::string packetPrefab;
  Engine::TweenRef<Engine::Tween> fade;
  // Loads and subscriptions of the chest in place; ClearWindow ends them.
  WeakCallbacksStorage chestCallbacks;
  WeakCallbacksStorage buttonCallbacks;
};

}  // namespace CoreGame
