#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/commerce/BM_TradeLotContent.h"
#include "model/commerce/BM_TradeLotContentFactory.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/BM_TradeLotContent_SimpleToken.h"
#include "model/commerce/BM_TradeLotContent_Token.h"
#include "model/inventory/BM_SimpleToken.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_TradeLotContent_EnvObject;
using GameModels::BM_TradeLotContentFactory;

template <class T>
bool Is(const std::unique_ptr<GameModels::BM_TradeLotContent>& content) {
  return dynamic_cast<const T*>(content.get()) != nullptr;
}

class TradeLotContentTest : public ModelTest::ModelFixture {
 protected:
  TradeLotContentTest() {
    configs.AddSimpleToken("bigger_room", 1);
    configs.AddSimpleToken("sofa_unlocked", 2);
    config_game::EnvObjType& sofa = configs.AddEnvObject("sofa");
    for (auto [count, token] :
         {std::pair<uint32_t, const char*>{5, ""}, {10, "bigger_room"}, {8, ""}}) {
      auto* step = sofa.add_maxcount();
      step->set_maxenvobjcount(count);
      if (*token != '\0')
        step->add_requiredsimpletokens(token);
    }
    auto& sofaView = configs.envObjectsView.back().second;
    sofaView.mutable_iconsdata()->set_small_icon("sofa_icon");
    sofaView.set_textname("sofa_name");
    sofaView.set_textdescription("sofa_text");
    configs.AddEnvObject("oven").mutable_prod()->set_storedtokentypeid("pizza");
    configs.AddEnvObject("lamp");
    configs.tokensView.emplace_back("gems", client_view_data::ViewData_Token());
    configs.tokensView.back().second.mutable_iconsdata()->set_small_icon("gems_icon");
    configs.tokensView.back().second.set_textname("gems_name");
    client_view_data::ViewData_TradeLot named;
    named.set_textname("lot_name");
    named.set_sortingorder(4);
    configs.tradeLotsView.emplace_back("named_sofa", named);
    (*configs.simpleTokensView.mutable_specificsimpletokensdata())["sofa_unlocked"].set_textname(
        "unlock_name");
    Load();
    CreateModel();
    ApplyAndFlush(pdata::PDataGameBase());
  }

  static config_game::LotType Lot(const std::string& id) {
    config_game::LotType lot;
    lot.set_lottypeid(id);
    return lot;
  }
  static void Object(config_game::LotType& lot, const std::string& id) {
    auto* object = lot.mutable_reward()->add_envobjects();
    object->set_envobjtypeid(id);
    object->set_count(1);
  }
  static void Token(config_game::LotType& lot, const std::string& id) {
    auto* token = lot.mutable_reward()->add_tokens();
    token->set_tokentypeid(id);
    token->set_count(1);
  }
};

TEST_F(TradeLotContentTest, TheFactoryClassifiesByWhatTheRewardGives) {
  config_game::LotType mixed = Lot("mixed");
  Object(mixed, "sofa");
  Token(mixed, "gems");
  EXPECT_TRUE(BM_TradeLotContentFactory::IsMixedContent(mixed));
  EXPECT_TRUE(Is<GameModels::BM_TradeLotContent_Mixed>(
      BM_TradeLotContentFactory::CreateTradeLotContent(mixed)));
  config_game::LotType tokens = Lot("tokens");
  Token(tokens, "gems");
  Token(tokens, "gems");
  EXPECT_TRUE(BM_TradeLotContentFactory::IsMixedContent(tokens));

  config_game::LotType object = Lot("object");
  Object(object, "sofa");
  EXPECT_TRUE(
      Is<BM_TradeLotContent_EnvObject>(BM_TradeLotContentFactory::CreateTradeLotContent(object)));
  config_game::LotType token = Lot("token");
  Token(token, "gems");
  token.mutable_reward()->add_simpletokens()->set_simpletokentypeid("sofa_unlocked");
  token.mutable_reward()->add_simpletokens()->set_simpletokentypeid("bigger_room");
  EXPECT_TRUE(Is<GameModels::BM_TradeLotContent_Token>(
      BM_TradeLotContentFactory::CreateTradeLotContent(token)));
  config_game::LotType simple = Lot("simple");
  simple.mutable_reward()->add_simpletokens()->set_simpletokentypeid("sofa_unlocked");
  auto simpleContent = BM_TradeLotContentFactory::CreateTradeLotContent(simple);
  ASSERT_TRUE(Is<GameModels::BM_TradeLotContent_SimpleToken>(simpleContent));
  EXPECT_EQ(simpleContent->GetUiLotSubjectName(), "unlock_name");
  EXPECT_EQ(simpleContent->GetUiLotSmallIconName(), std::nullopt);

  config_game::LotType units = Lot("units");
  units.mutable_reward()->add_units();
  units.mutable_reward()->add_recipes();
  EXPECT_TRUE(Is<GameModels::BM_TradeLotContent_Empty>(
      BM_TradeLotContentFactory::CreateTradeLotContent(units)));
  EXPECT_TRUE(Is<GameModels::BM_TradeLotContent_Empty>(
      BM_TradeLotContentFactory::CreateTradeLotContent(Lot("nothing"))));
}

