/*
 * Checks the simple tokens, named flags that a document sets by bit number. SetUp gives them
 * configs, view data and a small table of texts, and Doc() builds a document from the bits that
 * are to be set. The tests follow a bit from the document to its token, to the set of available
 * tokens and to the listeners. What happens inside the pass and what waits for the flush is
 * checked separately, so Apply() and Flush() are called apart where that matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_SimpleToken;
using GameModels::BM_SimpleTokens;
using ModelTest::ModelFixture;

class BM_SimpleTokensTest : public ModelFixture {
 protected:
  // The second argument of AddSimpleToken is the bit the token stands for in Doc(): {1, 3} sets
  // kitchen_open and lvl_2. The names with bl_ and lvl_ are chosen for the prefix rules, with
  // bl_abc and Lvl_7 as near misses.
  void SetUp() override {
    configs.AddSimpleToken("tutorial_done", 0);
    configs.AddSimpleToken("kitchen_open", 1);
    configs.AddSimpleToken("bl_4", 2);
    configs.AddSimpleToken("lvl_2", 3);
    configs.AddSimpleToken("bl_abc", 4);
    configs.AddSimpleToken("Lvl_7", 5);
    auto& specific = *configs.simpleTokensView.mutable_specificsimpletokensdata();
    specific["kitchen_open"].set_nothavereasontextid("reason_kitchen");
    specific["kitchen_open"].mutable_iconsdata()->set_small_icon("kitchen_icon");
    configs.simpleTokensView.mutable_defaultsimpletokendata()->set_nothavereasontextid(
        "reason_default");

    // The current package is a plain pointer to a member of this fixture. TearDown has to reset
    // it, or it would point to a destroyed object after the test.
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "require_beautylvl,Text,,Reach beauty level {0}\n"
        "require_lvl,Text,,Reach level {0}\n"
        "reason_default,Text,,Not yet\n"
        "reason_kitchen,Text,,Open the kitchen first\n");
    Kelvra::Game::LocalizationManager::Init("en");
  }
  void TearDown() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  BM_SimpleTokens& Tokens() { return Root().Inventory().SimpleTokens(); }
  BM_SimpleToken& Token(const std::string& name) { return *Tokens().SimpleTokens().at(name); }

  // Lists the whole state: a token whose bit isn't given is cleared by the pass.
  pdata::PDataGameBase Doc(std::vector<int32_t> setBits) {
    pdata::PDataGameBase doc;
    ModelTest::SetSimpleTokens(doc, setBits);
    return doc;
  }

  Localization::LocalizationPackage package;
};

TEST_F(BM_SimpleTokensTest, ARepeatedIndexStopsTheModelWithTheConfigMessage) {
  // Bit 1 already belongs to kitchen_open. The config is loaded without complaint and the
  // repetition stops CreateModel(), before there is a model to use.
  configs.AddSimpleToken("again", 1);
  Load();
  try {
    CreateModel();
    FAIL() << "no error";
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(
        e.what(),
        "Please, check file 'kelvra/game_config/item_defs/simple_tokens.json', config file "
        "have issue in 'IntTokenTypeID', there are repetitions in the value: 1");
  }
}

TEST_F(BM_SimpleTokensTest, OnlyChangedBitsAreWritten) {
  Load();
  CreateModel();
  // The callbacks write to this vector by reference. It is declared before the listener so that it
  // is destroyed after it.
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
  using Arg = CoreGame::IEventedProperty<BM_SimpleToken, bool>::EventArg;
  for (const auto& [name, token] : Tokens().SimpleTokens()) {
    token->IsSet().InstantChangeEvent().AddListener(
        listener, CoreGame::Callback<Arg>([&journal, n = name](Arg set) {
          journal.push_back(n + "=" + (set->Value() ? "1" : "0"));
        }),
        false);
  }
  ApplyAndFlush(Doc({1, 3}));
  EXPECT_EQ(journal, (std::vector<std::string>{"kitchen_open=1", "lvl_2=1"}));
  journal.clear();
  ApplyAndFlush(Doc({1, 3}));
  EXPECT_TRUE(journal.empty());
  // From {1, 3} to {0, 3}: bit 0 goes up, bit 1 goes down and bit 3 stays, which gives two
  // entries, in the order of the bits.
  ApplyAndFlush(Doc({0, 3}));
  EXPECT_EQ(journal, (std::vector<std::string>{"tutorial_done=1", "kitchen_open=0"}));
}

TEST_F(BM_SimpleTokensTest, AvailableTokensFollowTheFlagsAtTheFlush) {
  Load();
  CreateModel();
  auto& available = Tokens().AvailableSimpleTokens();
  Apply(Doc({1}));
  EXPECT_TRUE(available.Elements().empty());  // deferred: only at the flush
  Flush();
  ASSERT_TRUE(available.Elements().contains("kitchen_open"));
  // Kept to check later that the same object comes back and hasn't been disposed of while it was
  // out of the set.
  const auto token = available.Elements().at("kitchen_open");

  ApplyAndFlush(Doc({}));
  EXPECT_FALSE(available.Elements().contains("kitchen_open"));
  EXPECT_FALSE(token->IsDisposed());  // the set keeps every token

  // Set again in a later frame: back in the set, the same live token.
  ApplyAndFlush(Doc({1}));
  // A frame runs between the removal and the next addition, so the token has to survive its time
  // outside the set.
  rt.Frame();
  ApplyAndFlush(Doc({}));
  rt.Frame();
  ApplyAndFlush(Doc({1}));
  ASSERT_TRUE(available.Elements().contains("kitchen_open"));
  EXPECT_EQ(available.Elements().at("kitchen_open"), token);
  EXPECT_FALSE(token->IsDisposed());
}

TEST_F(BM_SimpleTokensTest, QueriesAndUnknownNames) {
  Load();
  CreateModel();
  ApplyAndFlush(Doc({0, 1}));
  using Names = std::vector<std::string>;
  // For an empty list "all" is true and "any" is false.
  EXPECT_TRUE(Tokens().IsAllAvailable(Names{}));
  EXPECT_FALSE(Tokens().IsAnyAvailable(Names{}));
  EXPECT_TRUE(Tokens().IsAllAvailable(Names{"tutorial_done", "kitchen_open"}));
  EXPECT_FALSE(Tokens().IsAllAvailable(Names{"tutorial_done", "lvl_2"}));
  EXPECT_TRUE(Tokens().IsAnyAvailable(Names{"lvl_2", "kitchen_open"}));
  // A name given twice is counted twice: 2 from kitchen_open and 0 from lvl_2, which isn't set.
  EXPECT_EQ(Tokens().AvailableCount(Names{"kitchen_open", "kitchen_open", "lvl_2"}), 2);
  try {
    // An unknown name raises an error and isn't treated as a token that is not set, so a misspelt
    // name shows up at once.
    Tokens().IsAllAvailable(Names{"nope"});
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with nope not found.");
  }
}

TEST_F(BM_SimpleTokensTest, ASetBitWithoutConfiguredTokenIsALookupError) {
  Load();
  CreateModel();
  try {
    // Bit 0 has a token and bit 40 has none. The error leaves the pass itself, and its message
    // names the bit.
    Apply(Doc({0, 40}));
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with 40 not found.");
  }
}

TEST_F(BM_SimpleTokensTest, LevelTokenTextsNumbersAndIcons) {
  Load();
  CreateModel();
  struct Case {
    const char* name;
    const char* reason;
    int32_t localized;
    int32_t plain;
    std::optional<std::string> icon;
  };
  // The level in a name counts from 0 and players see it from 1, so bl_4 gives 4 plain and 5
  // localized. Letters after the beauty prefix read as 0, hence 1 localized, but the reason falls
  // back to the default. A name without a level gives -1 both ways, without the added 1.
  const Case cases[] = {
      {"bl_4", "Reach beauty level 5", 5, 4, "_icon_beauty"},
      {"lvl_2", "Reach level 3", 3, 2, "xp_icon"},
      // Beauty prefix and letters: the account test, then the view data.
      {"bl_abc", "Not yet", 1, 0, "_icon_beauty"},
      // The account prefix test is case-sensitive.
      {"Lvl_7", "Not yet", -1, -1, std::nullopt},
      {"kitchen_open", "Open the kitchen first", -1, -1, "kitchen_icon"},
      {"tutorial_done", "Not yet", -1, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BM_SimpleToken& token = Token(c.name);
    EXPECT_EQ(token.GetNotHaveReasonLocalizedText(), c.reason);
    EXPECT_EQ(token.GetNumValue(true), c.localized);
    EXPECT_EQ(token.GetNumValue(false), c.plain);
    EXPECT_EQ(token.GetIconSpriteName(), c.icon);
  }
}

TEST_F(BM_SimpleTokensTest, ListenersReportTheAnswerOnceAndThenEachChange) {
  Load();
  CreateModel();
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
  auto record = [&journal](const char* tag) {
    return CoreGame::Callback<bool>([&journal, tag](bool value) {
      journal.push_back(std::string(tag) + (value ? "=1" : "=0"));
    });
  };
  // For an empty list this listener reports true, while IsAnyAvailable() of an empty list is
  // false. Calling one in place of the other changes the answer.
  Tokens().AddListener_AnyAvailable({}, listener, record("none"), false);
  Tokens().AddListener_AllAvailable({"tutorial_done", "kitchen_open"}, listener, record("all"),
                                    false);
  Tokens().AddListener_AnyAvailable({"tutorial_done", "kitchen_open"}, listener, record("any"),
                                    true);
  // The first answers arrive while subscribing, before any document. The last argument affects
  // later changes: "any" was added with true and is told inside the pass, "all" waits for the
  // flush.
  EXPECT_EQ(journal, (std::vector<std::string>{"none=1", "all=0", "any=0"}));

  journal.clear();
  Apply(Doc({0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"any=1"}));  // instant: inside the pass
  Flush();
  EXPECT_EQ(journal, (std::vector<std::string>{"any=1"}));  // "all" still false: silent

  journal.clear();
  // "any" was true already and stays silent; "all" becomes true with the second bit.
  ApplyAndFlush(Doc({0, 1}));
  EXPECT_EQ(journal, (std::vector<std::string>{"all=1"}));

  journal.clear();
  // Both answers would turn false with the next document. Nothing is written, because clearing the
  // storage ends the subscriptions.
  listener.Clear();
  ApplyAndFlush(Doc({}));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
