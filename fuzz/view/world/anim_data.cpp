// UI tween animation assets from any text: the reader either refuses the
// text with an exception or gives an asset; a given asset builds its
// animation over a UI element (or refuses with an exception) and plays it
// for a few frames, is stopped and disposed, without crashing, hanging or
// touching freed memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace {

class RootOnly final : public CoreGame::IUI_Manager {
 public:
  Engine::RectTransform* root = nullptr;
  Engine::RectTransform* RootRect() override { return root; }
  CoreGame::IUI_ScreenWidget* GetWidgetFrame(CoreGame::eWidgetType) override { return nullptr; }
  CoreGame::IUI_Screen* GetScreenFrame(CoreGame::eScreenType) override { return nullptr; }
  void ShowScreen(CoreGame::eScreenType) override {}
  void ShowPreviousScreen() override {}
  Engine::SceneObject* VisualEffectsCanvas() override { return nullptr; }
  glm::vec3 ScreenToUIPosition(const glm::vec3& screen) override {
    return {screen.x, screen.y, 1.0f};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<CoreGame::VA_AnimData> asset;
  try {
    asset = CoreGame::VA_AnimStorage::ReadAnimData(text);
  } catch (const std::exception&) {
    return 0;
  }
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  RootOnly ui;
  CoreGame::IUI_Manager::SetInstance(&ui);
  auto& scene = runtime.Scenes().ActiveScene();
  auto& root = scene.CreateObject("root", Engine::TransformKind::Rect);
  ui.root = root.GetRectTransform();
  auto& element = root.CreateChild("element", Engine::TransformKind::Rect);
  element.AddComponent<Engine::CanvasGroup>();
  try {
    std::shared_ptr<CoreGame::VA_Anim> anim = asset->CreateAnim(element, size % 2 == 0);
    anim->Play();
    runtime.StepFrames(8);
    anim->Stop(true);
    anim->Dispose();
  } catch (const std::exception&) {
  }
  runtime.StepFrames(1);
  CoreGame::IUI_Manager::SetInstance(nullptr);
  return 0;
}
