// The UI's sample content under content/resources, read through the real
// readers: the styles, colour styles and shared icons, the button
// templates and the filled screen templates (the main screen, the settings
// screen's content, the main menu's content), each instantiated and looked
// at. A broken file fails here.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/components/BaseUtils.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ColorStyleSetter.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/cooking/UI_HandItem.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_MultiOrdersScreen_Frame.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_OrderScreeen_Frame.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/cooking/UI_OrderTask.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_MainMenuWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget_Frame.h"
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget_Frame.h"
#include "view/ui/widgets/UI_RateRequestWidget_Frame.h"
#include "view/ui/widgets/UI_TipsWidget_Frame.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_InteractionDummy.h"
#include "view/world/ui/IUI_CommonIcons.h"

namespace CoreGame {
namespace {

namespace fs = std::filesystem;

// Loads the shipped styles, icons, buttons, screens and popups and checks that the parts the code
// reads are bound and that named sprites exist as files. The fixture registers the UI components
// and passes a UI_Manager to BaseUtils before each test. Tests then load a template by path from
// the current Resources, instantiate its root and follow the component's references. Those that
// need world components register them before loading the template concerned. Sprite names are
// relative to the Sprites folder and carry no extension; the check goes to the disk, not through
// the resource loader.
bool SpriteExists(const std::string& name) {
  return fs::exists(TestSupport::ContentResources() / "Sprites" / (name + ".png"));
}

// GoogleTest builds a new fixture for each test, so objects instantiated by one test are not
// handed on to the next through these members.
class UiContentTest : public testing::Test {
 protected:
  // Runs after the members are constructed, so the runtime already has an active scene to hold the
  // manager's object. The UI types are registered first, ahead of the manager and of any template
  // a test instantiates.
  void SetUp() override {
    RegisterUiComponents();
    BaseUtils::TryInitialize(
        rt.Runtime().Scenes().ActiveScene().CreateObject("ui").AddComponent<UI_Manager>());
  }
  // Rooted at the real content folder, so paths in the tests resolve to the shipped files.
  // Declared before the lobby, it is constructed first and destroyed last.
  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
  UiTest::UiTestLobby lobby;
};

TEST_F(UiContentTest, StylesColourStylesAndIconsAreAllThere) {
  // Comparing the returned name with the requested one also catches a lookup that answers with
  // some other style, which a null check would let through.
  EXPECT_EQ(UI_StylesStorage::GetButtonsStyle("Green").Name(), "Green");
  EXPECT_EQ(UI_StylesStorage::GetSubTaskStyle("Available").Name(), "Available");
  EXPECT_EQ(UI_StylesStorage::GetSubTaskStyle("NotAvailable").Name(), "NotAvailable");
  EXPECT_NE(UI_StylesStorage::GetTabStyle_Active(), nullptr);
  EXPECT_NE(UI_StylesStorage::GetSubMissionsStateStyle_Problem(), nullptr);
  EXPECT_NE(UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special(), nullptr);
  // Walks the colour style values 1 to 9 by number. A new enum value beyond 9 is not covered until
  // this bound is raised.
  for (int type = 1; type <= 9; ++type)
    EXPECT_NE(UI_ColorStylesStorage::Instance().FindFirst(static_cast<eColorStyleType>(type)),
              nullptr)
        << type;

  // Every purpose has its own entry (nothing falls back on the default) and
  // every sprite named is shipped.
  const UI_CommonIconsStorage& icons = UI_CommonIconsStorage::Instance();
  // Collects the entry names while their sprites are checked, then serves the loop after it. Being
  // a set, it counts a name listed twice once.
  std::set<std::string> listed;
  for (const SpriteStorageDataEntry& entry : icons.spritesData) {
    listed.insert(entry.Name);
    EXPECT_TRUE(SpriteExists(entry.SpritePtr.Path())) << entry.SpritePtr.Path();
  }
  // Goes from the code's side to the data: each name a getter asks for must be among the listed
  // entries. The failure message gives the getter, which is where to start looking.
  for (const auto& [getter, name] : UI_CommonIconsStorage::GetterNames())
    EXPECT_TRUE(listed.count(std::string(name))) << getter;
  // Must stop the test when there is no default sprite, because the next line dereferences the
  // optional.
  ASSERT_TRUE(icons.defaultSprite.has_value());
  EXPECT_TRUE(SpriteExists(icons.defaultSprite->Path()));
}

// The timer glyph that countdown texts draw inline ("wait_time") is shipped,
// under the name both the timer format and the constant give it.
TEST_F(UiContentTest, TheCountdownsTimerGlyphIsShipped) {
  // Copied into a string so that the glyph's name can be cut out of the markup and compared,
  // instead of being written down a second time here.
  const std::string format(Kelvra::Game::LocalizationManager::cTimerWithClock);
  const std::string open = "<sprite name=\"";
  const size_t from = format.find(open);
  ASSERT_NE(from, std::string::npos) << format;
  // The search starts behind the opening tag. Starting at from would find the quote that opens the
  // name instead of the one that closes it.
  const size_t to = format.find('"', from + open.size());
  ASSERT_NE(to, std::string::npos) << format;
  // For a tag at position 0 that reads <sprite name="wait_time">, the opening part is 14
  // characters long and the closing quote is at 23, so 23 - 0 - 14 = 9 characters are taken:
  // wait_time.
  const std::string named = format.substr(from + open.size(), to - from - open.size());
  // Ties the two sources together: renaming the glyph in the format or in the constant alone fails
  // here, before the file is looked for.
  EXPECT_EQ(named, ::V_ConstantStorage::cTimeSmileName);
  EXPECT_TRUE(SpriteExists(named)) << named;
}

// Every text glyph the code names is shipped under that name.
TEST_F(UiContentTest, TheNamedTextGlyphsAreShipped) {
  for (const std::string_view name :
       {::V_ConstantStorage::cTimeSmileName, ::V_ConstantStorage::cTimeAlarmSmileName,
        ::V_ConstantStorage::cBeautySmileName, ::V_ConstantStorage::cSeatPlacesSmileName})
    EXPECT_TRUE(SpriteExists(std::string(name))) << name;
}

// Runs the same checks over five templates. Parts common to UI_Button are checked on each; the
// colour checks apply to those that are a UI_StateButton.
TEST_F(UiContentTest, ButtonTemplatesBindTheirPartsAndShowTheirStates) {
  for (const char* name : {"UI_Button", "UI_StateButton", "UI_RequestStateButton",
                           "UI_BuyStateButton", "UI_PurchaseStateButton"}) {
    // Names the template in each failure inside the loop, since the checks themselves are
    // identical for the five.
    SCOPED_TRACE(name);
    const std::string path = std::string("Prefabs/UI/Buttons/") + name;
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    // A failed ASSERT leaves the whole test and not just this turn of the loop, so the templates
    // after a missing one are not looked at in that run.
    ASSERT_NE(source, nullptr);
    Engine::SceneObject& object = BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    // Looked up by the base type, so one line serves the plain button and the derived ones; the
    // casts below sort out which kind was found.
    auto* button = object.GetComponent<UI_Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->button.Get(), nullptr);
    EXPECT_NE(button->label.Get(), nullptr);
    EXPECT_NE(button->background.Get(), nullptr);
    EXPECT_NE(button->content.Get(), nullptr);
    EXPECT_TRUE(button->IsReadyToTap());
    EXPECT_TRUE(SpriteExists(button->background.Get()->SpriteName().Path()));
    EXPECT_TRUE(SpriteExists(button->content.Get()->SpriteName().Path()));
    if (auto* state = dynamic_cast<UI_StateButton*>(button)) {
      // The style of the state it starts in is on: a buy button without a
      // price waits in NotReady, the others are Normal.
      auto* buy = dynamic_cast<UI_BuyStateButton*>(button);
      // The expected style name is read from the button itself, so a template may choose another
      // style without a change here. What is checked is that the colour on screen belongs to the
      // style of the starting state.
      const std::string& startStyle =
          buy != nullptr ? buy->notReadyState.styleName : state->normalState.styleName;
      EXPECT_EQ(button->background.Get()->Color(),
                UI_StylesStorage::GetButtonsStyle(startStyle).BackgroundColor());
      // Disabling must repaint at once: the background is read again straight after the call, with
      // no frame run in between.
      button->EnableBtn(false);
      EXPECT_EQ(
          button->background.Get()->Color(),
          UI_StylesStorage::GetButtonsStyle(state->disabledState.styleName).BackgroundColor());
    }
  }
}

// Covers the main screen, its bottom HUD, the settings, the main menu and the hand item. Each
// lookup of a component is asserted before its references are read.
TEST_F(UiContentTest, FilledScreenTemplatesBindTheirParts) {
  // ASSERT macros need a function that returns void, so this helper, which returns the object,
  // reports a missing template with EXPECT and adds the path to the message.
  const auto make = [](const std::string& path) -> Engine::SceneObject& {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  };
  Engine::SceneObject& main = make("Prefabs/UI/Screens/UI_Screen_Ovenry");
  EXPECT_NE(main.GetComponent<UI_OvenryScreen>(), nullptr);
  // The main screen's settings button sits in its bottom HUD (whose shop
  // and bank buttons are world components).
  RegisterWorldViewComponents();
  Engine::SceneObject& bottom = make("Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Bottom");
  // Searched for below the HUD's root because the button is one part of a larger template, while
  // the screens here have their component on the root object.
  auto* settingsButton =
      bottom.GetComponentInChildren<Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget>(true);
  ASSERT_NE(settingsButton, nullptr);
  EXPECT_NE(settingsButton->button.Get(), nullptr);

  Engine::SceneObject& settings = make("Prefabs/UI/Screens/Content/UI_SettingsScreen");
  auto* screen = settings.GetComponent<UI_SettingsScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->closeButton.Get(), nullptr);
  EXPECT_NE(screen->musicButton.Get(), nullptr);
  EXPECT_NE(screen->soundButton.Get(), nullptr);
  EXPECT_NE(screen->devMenu.Get(), nullptr);
  EXPECT_NE(screen->versionText.Get(), nullptr);

