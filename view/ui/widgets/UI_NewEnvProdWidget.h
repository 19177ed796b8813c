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

#include "engine/scene/Ref.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_NewItemPopup.h"

namespace CoreGame {

using InstalledEnvObjectsQueue = std::vector<std::string>;

class UI_NewEnvProdWidget : public UI_NewItemPopup {
 public:
  static constexpr const char* cSkipBtnTag = "UI_NewEnvProd_SkipBtn";

  UI_NewEnvProdWidget() : UI_NewItemPopup(cSkipBtnTag) {}
  ~UI_NewEnvProdWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<InstalledEnvObjectsQueue> queue) {
    installedEnvObjects = std::move(queue);
  }
  const std::string& EnvObjTypeId() const { return envObjTypeId; }
  void Clear() override;

  Engine::Ref<UI_Congratulations_NewAvailable_Product> newProductWindow;

 protected:
  UI_Widget* Card() override { return newProductWindow.Get(); }
  void OnStartShowing(bool isInstant) override;

 private:
  std::shared_ptr<InstalledEnvObjectsQueue> installedEnvObjects;
  std::string envObjTypeId;
};

class UI_NewEnvProdWidget_Frame : public UI_NewItemPopup_Frame<UI_NewEnvProdWidget> {
 public:
  ~UI_NewEnvProdWidget_Frame() override { MarkDestroyed(); }
  const InstalledEnvObjectsQueue& Queue() const { return *installedEnvObjects; }

 protected:
  void FollowModel(GameModels::BM_Root& model) override;
  void MountPending(UI_NewEnvProdWidget& loaded) override { loaded.MountData(installedEnvObjects); }
  void OnBaseContentUnloaded() override;

 private:
  void OnObjectPlaced(GameModels::BM_EnvObject& object);

  std::shared_ptr<InstalledEnvObjectsQueue> installedEnvObjects =
      std::make_shared<InstalledEnvObjectsQueue>();
};

}  // namespace CoreGame
