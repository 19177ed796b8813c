/*
 * Shows two model numbers as one text and keeps it current through their change events. MountModel
 * finds the environments and subscribes to both counts, and each change leads to UpdateLabel,
 * which reads the pair afresh. The add button works apart from the model and only needs the UI
 * manager.
 */
#include "view/ui/widgets/UI_SeatPlacesWalletWidget.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/environment/BM_Environments.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

UI_SeatPlacesWalletWidget::~UI_SeatPlacesWalletWidget() {
  MarkDestroyed();
}

void UI_SeatPlacesWalletWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("addButton", addButton);
}

void UI_SeatPlacesWalletWidget::PrepareWidget() {
  if (UI_Button* b = addButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) { ShowTip(); }});
}

void UI_SeatPlacesWalletWidget::MountModel(GameModels::BM_Root& root) {
  // A plain pointer into the model, valid only while that model is mounted; ReleaseModel sets it
  // back to null.
  environments = root.Environments().Value().get();
  if (environments == nullptr)
    return;
  environments->SeatPlacesCount().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto*) { UpdateLabel(); }});
  environments->MaxSeatPlacesCount().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto*) { UpdateLabel(); }});
}

void UI_SeatPlacesWalletWidget::UpdateLabel() {
  if (environments == nullptr)
    return;
  const std::pair<uint32_t, uint32_t> now{environments->SeatPlacesCount().Value(),
                                          environments->MaxSeatPlacesCount().Value()};
  // The optional starts empty, so the first update always writes. After that an equal pair is
  // skipped: 4 of 10 gives "4/10" once, until either number differs.
  if (shown == now)
    return;
  shown = now;
  if (Engine::TextLabel* l = label.Get())
    l->SetText(
        CompositeFormatter::Format("{0}/{1}", {TextValue(now.first), TextValue(now.second)}));
}

void UI_SeatPlacesWalletWidget::ShowTip() {
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* frame = ui != nullptr ? ui->GetWidgetFrame(eWidgetType::Tips) : nullptr;
  // A dynamic_cast of null is null, so the one test below covers a missing manager, a missing
  // frame and a frame of another type.
  auto* tips = dynamic_cast<IUI_TipsWidget*>(frame);
  if (tips == nullptr)
    return;
  tips->ShowMessage_GetSeatPlaces("Administrator");
  frame->ShowWidget(true);
}

}  // namespace CoreGame