  Engine::SceneObject& menuObject = make("Prefabs/UI/ScreenWidgets/Content/UI_MainMenuWidget");
  auto* menu = menuObject.GetComponent<UI_MainMenuWidget>();
  ASSERT_NE(menu, nullptr);
  // A braced list in a range-for needs one element type, so the buttons are gathered here and the
  // input fields in a loop of their own. Pointers are listed, so the references themselves are not
  // copied.
  for (const auto* button :
       {&menu->resyncButton, &menu->turnOffTutorButton, &menu->resetProgressButton,
        &menu->debugInfoButton, &menu->clearRewardButton, &menu->addRewardButton})
    EXPECT_NE(button->Get(), nullptr);
  for (const auto* field : {&menu->rewardTokenInputField, &menu->rewardSimpleTokenInputField,
                            &menu->rewardChestInputField})
    EXPECT_NE(field->Get(), nullptr);
  EXPECT_NE(menu->flowLevelText.Get(), nullptr);
  EXPECT_NE(menu->flowStageText.Get(), nullptr);

  Engine::SceneObject& itemObject = make("Prefabs/UI/Hand/UI_HandItem");
  // Nothing is mounted on the item after it is instantiated, so the last check below sees its
  // starting state.
  auto* item = itemObject.GetComponent<UI_HandItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->button.Get(), nullptr);
  EXPECT_NE(item->icon.Get(), nullptr);
  EXPECT_NE(item->frame.Get(), nullptr);
  EXPECT_FALSE(item->IsActive().Value()) << "a view shows once it holds a token";
}

