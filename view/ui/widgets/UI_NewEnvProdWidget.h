#pragma once
// The new production station popup (widget type NewEnvProd), a group popup
// of the main screen: one popup per production station placed after the
// main part of a load (a reload's new model is followed anew; what stands
// while loading counts for nothing). An object counts when its config has
// a production section.
//
// The content shows the first pending station on the product card: its
// name and icon and the recipes it completes. Its skip button (and the
// back key) finishes it, and a finished content's unloading drops that
// station; closed any other way the station stays first and shows again.
// A content shown with nothing pending closes as finished. Main thread
// only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_Congratulations.h"

namespace GameModels {
class BM_EnvObject;
}

namespace CoreGame {

using InstalledEnvObjectsQueue = std::vector<std::string>;

class UI_NewEnvProdWidget : public UI_ScreenWidget_GroupContent {
 public:
  static constexpr const char* cSkipBtnTag = "UI_NewEnvProd_SkipBtn";

  ~UI_NewEnvProdWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<InstalledEnvObjectsQueue> queue) {
    installedEnvObjects = std::move(queue);
  }
  const std::string& EnvObjTypeId() const { return envObjTypeId; }
  void Clear();

  Engine::Ref<UI_Congratulations_NewAvailable_Product> newProductWindow;
  Engine::Ref<UI_Button> skipButton;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  std::shared_ptr<InstalledEnvObjectsQueue> installedEnvObjects;
  std::string envObjTypeId;
};

class UI_NewEnvProdWidget_Frame
    : public UI_SpecificShell<UI_ScreenGroupWidget, UI_NewEnvProdWidget> {
 public:
  ~UI_NewEnvProdWidget_Frame() override { MarkDestroyed(); }
  const InstalledEnvObjectsQueue& Queue() const { return *installedEnvObjects; }

 protected:
  void InitialPrepare() override;
  void OnSpecificContentLoaded(UI_NewEnvProdWidget* loaded) override;
  void OnBaseContentUnloaded() override;

 private:
  void FollowModel();
  void OnObjectPlaced(GameModels::BM_EnvObject& object);

  std::shared_ptr<InstalledEnvObjectsQueue> installedEnvObjects =
      std::make_shared<InstalledEnvObjectsQueue>();
  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
