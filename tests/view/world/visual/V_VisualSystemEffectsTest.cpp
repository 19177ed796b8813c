/*
 * Checks which effects the visual system spawns, where they start, which target they fly to and
 * what is logged when a piece is lacking. The main fixture fills configs, templates and the level
 * document first; Level() then starts the run and creates the system, so a test makes its own
 * config changes before that call. Fake labels write to a shared journal, which tests clear after
 * set-up so that only the step under test is compared. Tests act by editing the document and
 * applying it, or by calling the system directly, then read the journal, the captured log and the
 * list of live effects.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client_visualEffect_data/view_data_visual_effects.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/assets/Template.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/commerce/BM_RewardList.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingCommonIcons.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/services/IV_RewardListEffects.h"
#include "view/world/ui/IUI_Element.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using EnvViewTest::EnvViewFixture;
using Journal = std::vector<std::string>;

constexpr uint32_t kFloor = 10;
constexpr uint32_t kOven = 1;
constexpr uint32_t kVase = 2;
// SetUp leaves this id out of the document, so a test can place it later as an object the level
// has not seen before.
constexpr uint32_t kNewVase = 3;

// Journals "label:<text>@<parent name>", with an icon
// "label:<text>+<sprite>@<parent name>".
class FakeUiElement final : public Engine::Component, public CoreGame::IUI_Element {
 public:
  void MountData(const std::string& text) override { Record("label:" + text); }
  // The sprite's path goes into the line, so an expected journal entry also proves which icon was
  // chosen.
  void MountData(const std::string& text, const Engine::AssetRef& sprite) override {
    Record("label:" + text + "+" + sprite.Path());
  }

 private:
  // The parent is read at the moment the label is mounted, so a line shows where the effect hung
  // at that time; an object without a parent gives "-".
  void Record(const std::string& line) {
    Engine::SceneObject* parent = GetSceneObject().Parent();
    // The qualified name is needed because this method hides the namespace function of the same
    // name; without it the call would come back here.
    ObjectKindsTest::Record(line + "@" + (parent ? parent->Name() : "-"));
  }
};

// The catalogue, configs and document stay plain editable data until Level() is called. Afterwards
// a test changes the level by editing doc and applying it again.
class V_VisualSystemEffectsTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // The size fixes the screen centre at (400, 300), which tests expect as the start of rewards
    // that have no owner.
    Engine::Screen::SetSize(800, 600);
    ObjectKindsTest::RegisterFakeObjectKindParts();
    Engine::ComponentRegistry::Register<FakeUiElement>("Test.FakeUiElement");
    client_visualEffect_data::ViewDataVisualEffectsCollection& fx = visualEffects;
    // These effects share one data entry and one label prefab, so they differ only in their id and
    // in the target set further down.
    for (const char* id :
         {"beauty_to_hud", "energy_from_hud", "use_oven", "skip_oven", "fly_spice", "fly_gems"}) {
      auto& effect = (*fx.mutable_visualeffects())[id];
      effect.set_staticdataid("plain");
      effect.set_prefabpath("Prefabs/Fx/Label");
    }
    (*fx.mutable_useenvobjeffects())["oven"] = "use_oven";
    (*fx.mutable_skipenvobjcooldowneffects())["oven"] = "skip_oven";
    (*fx.mutable_tokensvisualeffects())["spice"] = "fly_spice";
    (*fx.mutable_tokensvisualeffects())["gems"] = "fly_gems";
    // The level has a gems target and none for spices.
    (*fx.mutable_visualeffects())["fly_gems"].set_targetid("gems");
    (*fx.mutable_visualeffects())["fly_spice"].set_targetid("spice");
    // The component type must match the name registered above, since the template refers to the
    // fake label by that string.
    WriteTemplate("Prefabs/Fx/Label",
                  R"({"name": "Fx", "components": [{"type": "Test.FakeUiElement"}]})");
    WriteTemplate("Configs/VisualEffectsData", R"({"plain": {"Lifetime": 10}})");

    // Pepper is in the spice group and has no effect under its own name, so its effect has to be
    // found through the "spice" key below.
    configs.AddToken("pepper", config_game::TokenGroupID_Spices);
    // A view is added only where the list lacks one, because emplace_back would otherwise leave a
    // second entry for the same token.
    for (const char* token : {"pepper", "gems", "gold"})
      if (std::none_of(configs.tokensView.begin(), configs.tokensView.end(),
                       [&](const auto& v) { return v.first == token; }))
        configs.tokensView.emplace_back(token, client_view_data::ViewData_Token());

    configs.AddSimpleToken("main_level_ready", 0);
    config_game::EnvObjType& oven = configs.AddEnvObject("oven");
    oven.mutable_prod()->set_storedtokentypeid("dough");
    // back() is meant to be the oven's view, so this line has to run before the vase is added.
    configs.envObjectsView.back().second.set_levelprefabname("Prefabs/Level/Oven");
    // A beauty of 25 splits into 10, 10 and 5, the three labels the placement test waits for.
    configs.AddEnvObject("vase").mutable_decor()->set_beauty(25);
    configs.envObjectsView.back().second.set_levelprefabname("Prefabs/Level/Vase");
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_env_obj_prod_hud(
        "Prefabs/UI/ProdHud");
    // The fake HUD stands in for the real one so that a test can fire the use and skip responses
    // by hand.
    WriteTemplate("Prefabs/UI/ProdHud",
                  R"({"name": "ProdHud", "components": [{"type": "Test.FakeProdHud"}]})");
    // "#fx" points at the child named "fx", the holder under which a use effect is expected to
    // appear.
    WriteTemplate("Prefabs/Level/Oven", R"({"name": "Oven",
      "components": [{"type": "V_EnvObject_Prod", "fields": {"useEffectsHolder": "#fx"}}],
      "children": [{"name": "content"}, {"name": "fx"}]})");
    WriteTemplate("Prefabs/Level/Vase", R"({"name": "Vase",
      "components": [{"type": "V_EnvObject"}], "children": [{"name": "content"}]})");
    AddGrid(doc, kFloor, "floor");
    Place("oven", kOven);
    Place("vase", kVase);
    ModelTest::SetSimpleTokens(doc, {0});
  }
  // The loaded flag is static and outlives the fixture, so a test that sets it would otherwise
  // change the starting state of the next one.
  void TearDown() override { CoreGame::AppState::SetStateLoaded(false); }

  // This edits only the document. The object reaches the level when Level() starts from doc or
  // when doc is applied again.
  void Place(const std::string& type, uint32_t id) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(kFloor);
  }
  // The level with its objects, then the visual system beside it, with
  // the fly targets `targets` (a JSON array).
  V_VisualSystem& Level(std::string_view targets = R"([{"Name": "gems"}])") {
    // The run has to start first, because the accessor instance used next belongs to it. Edits to
    // visualEffects count only if made before this method serialises them.
    Start(doc);
    // The effects catalogue joins the client configs the run loaded.
    CoreGameImpl::ClientConfigsAccessor::Instance()->LoadConfig(12,
                                                                visualEffects.SerializeAsString());
    // A test that replaces Configs/VisualEffectsData must do so before this instance is created.
    SD_VisualEffectsData::CreateInstance();
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    Engine::SceneObject& eye = scene.CreateObject("Eye");
    eye.GetTransform().SetPosition(glm::vec3(0.0f, 5.0f, 10.0f));
    cameras.SetMainCamera(&eye.AddComponent<Engine::Camera>());
    // Flying labels are parented to this canvas, which is why expected journal lines end in
    // "@FxCanvas".
    ui.AllowCanvas(&scene.CreateObject("FxCanvas"));
    // With a factor of 1 the expected UI positions equal screen pixels, so the centre of 800 by
    // 600 stays (400, 300).
    ui.AllowScreenToUI(1.0f);
    MakeGrid(kFloor);
    Manager();
    Flush();
    // Its scene settings come in with it, before it initialises.
    const std::string settings = R"({"name": "VisualSystem",
      "components": [{"type": "V_VisualSystem", "fields": {"targets": )" +
                                 std::string(targets) + "}}]}";
    // The targets text is pasted in as raw JSON, so a caller must pass a well-formed array; a
    // broken one would spoil the whole template.
    auto source = Engine::Template::Parse("Scenes/Fx", std::string_view(settings));
    system = CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr)
                 .GetComponent<V_VisualSystem>();
    Flush();
    return *system;
  }
  // Gives null for an id without a view, so callers check the result before using it.
  V_EnvObject* View(uint32_t id) {
    const auto& views = Manager().EnvObjects().Elements();
    auto it = views.find(id);
    return it == views.end() ? nullptr : it->second;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      rt.Frame();
  }

  ModelTest::FakeLobby lobby;
  client_visualEffect_data::ViewDataVisualEffectsCollection visualEffects;
  WorldViewTest::RecordingWorldUiManager ui;
  Journal journal;
  // Declared after journal, which it refers to, so it is destroyed first and never outlives the
  // vector.
  ObjectKindsTest::ScopedFakeJournal fakeJournal{journal};
  pdata::PDataGameBase doc;
  // A plain pointer to a component held by the scene: null until Level() runs, and no longer
  // usable once its scene object is destroyed.
  V_VisualSystem* system = nullptr;
};

TEST(V_VisualSystemBeautyTest, BeautySplitsIntoPortions) {
  // In each row the portions add up to the beauty, with any remainder in the last one. At 59 the
  // step is still 10, leaving 9; at 60 it is a fifth, 12. At 61 the fifth is rounded down to 12,
  // so five portions make 60 and a sixth carries 1.
  struct Case {
    uint32_t beauty;
    std::vector<uint32_t> portions;
  };
  const Case cases[] = {
      {0, {}},
      {9, {9}},
      {25, {10, 10, 5}},
      {59, {10, 10, 10, 10, 10, 9}},
      {60, {12, 12, 12, 12, 12}},
      {61, {12, 12, 12, 12, 12, 1}},
      {62, {12, 12, 12, 12, 12, 2}},
      // The step is taken in single precision: 16777219 reads as 16777220,
      // so the step is 3355444 (double precision would give 3355443).
      {16777219, {3355444, 3355444, 3355444, 3355444, 3355443}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_VisualSystem::BeautyPortions(c.beauty), c.portions) << c.beauty;
}

TEST_F(V_VisualSystemEffectsTest, OnlyADecorationPlacedInPlayFliesItsBeautyToTheHud) {
  Level();
  journal.clear();
  Frames(3);
  EXPECT_TRUE(journal.empty());  // the vase was there when loading ended

  // The state is marked as loaded before the new vase is applied, which is what sets it apart from
  // the vase that came with the level.
  CoreGame::AppState::SetStateLoaded(true);
  Place("vase", kNewVase);
  ApplyAndFlush(doc);
  // The portions may arrive over several frames. The loop ends at the third label, and the limit
  // of 30 frames makes a missing one fail the comparison instead of hanging the test.
  for (int frame = 0; frame < 30 && journal.size() < 3; ++frame) {
    rt.Frame();
    Flush();
  }
  EXPECT_EQ(journal, (Journal{"label:10@FxCanvas", "label:10@FxCanvas", "label:5@FxCanvas"}));
}

TEST_F(V_VisualSystemEffectsTest, ASuccessfulUseSpawnsTheApplianceEffectAtItsHolder) {
  Level();
  auto* oven = dynamic_cast<V_EnvObject_Prod*>(View(kOven));
  ASSERT_NE(oven, nullptr);
  auto* hud = dynamic_cast<ObjectKindsTest::FakeProdHud*>(oven->ProgressHUD());
  ASSERT_NE(hud, nullptr);
  journal.clear();
  // Three responses must give two effects: the successful use goes to the oven's holder, the
  // successful skip goes under the system's own object, and the failed use spawns nothing.
  hud->useResponse.Invoke(true);
  hud->skipResponse.Invoke(true);
  hud->useResponse.Invoke(false);
  // This is an assertion that stops the test, since the next lines index the list.
  ASSERT_EQ(system->VisualEffects().size(), 2u);
  EXPECT_EQ(system->VisualEffects()[0]->VisualObject()->Parent()->Name(), "fx");
  EXPECT_EQ(system->VisualEffects()[1]->VisualObject()->Parent()->Name(), "VisualSystem");
  EXPECT_TRUE(journal.empty());  // appliance effects carry no label
}

TEST_F(V_VisualSystemEffectsTest, AnApplianceWithoutAnEffectLogsAndSpawnsNothing) {
  Level();
  // Capturing starts after Level(), so messages logged while the level starts are not counted.
  CoreGame::ScopedLogCapture capture;
  // "stove" is in neither appliance map, so each call must log one message naming the map it
  // searched, in call order.
  system->SpawnUseEnvObjVisualEffect("stove", glm::vec3(0.0f), nullptr);
  system->SpawnSkipEnvObjCooldownVisualEffect("stove", glm::vec3(0.0f));
  EXPECT_TRUE(system->VisualEffects().empty());
  const std::vector<std::string> messages = capture.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("'UseEnvObjEffects' doesn't have an effect with Id 'stove'"),
            std::string::npos)
      << messages[0];
  EXPECT_NE(messages[1].find("'SkipEnvObjCooldownEffects'"), std::string::npos) << messages[1];
}

TEST_F(V_VisualSystemEffectsTest, RewardsFlyPerTokenWithTheSpiceKeyAndLogWhatLandsNowhere) {
  Level();
  config_game::Reward reward;
  for (const auto& [token, count] :
       std::vector<std::pair<std::string, uint32_t>>{{"pepper", 2}, {"gold", 300}, {"gems", 7}}) {
    auto* entry = reward.add_tokens();
    entry->set_tokentypeid(token);
    entry->set_count(count);
  }
  GameModels::BM_RewardList rewards(reward);
  journal.clear();
  ui.journal.clear();
  CoreGame::ScopedLogCapture capture;
  system->SpawnRewardFromObject(&rewards, nullptr);                       // from the screen centre
  EXPECT_EQ(journal, (Journal{"label:2@FxCanvas", "label:7@FxCanvas"}));  // gold has no effect
  const std::vector<std::string> messages = capture.Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
  // Messages follow the order of the reward's tokens: pepper is spawned but has no target, then
  // gold is dropped for want of an effect.
  EXPECT_NE(messages[0].find("The reward token 'pepper' flies to no target."), std::string::npos)
      << messages[0];
  EXPECT_NE(messages[1].find("The reward token 'gold' has no fly effect."), std::string::npos)
      << messages[1];
  ASSERT_EQ(system->VisualEffects().size(), 2u);
  // A missing target does not prevent the spawn: pepper keeps its label and its place in the list,
  // with a null target.
  EXPECT_EQ(system->VisualEffects()[0]->Target(), nullptr);
  ASSERT_NE(system->VisualEffects()[1]->Target(), nullptr);
  EXPECT_EQ(system->VisualEffects()[1]->Target()->Name, "gems");
  EXPECT_EQ(system->VisualEffects()[0]->VisualObject()->GetTransform().Position(),
            glm::vec3(400.0f, 300.0f, 1.0f));

  journal.clear();
  // A null list and an empty one must both pass quietly, without spawning a label.
  system->SpawnRewardListVisualEffects(nullptr, glm::vec3(0.0f));
  const GameModels::BM_RewardList empty;
  system->SpawnRewardListVisualEffects(&empty, glm::vec3(0.0f));
  EXPECT_TRUE(journal.empty());
}

// The UI's claims reach the system through the seam: each token flies from
// the given point to its own wallet; a spice, whose target the level lacks,
// is logged and stays where it started; a token without an effect flies
// nowhere.
TEST_F(V_VisualSystemEffectsTest, ThroughTheSeamEachTokenFliesToItsWalletAndOneWithoutIsLogged) {
  // The added "fly" entry moves for 0.2 within a lifetime of 5, which leaves a long stretch where
  // a flight has landed but is still listed and can be inspected.
  WriteTemplate("Configs/VisualEffectsData", R"({"plain": {"Lifetime": 10},
    "fly": {"$type": "SD_SimpleMoveVisualEffect, WorldView", "Lifetime": 5,
            "SpeedEase": "Linear", "MoveDuration": 0.2}})");
  // The map's operator[] keeps existing entries, so the spice and gems effects retain the targets
  // from SetUp, while "fly_gold" is created here and gets its target below.
  for (const char* id : {"fly_spice", "fly_gems", "fly_gold"}) {
    auto& effect = (*visualEffects.mutable_visualeffects())[id];
    effect.set_staticdataid("fly");
    effect.set_prefabpath("Prefabs/Fx/Label");
  }
  (*visualEffects.mutable_visualeffects())["fly_gold"].set_targetid("gold");
  (*visualEffects.mutable_tokensvisualeffects())["gold"] = "fly_gold";
  // This token is known to the configs but has no entry among the token effects, so it covers the
  // case that logs and spawns nothing.
  configs.AddToken("mystery", config_game::TokenGroupID_Ingredient);
  configs.tokensView.emplace_back("mystery", client_view_data::ViewData_Token());
  Level(R"([{"Name": "gems"}, {"Name": "gold"}])");
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::SceneObject& gemsWallet = scene.CreateObject("gemsWallet");
  gemsWallet.GetTransform().SetPosition(glm::vec3(700.0f, 20.0f, 1.0f));
  Engine::SceneObject& goldWallet = scene.CreateObject("goldWallet");
  goldWallet.GetTransform().SetPosition(glm::vec3(500.0f, 20.0f, 1.0f));
  // Each target is tied to a wallet object at a known position, so the landing points can be
  // compared exactly.
  system->GetTarget("gems")->SetCachedTransform(&gemsWallet.GetTransform());
  system->GetTarget("gold")->SetCachedTransform(&goldWallet.GetTransform());

  // Creating the system must not install it; that takes the explicit SetCurrent call.
  ASSERT_EQ(CoreGame::IV_RewardListEffects::Current(), nullptr) << "nothing installed yet";
  CoreGame::IV_RewardListEffects::SetCurrent(system);
  CoreGame::IV_RewardListEffects* effects = CoreGame::IV_RewardListEffects::Current();
  ASSERT_NE(effects, nullptr);
  config_game::Reward reward;
  for (const auto& [token, count] : std::vector<std::pair<std::string, uint32_t>>{
           {"gold", 300}, {"pepper", 2}, {"mystery", 1}, {"gems", 7}}) {
    auto* entry = reward.add_tokens();
    entry->set_tokentypeid(token);
    entry->set_count(count);
  }
  const GameModels::BM_RewardList rewards(reward);
  const glm::vec3 start(100.0f, 400.0f, 1.0f);
  journal.clear();
  CoreGame::ScopedLogCapture capture;
  // The call goes through the interface, not the concrete system. Gold's 300 shows as 3, while
  // pepper's 2 and gems' 7 appear as they are.
  effects->SpawnRewardListVisualEffects(rewards, start);
  // Gold counts in hundredths.
  EXPECT_EQ(journal, (Journal{"label:3@FxCanvas", "label:2@FxCanvas", "label:7@FxCanvas"}));
  const std::vector<std::string> messages = capture.Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
  EXPECT_NE(messages[0].find("The reward token 'pepper' flies to no target."), std::string::npos)
      << messages[0];
  EXPECT_NE(messages[1].find("The reward token 'mystery' has no fly effect."), std::string::npos)
      << messages[1];

  // This is a reference to the system's live list, not a copy, so its size is checked again after
  // the frames have run.
  const auto& flights = system->VisualEffects();
  ASSERT_EQ(flights.size(), 3u);
  for (const auto& flight : flights)
    EXPECT_EQ(flight->VisualObject()->GetTransform().Position(), start);
  Frames(30);
  // Rows follow spawn order. The mystery token spawned nothing, so gems, fourth in the reward, is
  // the third flight.
  struct Landing {
    const char* target;  // null: none
    glm::vec3 at;
  };
  const Landing landings[] = {
      {"gold", goldWallet.GetTransform().Position()},
      {nullptr, start},
      {"gems", gemsWallet.GetTransform().Position()},
  };
  ASSERT_EQ(flights.size(), 3u) << "none has completed yet";
  for (size_t i = 0; i < 3; ++i) {
    const V_VisualEffect& flight = *flights[i];
    // The null case comes first because a null name cannot be compared with the target's Name.
    if (landings[i].target == nullptr)
      EXPECT_EQ(flight.Target(), nullptr) << i;
    else if (flight.Target() == nullptr)
      ADD_FAILURE() << i << ": no target";
    else
      EXPECT_EQ(flight.Target()->Name, landings[i].target) << i;
    const glm::vec3 at = flight.VisualObject()->GetTransform().Position();
    EXPECT_NEAR(at.x, landings[i].at.x, 1e-3f) << i;
    EXPECT_NEAR(at.y, landings[i].at.y, 1e-3f) << i;
  }

  // Gone with the system: the seam answers nothing rather than a dangling one.
  Engine::Destroy(&system->GetSceneObject());
  // A frame is run so the destruction can take effect before the seam is asked. From here on
  // neither system nor flights may be touched.
  Frames(1);
  EXPECT_EQ(CoreGame::IV_RewardListEffects::Current(), nullptr);
}

TEST_F(V_VisualSystemEffectsTest, ARewardShowsItsSmallIconFromTheCommonIcons) {
  // Icon names are set before Level(), while the configs can still be changed for the run.
  for (auto& [token, view] : configs.tokensView)
    if (token == "pepper" || token == "gems")
      view.mutable_iconsdata()->set_small_icon(token + "_small");
  Level();
  // The recorder knows just these two names and notes each request, so the test can check both the
  // sprite shown and what was asked for.
  WorldViewTest::RecordingCommonIcons icons({"pepper_small", "gems_small"});
  config_game::Reward reward;
  for (const auto& [token, count] :
       std::vector<std::pair<std::string, uint32_t>>{{"pepper", 2}, {"gems", 7}}) {
    auto* entry = reward.add_tokens();
    entry->set_tokentypeid(token);
    entry->set_count(count);
  }
  // Held by pointer so that the reward can be destroyed between the spawn and the checks.
  auto rewards = std::make_unique<GameModels::BM_RewardList>(reward);
  journal.clear();
  system->SpawnRewardFromObject(rewards.get(), nullptr);
  rewards.reset();  // the effects arrive after the reward has gone
  EXPECT_EQ(journal,
            (Journal{"label:2+Icons/pepper_small@FxCanvas", "label:7+Icons/gems_small@FxCanvas"}));
  // One request per token, in reward order, shows that no icon is looked up twice.
  EXPECT_EQ(icons.asked, (std::vector<std::string>{"pepper_small", "gems_small"}));
}

TEST_F(V_VisualSystemEffectsTest, ObjectUiPositions) {
  Level();
  // Without an object the position falls back to the screen centre.
  EXPECT_EQ(system->GetObjectUIPosition(nullptr), glm::vec3(400.0f, 300.0f, 1.0f));
  Engine::SceneObject& rect =
      rt.Scenes().ActiveScene().CreateObject("rect", Engine::TransformKind::Rect);
  // A rect transform already lies in UI space, so its position must come back unchanged, depth
  // included.
  rect.GetTransform().SetPosition(glm::vec3(5.0f, 6.0f, 7.0f));
  EXPECT_EQ(system->GetObjectUIPosition(&rect.GetTransform()), glm::vec3(5.0f, 6.0f, 7.0f));
}

}  // namespace

namespace {

// Adds visitor tasks whose rewards differ in size, so a label's number tells which reward it came
// from: 3 for the order, 7 for the task itself.
class V_VisualSystemTaskRewardsTest : public V_VisualSystemEffectsTest {
 protected:
  static void Gems(config_game::Reward& reward, uint32_t count) {
    auto* gems = reward.add_tokens();
    gems->set_tokentypeid("gems");
    gems->set_count(count);
  }
  // The returned reference points into doc, so setting flags on it and applying doc again is
  // enough to complete the task.
  pdata::TaskProgressEntry& Visitor(uint32_t id, bool withOrder) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    auto* sub = task.add_subtasks();
    if (withOrder) {
      sub->set_tasktype(pdata::SubTaskTypeOrder);
      sub->mutable_order()->add_ordertasks()->set_resulttokentypeid("pizza");
      Gems(*sub->mutable_reward(), 3);
    } else {
      // An empty subtask carries no reward, which leaves the task's own 7 gems as the only label
      // to expect.
      sub->set_tasktype(pdata::SubTaskTypeEmpty);
    }
    Gems(*task.mutable_reward(), 7);
    return task;
  }
};

TEST_F(V_VisualSystemTaskRewardsTest, ACompletedTaskFliesItsOrdersRewardsThenItsOwn) {
  // The order asks for a pizza, so its recipe is added to the configs before the level starts.
  configs.AddRecipe(1, "pizza");
  pdata::TaskProgressEntry& withOrder = Visitor(5, true);
  pdata::TaskProgressEntry& plain = Visitor(6, false);
  Level();
  journal.clear();

  // The subtask and its task are both marked complete before doc is applied, so the system sees
  // the two changes in a single update.
  withOrder.mutable_subtasks(0)->set_iscompleted(true);
  withOrder.set_iscompleted(true);
  ApplyAndFlush(doc);
  // No owner: the rewards fly from the screen centre and the burst is
  // skipped.
  EXPECT_EQ(journal, (Journal{"label:3@FxCanvas", "label:7@FxCanvas"}));

  // The first task stays completed in doc during the second update, so the lone 7 expected below
  // also shows that its rewards do not fly again.
  journal.clear();
  plain.mutable_subtasks(0)->set_iscompleted(true);
  plain.set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(journal, Journal{"label:7@FxCanvas"});
}

}  // namespace