// Checks popups in two passes: first that each frame names the right content path, then that the
// contents under those paths bind their parts. A renamed content has to change in both passes and
// in the frame's template.
TEST_F(UiContentTest, PopupTemplatesBindTheirParts) {
  namespace W = Client::View::UI::Widgets;
  namespace F = Client::View::UI::Widgets::Frames;
  // Returns a pointer, unlike the helpers of the other template tests, so that a missing template
  // can be handed on as null and tested by the caller.
  const auto make = [](const std::string& path) -> Engine::SceneObject* {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return source ? &BaseUtils::InstantiateWithInitialize(source->Root(), nullptr) : nullptr;
  };
  // Returns nothing, so ASSERT may be used inside; a failure leaves this lambda and the test goes
  // on with the next frame. The frameType argument is there for its type alone and is not
  // dereferenced.
  const auto frameLoads = [&](const char* widget, auto* frameType, const std::string& content) {
    Engine::SceneObject* o =
        make(std::string("Prefabs/UI/ScreenWidgets/UI_ScreenWidget_") + widget);
    ASSERT_NE(o, nullptr);
    // The argument's type is a pointer such as UI_TipsWidget_Frame*, so the pointer is stripped to
    // get the component type to look for.
    auto* frame = o->GetComponent<std::remove_pointer_t<decltype(frameType)>>();
    ASSERT_NE(frame, nullptr) << widget;
    EXPECT_EQ(frame->contentPrefabPath, "Prefabs/UI/ScreenWidgets/Content/" + content);
  };
  // Loads "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Tips" and expects it to name
  // "Prefabs/UI/ScreenWidgets/Content/UI_TipsWidget". The cast null pointer picks the frame class.
  frameLoads("Tips", static_cast<F::UI_TipsWidget_Frame*>(nullptr), "UI_TipsWidget");
  frameLoads("MessageBox", static_cast<F::UI_MessageBoxWidget_Frame*>(nullptr),
             "UI_MessageBoxWidget");
  frameLoads("OpenCookingSlot", static_cast<F::UI_OpenCookingSlotWidget_Frame*>(nullptr),
             "UI_OpenCookingSlotWidget");
  frameLoads("RateRequest", static_cast<F::UI_RateRequestWidget_Frame*>(nullptr),
             "UI_RateRequestWidget");
  frameLoads("ExchangeTokens", static_cast<F::UI_ExchangeTokensWidget_Frame*>(nullptr),
             "UI_ExchangeTokensWidget");

  // The frames above were compared by path string alone; from here on the contents themselves are
  // loaded.
  const std::string contents = "Prefabs/UI/ScreenWidgets/Content/";
  auto* tips = make(contents + "UI_TipsWidget")->GetComponent<W::UI_TipsWidget>();
  ASSERT_NE(tips, nullptr);
  EXPECT_NE(tips->characterHolder.Get(), nullptr);
  EXPECT_NE(tips->screenFade.Get(), nullptr);
  // The message is a component of its own inside the tips widget. It is asserted before its parts
  // are read, because they are reached through this pointer.
  W::UI_TipsMessage* message = tips->tipsMessage.Get();
  ASSERT_NE(message, nullptr);
  for (const auto* ref : {&message->okButton, &message->cancelButton})
    EXPECT_NE(ref->Get(), nullptr);
  EXPECT_NE(message->descriptionLabel.Get(), nullptr);
  EXPECT_NE(message->objectView.Get(), nullptr);
  EXPECT_NE(message->objIcon.Get(), nullptr);
  EXPECT_NE(message->objLabel.Get(), nullptr);
  EXPECT_NE(message->descriptionFitter.Get(), nullptr);

  // Loaded without its frame, as the other contents are, so a failure here points at the content
  // template and not at the way it is opened.
  auto* box = make(contents + "UI_MessageBoxWidget")->GetComponent<W::UI_MessageBoxWidget>();
  ASSERT_NE(box, nullptr);
  for (const auto* ref : {&box->closeButton, &box->cancelButton, &box->okButton})
    EXPECT_NE(ref->Get(), nullptr);
  EXPECT_NE(box->buyButton.Get(), nullptr);
  EXPECT_NE(box->descriptionText.Get(), nullptr);
  EXPECT_NE(box->headerText.Get(), nullptr);

  auto* slot =
      make(contents + "UI_OpenCookingSlotWidget")->GetComponent<W::UI_OpenCookingSlotWidget>();
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot->closeButton.Get(), nullptr);
  EXPECT_NE(slot->okButton.Get(), nullptr);
  for (const auto* ref : {&slot->headerText, &slot->descriptionText, &slot->slotsHeaderText,
                          &slot->prevSlotsCountText, &slot->nextSlotsCountText})
    EXPECT_NE(ref->Get(), nullptr);

  auto* rate = make(contents + "UI_RateRequestWidget")->GetComponent<W::UI_RateRequestWidget>();
  ASSERT_NE(rate, nullptr);
  EXPECT_NE(rate->okButton.Get(), nullptr);
  EXPECT_NE(rate->cancelButton.Get(), nullptr);
  // The exact count comes first: the loop takes its bound from the list, so with fewer stars it
  // would still pass. The index in the message tells which star is unbound.
  ASSERT_EQ(rate->stars.Size(), 5u);
  for (size_t i = 0; i < rate->stars.Size(); ++i)
    EXPECT_NE(rate->stars[i], nullptr) << i;

  auto* exchange =
      make(contents + "UI_ExchangeTokensWidget")->GetComponent<W::UI_ExchangeTokensWidget>();
  ASSERT_NE(exchange, nullptr);
  EXPECT_NE(exchange->closeButton.Get(), nullptr);
  EXPECT_NE(exchange->background.Get(), nullptr);
  // The default and the lack-prices view are separate parts with their own button and price text.
  // Both are asserted first because the four checks below go through them.
  ASSERT_NE(exchange->defaultWidget.Get(), nullptr);
  ASSERT_NE(exchange->lackPricesWidget.Get(), nullptr);
  EXPECT_NE(exchange->defaultWidget.Get()->confirmButton.Get(), nullptr);
  EXPECT_NE(exchange->defaultWidget.Get()->lackPriceText.Get(), nullptr);
  EXPECT_NE(exchange->lackPricesWidget.Get()->confirmButton.Get(), nullptr);
  EXPECT_NE(exchange->lackPricesWidget.Get()->lackPriceText.Get(), nullptr);

  // The tip characters, under the path the tips widget builds from an id.
  for (const char* character : {"Cook", "Administrator"})
    EXPECT_NE(make(CoreGame::CompositeFormatter::Format(W::UI_TipsWidget::cCharacterPathFormat,
                                                        {character})),
              nullptr)
        << character;
}

