/*
 * Places the ring at a screen point and feeds its bar, keeping the progress itself so that
 * Progress() answers even with no bar bound.
 */
#include "view/ui/hud/UI_SelectObjProgressHUD.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_SelectObjProgressHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("progressBar", progressBar);
}

void UI_SelectObjProgressHUD::Init(const glm::vec2& pixelPosition) {
  SetProgress(0.0f);
  // Without a UI manager the ring stays where it was, with its progress already reset.
  if (IUI_Manager* ui = IUI_Manager::Instance())
    GetSceneObject().GetTransform().SetPosition(
        ui->ScreenToUIPosition(glm::vec3(pixelPosition, 1.0f)));
}

void UI_SelectObjProgressHUD::SetProgress(float progress) {
  progressValue = progress;
  if (UI_ProgressBar* bar = progressBar.Get())
    bar->UpdateProgressBarValue(progressValue);
}

}  // namespace CoreGame
