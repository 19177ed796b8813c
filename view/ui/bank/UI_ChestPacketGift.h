#pragma once
// UI_ChestPacketGift: the card an opened packet leaves on the lootbox
// screen. A reward with a token shows its first token's small icon and
// display count; any other reward leaves the card as its template made it.
// A token without view data is "Element with <id> not found.". Main thread
// only.
#include "config_game/config_reward.pb.h"

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_ChestPacketGift : public UI_Behaviour {
 public:
  ~UI_ChestPacketGift() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> count;

  void MountData(const config_game::Reward& reward);
  void Remove();
};

}  // namespace CoreGame