// Goes from the small templates to the large: the order's row and block, the two order screens,
// the recipe popup, and last the frames that point at those contents.
TEST_F(UiContentTest, CookingTemplatesBindTheirParts) {
  const auto make = [](const std::string& path) -> Engine::SceneObject& {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  };
  auto* row = make("Prefabs/UI/Cooking/UI_OrderSubTask").GetComponent<UI_OrderSubTask>();
  ASSERT_NE(row, nullptr);
  for (const auto* label :
       {&row->dishType, &row->count, &row->description, &row->reward, &row->typeLabel})
    EXPECT_NE(label->Get(), nullptr);
  // The row's images are listed apart from its labels because the two kinds of reference differ in
  // type.
  for (const auto* image : {&row->icon, &row->typeRibbon, &row->attentionIcon, &row->statusIcon})
    EXPECT_NE(image->Get(), nullptr);

  auto* block = make("Prefabs/UI/Cooking/UI_OrderTask").GetComponent<UI_OrderTask>();
  ASSERT_NE(block, nullptr);
  EXPECT_NE(block->numberLabel.Get(), nullptr);
  EXPECT_NE(block->customerLabel.Get(), nullptr);
  EXPECT_NE(block->subTasksContainer.Get(), nullptr);
  EXPECT_NE(block->completedView.Get(), nullptr);
  EXPECT_NE(block->inProgressView.Get(), nullptr);
  // No component of the separator is looked up. The check rests on the helper, which reports a
  // template that fails to load and instantiates one that does.
  EXPECT_NE(&make("Prefabs/UI/Cooking/UI_OrderTaskSeparator"), nullptr);

  // The three e's in UI_OrderScreeen belong to the template path, the class and the frame's
  // content path alike, so the spelling can change only in all of them together.
  auto* order = make("Prefabs/UI/Screens/Content/UI_OrderScreeen").GetComponent<UI_OrderScreeen>();
  ASSERT_NE(order, nullptr);
  EXPECT_NE(order->icon.Get(), nullptr);
  EXPECT_NE(order->headerLabel.Get(), nullptr);
  EXPECT_NE(order->closeBtn.Get(), nullptr);
  EXPECT_NE(order->subTasksContainer.Get(), nullptr);
  EXPECT_NE(order->actionBtn.Get(), nullptr);
  EXPECT_NE(order->acceptBtn.Get(), nullptr);
  EXPECT_NE(order->problemLabel.Get(), nullptr);
  EXPECT_NE(order->rewards.Get(), nullptr);
  EXPECT_NE(order->tipsReward.Get(), nullptr);
  EXPECT_NE(order->skipBtn.Get(), nullptr);
  EXPECT_NE(order->orderTypeLabel.Get(), nullptr);
  EXPECT_NE(order->tipsNotificationIconPos.Get(), nullptr);

  auto* multi =
      make("Prefabs/UI/Screens/Content/UI_MultiOrdersScreen").GetComponent<UI_MultiOrdersScreen>();
  ASSERT_NE(multi, nullptr);
  EXPECT_NE(multi->progress.Get(), nullptr);
  EXPECT_NE(multi->progressLabel.Get(), nullptr);
  // Asserted because the next line asks the scroll for its content object, which must be bound as
  // well.
  ASSERT_NE(multi->tasksScroll.Get(), nullptr);
  EXPECT_NE(multi->tasksScroll.Get()->Content(), nullptr);
  EXPECT_NE(multi->actionBtn.Get(), nullptr);
  EXPECT_NE(multi->timerLabel.Get(), nullptr);
  EXPECT_NE(multi->tipsReward.Get(), nullptr);

  auto* recipe = make("Prefabs/UI/ScreenWidgets/Content/UI_OpenRecipeWidget")
                     .GetComponent<UI_OpenRecipeWidget>();
  ASSERT_NE(recipe, nullptr);
  EXPECT_NE(recipe->okButton.Get(), nullptr);
  EXPECT_NE(recipe->nameBackground.Get(), nullptr);
  EXPECT_NE(recipe->nameLabel.Get(), nullptr);
  EXPECT_NE(recipe->resultProdIcon.Get(), nullptr);
  EXPECT_NE(recipe->specialRibbon.Get(), nullptr);

  // The frames the screen table loads, each pointing at its content.
  auto* orderFrame =
      make("Prefabs/UI/Screens/UI_Screen_OrderScreen").GetComponent<UI_OrderScreeen_Frame>();
  ASSERT_NE(orderFrame, nullptr);
  // The same path was loaded further up, so frame and content are known to meet. The other two
  // frames are matched to their contents in the same way.
  EXPECT_EQ(orderFrame->ContentPrefabPath(), "Prefabs/UI/Screens/Content/UI_OrderScreeen");
  auto* multiFrame =
      make("Prefabs/UI/Screens/UI_Screen_MultiOrders").GetComponent<UI_MultiOrdersScreen_Frame>();
  ASSERT_NE(multiFrame, nullptr);
  EXPECT_EQ(multiFrame->ContentPrefabPath(), "Prefabs/UI/Screens/Content/UI_MultiOrdersScreen");
  auto* recipeFrame = make("Prefabs/UI/ScreenWidgets/UI_ScreenWidget_OpenRecipe")
                          .GetComponent<UI_OpenRecipeWidget_Frame>();
  ASSERT_NE(recipeFrame, nullptr);
  EXPECT_EQ(recipeFrame->ContentPrefabPath(),
            "Prefabs/UI/ScreenWidgets/Content/UI_OpenRecipeWidget");
}

