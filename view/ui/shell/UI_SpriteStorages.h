#pragma once
// The UI's other named-sprite storages (settings assets under
// "App/SingletonsData/<class name>"): large original images, customer
// portraits and the logos of environment styles. Each is a plain sprite
// storage; a missing name logs and answers the default sprite. Main thread
// only.
#include "view/world/toolkit/V_SpriteStorage.h"

namespace CoreGame {

class UI_OriginalIconsStorage final : public V_SpriteStorage<UI_OriginalIconsStorage> {
 public:
  ~UI_OriginalIconsStorage() override { KillLifeToken(); }

  static const Engine::AssetRef& GetTaskDetailsBackground_RestaurantOrder() {
    return GetSprite("inner_order_bg");
  }
  static const Engine::AssetRef& GetTaskDetailsBackground_LocalMission() {
    return GetSprite("outer_order_bg");
  }
  static const Engine::AssetRef& GetTaskDetailsBackground_Narrative() {
    return GetSprite("narrative_order_bg");
  }
};

class UI_CustomersIconsStorage final : public V_SpriteStorage<UI_CustomersIconsStorage> {
 public:
  ~UI_CustomersIconsStorage() override { KillLifeToken(); }

  static const Engine::AssetRef& GetCustomerPortrait_Default() {
    return GetSprite("customer_icon");
  }
};

class UI_EnvStylesSpritesStorage final : public V_SpriteStorage<UI_EnvStylesSpritesStorage> {
 public:
  ~UI_EnvStylesSpritesStorage() override { KillLifeToken(); }
};

}  // namespace CoreGame
