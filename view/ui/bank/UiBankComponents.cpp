/*
 * Binds the bank, offers and lootbox component classes to string names in the engine's component
 * registry. It is one flat function that keeps no state of its own and returns nothing, and no
 * call uses the result of another. The names are plain literals, so renaming a class leaves its
 * registered name as it was.
 */
#include "view/ui/bank/UiBankComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/bank/UI_Chest.h"
#include "view/ui/bank/UI_ChestPacket.h"
#include "view/ui/bank/UI_ChestPacketGift.h"
#include "view/ui/bank/UI_LootBoxScreen.h"
#include "view/ui/bank/UI_LootboxWindow.h"
#include "view/ui/bank/UI_OffersToBuyHudBtnWidget.h"
#include "view/ui/bank/UI_OffersToBuyScreen.h"

namespace CoreGame {

void RegisterUiBankComponents() {
  Engine::ComponentRegistry::Register<UI_BankLotWidget>("UI_BankLotWidget");
  Engine::ComponentRegistry::Register<UI_BankLotsGroup>("UI_BankLotsGroup");
  Engine::ComponentRegistry::Register<UI_BankScreen>("UI_BankScreen");
  Engine::ComponentRegistry::Register<UI_BankScreen_Frame>("UI_BankScreen_Frame");
  Engine::ComponentRegistry::Register<UI_OffersToBuy_Content>("UI_OffersToBuy_Content");
  Engine::ComponentRegistry::Register<UI_OffersToBuy_Card>("UI_OffersToBuy_Card");
  Engine::ComponentRegistry::Register<UI_OffersToBuyGroupWidget>("UI_OffersToBuyGroupWidget");
  Engine::ComponentRegistry::Register<UI_OffersToBuyScreen>("UI_OffersToBuyScreen");
  // The frame derives from UI_Screen_Specific over the screen, not from the screen itself, so it
  // needs an entry of its own beside UI_OffersToBuyScreen.
  Engine::ComponentRegistry::Register<UI_OffersToBuyScreen_Frame>("UI_OffersToBuyScreen_Frame");
  // This class lives in another namespace and has to be qualified here; its registered name still
  // carries no namespace.
  Engine::ComponentRegistry::Register<
      Client::View::UI::Widgets::Buttons::UI_OffersToBuyHudBtnWidget>("UI_OffersToBuyHudBtnWidget");
  Engine::ComponentRegistry::Register<UI_LootBoxScreen_Frame>("UI_LootBoxScreen_Frame");
  Engine::ComponentRegistry::Register<UI_LootBoxScreen>("UI_LootBoxScreen");
  Engine::ComponentRegistry::Register<UI_LootboxWindow>("UI_LootboxWindow");
  Engine::ComponentRegistry::Register<UI_Chest>("UI_Chest");
  Engine::ComponentRegistry::Register<UI_ChestPacket>("UI_ChestPacket");
  Engine::ComponentRegistry::Register<UI_ChestPacketGift>("UI_ChestPacketGift");
}

}  // namespace CoreGame