// The interaction dummy's icon is a UI button: shown with an icon, its
// click (or the dummy's own tap) raises the dummy's click once; without an
// icon the button is hidden and off, and the tap clicks directly.
TEST_F(UiContentTest, TheInteractionDummysIconIsAButtonThatRaisesItsClick) {
  RegisterWorldViewComponents();
  auto source = Engine::Resources::Current()->LoadTemplate("Prefabs/Interactions/InteractionDummy");
  ASSERT_NE(source, nullptr);
  Engine::SceneObject& copy = BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  // The dummy sits on the root of the template, next to the collider it refers to.
  auto* dummy = copy.GetComponent<V_InteractionDummy>();
  ASSERT_NE(dummy, nullptr);
  // Compares identity, not just presence: the reference must lead to the collider of this very
  // copy.
  ASSERT_EQ(dummy->worldCollider.Get(), copy.GetComponent<Engine::BoxCollider>());
  ASSERT_NE(dummy->icon.Get(), nullptr);
  // Icon and button must be one scene object, so that switching the button's object off hides the
  // icon too. The toolkit button is held to the same object below.
  ASSERT_EQ(&dummy->icon->GetSceneObject(), dummy->button.Get());
  auto* face = dummy->button->GetComponent<UI_Button>();
  ASSERT_NE(face, nullptr);
  Engine::Button* toolkit = face->button.Get();
  ASSERT_NE(toolkit, nullptr);
  ASSERT_EQ(&toolkit->GetSceneObject(), dummy->button.Get());
  // Counts across the whole test and is not reset, so the later checks expect running totals: 1,
  // 2, then 3.
  int clicks = 0;
  // Holds the subscription for the rest of the test. Declared after the counter that the callback
  // captures, it is destroyed before it.
  WeakCallbacksStorage listener;
  // Adds 1 when the event passes this dummy and 0 for any other handler, so a click raised with
  // the wrong sender shows up as a missing count.
  dummy->ClickEvent().AddListener(listener, [&](IUI_TapHandler* h) { clicks += h == dummy; });

  IUI_CommonIcons* icons = IUI_CommonIcons::Instance();
  ASSERT_NE(icons, nullptr);
  // A named icon turns the button on. The sprite must be the one the shared icons give for the
  // same name, and the vector must arrive as the HUD transform's local position; 0 and 1.5 are
  // exact as floats, so plain equality will do.
  dummy->MountData("gem", glm::vec3(0.0f, 1.5f, 0.0f));
  EXPECT_EQ(dummy->icon->SpriteName().Path(), icons->GetSprite("gem").Path());
  EXPECT_EQ(dummy->hudTransform->GetTransform().LocalPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
  EXPECT_TRUE(dummy->IsButtonEnabled());
  EXPECT_TRUE(dummy->button->ActiveSelf());
  // The qualified call reads the engine component's own enabled flag, whatever UI_Button may
  // declare under the same name.
  EXPECT_TRUE(face->Engine::Component::IsEnabled());
  Engine::PointerEventData press;
  // Calls the toolkit button's handler directly with default event data, so no raycast or input
  // system takes part.
  toolkit->OnPointerClick(press);
  EXPECT_EQ(clicks, 1) << "the button's click is the dummy's";
  // The total must go from 1 to 2. If the tap raised the click itself as well as through the
  // button, it would reach 3.
  dummy->OnTap();
  EXPECT_EQ(clicks, 2) << "the tap goes through the button, once";

  // Reuses the same dummy, so this checks the change from shown to hidden and not just the state
  // of a fresh one. An empty name means no icon.
  dummy->MountData("", glm::vec3(0.0f));
  EXPECT_FALSE(dummy->IsButtonEnabled());
  EXPECT_FALSE(dummy->button->ActiveSelf());
  EXPECT_FALSE(face->Engine::Component::IsEnabled()) << "its tap target is off";
  // With the button off, the tap still has to add one click, which takes the total from 2 to 3.
  dummy->OnTap();
  EXPECT_EQ(clicks, 3) << "without an icon the tap clicks directly";
}

}  // namespace
}  // namespace CoreGame