TEST_F(TradeLotContentTest, TextsPreferTheLotsOwnLookThenTheItems) {
  config_game::LotType plain = Lot("plain_sofa");
  Object(plain, "sofa");
  auto content = BM_TradeLotContentFactory::CreateTradeLotContent(plain);
  EXPECT_EQ(content->GetUiLotSmallIconName(), "sofa_icon");
  EXPECT_EQ(content->GetUiLotSubjectName(), "sofa_name");
  EXPECT_EQ(content->GetUiLotSubjectDescription(), "sofa_text");
  EXPECT_EQ(content->SortingOrder(), 0);
  EXPECT_EQ(content->GetLotGameTags(), std::vector<std::string>{"UI_Shop_Lot_plain_sofa"});

  config_game::LotType named = Lot("named_sofa");
  Object(named, "sofa");
  auto withLook = BM_TradeLotContentFactory::CreateTradeLotContent(named);
  EXPECT_EQ(withLook->GetUiLotSubjectName(), "lot_name");
  EXPECT_EQ(withLook->GetUiLotSubjectDescription(), "sofa_text");  // its own is empty
  EXPECT_EQ(withLook->SortingOrder(), 4);

  config_game::LotType oven = Lot("oven_lot");
  Object(oven, "oven");
  EXPECT_EQ(BM_TradeLotContentFactory::CreateTradeLotContent(oven)->GetLotGameTags(),
            (std::vector<std::string>{"UI_Shop_Lot_oven_lot", "UI_Shop_Lot_pizza"}));

  config_game::LotType gems = Lot("gems_lot");
  Token(gems, "gems");
  auto token = BM_TradeLotContentFactory::CreateTradeLotContent(gems);
  EXPECT_EQ(token->GetUiLotSmallIconName(), "gems_icon");
  EXPECT_EQ(token->GetUiLotSubjectName(), "gems_name");
}

TEST_F(TradeLotContentTest, TheOwnershipLimitAndItsNextUnlock) {
  config_game::LotType lot = Lot("sofa_lot");
  Object(lot, "sofa");
  BM_TradeLotContent_EnvObject content(lot);
  EXPECT_EQ(content.CalculateMaxCount(), 8);
  GameModels::BM_SimpleToken* missing = content.GetNotEnoughSimpleToken();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->SimpleToken(), "bigger_room");
  EXPECT_EQ(content.GetNotEnoughSimpleToken(-1), nullptr);

  pdata::PDataGameBase doc;
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  EXPECT_EQ(content.CalculateMaxCount(), 10);
  EXPECT_EQ(content.GetNotEnoughSimpleToken(), nullptr);

  config_game::LotType lampLot = Lot("lamp_lot");
  Object(lampLot, "lamp");
  BM_TradeLotContent_EnvObject lamp(lampLot);
  EXPECT_EQ(lamp.CalculateMaxCount(), 0);
  EXPECT_EQ(lamp.GetNotEnoughSimpleToken(), nullptr);
}

}  // namespace
