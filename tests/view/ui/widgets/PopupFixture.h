#pragma once
// PopupFixture: a model run with the shipped content and a UI whose screen
// table holds the real popup frames (tips, message box, slot offer, rate
// request, token exchange, loaded from their templates), the strict shop,
// flow-grade and bank frames, and bare screens and widgets elsewhere. The
// main screen is current; templates load at once (the app state is not
// loaded). Journal collects the strict frames' calls.
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/StrictScreenFrames.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace PopupTest {

using UiTest::Journal;

class TestController : public CoreGame::UI_ScreensController_MainGame {
 public:
  CoreGame::UI_Screen* ScreenAt(size_t index) override { return screenTable[index]; }
  CoreGame::UI_ScreenWidget* WidgetAt(size_t index) override { return widgetTable[index]; }
  std::array<CoreGame::UI_Screen*, CoreGame::cScreenTypesCount> screenTable{};
  std::array<CoreGame::UI_ScreenWidget*, CoreGame::cWidgetTypesCount> widgetTable{};
};

class PopupFixture : public ModelTest::ModelFixture {
 protected:
  PopupFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterUiComponents();
    CoreGame::UI_ScreenWidget::ResetGroupRegisters();
  }
  ~PopupFixture() override { CoreGame::UI_ScreenWidget::ResetGroupRegisters(); }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  static const char* FrameTemplate(CoreGame::eWidgetType type) {
    switch (type) {
      case CoreGame::eWidgetType::Tips:
        return "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Tips";
      case CoreGame::eWidgetType::MessageBox:
        return "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_MessageBox";
      case CoreGame::eWidgetType::OpenCookingSlot:
        return "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_OpenCookingSlot";
      case CoreGame::eWidgetType::RateRequest:
        return "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_RateRequest";
      case CoreGame::eWidgetType::ExchangeTokens:
        return "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_ExchangeTokens";
      default:
        return nullptr;
    }
  }

  void BuildUi() {
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    CoreGame::BaseUtils::TryInitialize(ui.AddComponent<CoreGame::UI_Manager>());
    auto& c = Scene()
                  .CreateObject("controller", Engine::TransformKind::Rect)
                  .AddComponent<TestController>();
    for (size_t i = 0; i < CoreGame::cScreenTypesCount; ++i) {
      const auto type = static_cast<CoreGame::eScreenType>(i);
      auto& o = Scene().CreateObject(CoreGame::ToString(type), Engine::TransformKind::Rect);
      CoreGame::UI_Screen* screen = nullptr;
      if (type == CoreGame::eScreenType::Ovenry)
        screen = main = &o.AddComponent<CoreGame::UI_OvenryScreen>();
      else if (type == CoreGame::eScreenType::Shop)
        screen = shop = &o.AddComponent<UiTest::StrictShopScreenFrame>();
      else if (type == CoreGame::eScreenType::FlowGrade)
        screen = flow = &o.AddComponent<UiTest::StrictFlowGradeScreenFrame>();
      else if (type == CoreGame::eScreenType::Bank)
        screen = bank = &o.AddComponent<UiTest::StrictBankScreenFrame>();
      else
        screen = &o.AddComponent<CoreGame::UI_Screen>();
      if (auto* recording = dynamic_cast<UiTest::RecordingScreen*>(screen))
        recording->journal = &journal;
      c.screenTable[i] = screen;
      CoreGame::BaseUtils::TryInitialize(*screen);
    }
    for (size_t i = 0; i < CoreGame::cWidgetTypesCount; ++i) {
      const auto type = static_cast<CoreGame::eWidgetType>(i);
      CoreGame::UI_ScreenWidget* widget = nullptr;
      const char* path = FrameTemplate(type);
      if (const auto extra = extraFrames.find(type); extra != extraFrames.end())
        path = extra->second;
      if (path != nullptr) {
        auto source = Engine::Resources::Current()->LoadTemplate(path);
        EXPECT_NE(source, nullptr) << path;
        Engine::SceneObject& o =
            CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
        widget = o.GetComponent<CoreGame::UI_ScreenWidget>();
      } else {
        auto& o = Scene().CreateObject(CoreGame::ToString(type), Engine::TransformKind::Rect);
        widget = &o.AddComponent<CoreGame::UI_ScreenWidget>();
        widget->isBackButtonAllowed = false;
        CoreGame::BaseUtils::TryInitialize(*widget);
      }
      c.widgetTable[i] = widget;
    }
    controller = &c;
    CoreGame::BaseUtils::TryInitialize(c);
    controller->ShowScreen(CoreGame::eScreenType::Ovenry);
    Frame();
  }

  template <class T>
  T& WidgetFrame(CoreGame::eWidgetType type) {
    auto* frame = dynamic_cast<T*>(controller->widgetTable[static_cast<size_t>(type)]);
    EXPECT_NE(frame, nullptr) << CoreGame::ToString(type);
    return *frame;
  }
  CoreGame::UI_ScreenWidget& Widget(CoreGame::eWidgetType type) {
    return *controller->widgetTable[static_cast<size_t>(type)];
  }

  void Frame(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      rt.Runtime().Step(0.5f);
      Flush();
    }
  }

  // Further real frames a test wants, by type (set before BuildUi).
  std::map<CoreGame::eWidgetType, const char*> extraFrames;
  UiTest::UiTestLobby lobby;
  TestController* controller = nullptr;
  CoreGame::UI_OvenryScreen* main = nullptr;
  UiTest::StrictShopScreenFrame* shop = nullptr;
  UiTest::StrictFlowGradeScreenFrame* flow = nullptr;
  UiTest::StrictBankScreenFrame* bank = nullptr;
  Journal journal;
};

}  // namespace PopupTest
