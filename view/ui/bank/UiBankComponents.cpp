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

namespace CoreGame {

void RegisterUiBankComponents() {
  Engine::ComponentRegistry::Register<UI_BankLotWidget>("UI_BankLotWidget");
  Engine::ComponentRegistry::Register<UI_BankLotsGroup>("UI_BankLotsGroup");
  Engine::ComponentRegistry::Register<UI_BankScreen>("UI_BankScreen");
  Engine::ComponentRegistry::Register<UI_BankScreen_Frame>("UI_BankScreen_Frame");
  Engine::ComponentRegistry::Register<UI_LootBoxScreen_Frame>("UI_LootBoxScreen_Frame");
  Engine::ComponentRegistry::Register<UI_LootBoxScreen>("UI_LootBoxScreen");
  Engine::ComponentRegistry::Register<UI_LootboxWindow>("UI_LootboxWindow");
  Engine::ComponentRegistry::Register<UI_Chest>("UI_Chest");
  Engine::ComponentRegistry::Register<UI_ChestPacket>("UI_ChestPacket");
  Engine::ComponentRegistry::Register<UI_ChestPacketGift>("UI_ChestPacketGift");
}

}  // namespace CoreGame
