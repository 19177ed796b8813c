/*
 * Turns each show request into a stored command that owns copies of its arguments, so the request
 * can outlive the call that made it and wait for the content to load. A new command goes through
 * SetCommand to UpdateLoadedContent, which runs it on the content if that is ready;
 * OnReadyToControl takes the same path later. Running a command does not use it up, so its
 * operation and its callback may run more than once. The index of the last opened tab is kept
 * apart from the command and survives when the command is dropped.
 */
#include "view/ui/shop/UI_ShopScreen_Frame.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "view/ui/shop/UI_TradeLot_EnvObj.h"

namespace CoreGame {

namespace {

using ShowedCallback = IUI_ShopScreen_Frame::ShowedCallback;

// Every kind keeps its arguments and hands them to one content operation.
class ScreenData_Call final : public ScreenData {
 public:
  using Run = std::function<void(UI_ShopScreen&, const ShowedCallback*)>;
  ScreenData_Call(ShowedCallback callback, Run run)
      : showedCallback(std::move(callback)), runOnContent(std::move(run)) {}
  void InitScreenContent(UI_ShopScreen& screenContent) override {
    // The content gets a pointer into this command, so it is valid only while the command is held.
    // The content's operations use it during the call and do not store it.
    runOnContent(screenContent, &showedCallback);
  }

 private:
  ShowedCallback showedCallback;
  Run runOnContent;
};

// A call of one of the content's targeted operations: what to show, then
// whether the target stays fixed and whether it glows.
template <class Arg>
std::unique_ptr<ScreenData> TargetedCall(
    void (
        UI_ShopScreen::*show)(const std::type_identity_t<Arg>&, const ShowedCallback*, bool, bool),
    Arg arg,
    ShowedCallback showedCallback,
    bool isFixedTarget,
    bool addGlowEffect) {
  // Arg is deduced from the argument alone, because type_identity_t keeps the member pointer out
  // of the deduction. That lets an overloaded name be passed: a std::string picks the
  // ShowFurnitureLot that takes an id, a vector picks the one that takes predicates. The lambda is
  // stored in a std::function, so Arg has to be copyable.
  return std::make_unique<ScreenData_Call>(
      std::move(showedCallback), [show, arg = std::move(arg), isFixedTarget, addGlowEffect](
                                     UI_ShopScreen& s, const ShowedCallback* c) {
        (s.*show)(arg, c, isFixedTarget, addGlowEffect);
      });
}

}  // namespace

UI_ShopScreen_Frame::~UI_ShopScreen_Frame() {
  MarkDestroyed();
}

// The old command is destroyed together with its callback. If it was still waiting for the
// content, that callback is never called.
void UI_ShopScreen_Frame::SetCommand(std::unique_ptr<ScreenData> command) {
  currentShopScreenData = std::move(command);
  UpdateLoadedContent();
}

// Does nothing until there is a loaded content, it is ready and a command is held. The events that
// change one of these call it again, so callers need not check first.
void UI_ShopScreen_Frame::UpdateLoadedContent() {
  UI_ShopScreen* loaded = Content().Value();
  if (loaded == nullptr || !loaded->IsReadyToControl().Value() || currentShopScreenData == nullptr)
    return;
  // The command stays in place after the run. If the content loses its readiness for a new load
  // and regains it, the same target is shown again.
  currentShopScreenData->InitScreenContent(*loaded);
}

void UI_ShopScreen_Frame::ShowElement(const std::string& elementId,
                                      ShowedCallback showedCallback,
                                      bool isFixedTarget,
                                      bool addGlowEffect) {
  // ShowElement of the content takes its id by value, which does not fit the signature
  // TargetedCall expects, so the lambda is written out here.
  SetCommand(std::make_unique<ScreenData_Call>(
      std::move(showedCallback),
      [elementId, isFixedTarget, addGlowEffect](UI_ShopScreen& s, const ShowedCallback* c) {
        s.ShowElement(elementId, c, isFixedTarget, addGlowEffect);
      }));
}

void UI_ShopScreen_Frame::ShowLot(LotMatch match,
                                  ShowedCallback showedCallback,
                                  bool addGlowEffect) {
  // A single predicate becomes a list of one, so both overloads share one command.
  std::vector<LotMatch> matches;
  matches.push_back(std::move(match));
  ShowLot(std::move(matches), std::move(showedCallback), addGlowEffect);
}

void UI_ShopScreen_Frame::ShowLot(std::vector<LotMatch> matches,
                                  ShowedCallback showedCallback,
                                  bool addGlowEffect) {
  SetCommand(std::make_unique<ScreenData_Call>(
      std::move(showedCallback),
      [matches = std::move(matches), addGlowEffect](UI_ShopScreen& s, const ShowedCallback* c) {
        // The list is passed by const reference and stays in the lambda, so a repeated run
        // searches with the same predicates.
        s.ShowLot(matches, c, addGlowEffect);
      }));
}

void UI_ShopScreen_Frame::ShowIngredientsLot(const std::string& lotTypeId,
                                             ShowedCallback showedCallback,
                                             bool isFixedTarget,
                                             bool addGlowEffect) {
  SetCommand(TargetedCall(&UI_ShopScreen::ShowIngredientsLot, lotTypeId, std::move(showedCallback),
                          isFixedTarget, addGlowEffect));
}

void UI_ShopScreen_Frame::ShowFurnitureLot(const std::string& lotTypeId,
                                           ShowedCallback showedCallback,
                                           bool isFixedTarget,
                                           bool addGlowEffect) {
  SetCommand(TargetedCall(&UI_ShopScreen::ShowFurnitureLot, lotTypeId, std::move(showedCallback),
                          isFixedTarget, addGlowEffect));
}

void UI_ShopScreen_Frame::ShowFurnitureLot(WidgetMatch match,
                                           ShowedCallback showedCallback,
                                           bool isFixedTarget,
                                           bool addGlowEffect) {
  // For furniture the content takes a list of predicates, so the single one is wrapped; the
  // decoration operation takes its predicate directly.
  SetCommand(TargetedCall(&UI_ShopScreen::ShowFurnitureLot,
                          std::vector<WidgetMatch>{std::move(match)}, std::move(showedCallback),
                          isFixedTarget, addGlowEffect));
}

void UI_ShopScreen_Frame::ShowDecorationLot(const std::string& lotTypeId,
                                            ShowedCallback showedCallback,
                                            bool isFixedTarget,
                                            bool addGlowEffect) {
  SetCommand(TargetedCall(&UI_ShopScreen::ShowDecorationLot, lotTypeId, std::move(showedCallback),
                          isFixedTarget, addGlowEffect));
}

void UI_ShopScreen_Frame::ShowDecorationLot(WidgetMatch match,
                                            ShowedCallback showedCallback,
                                            bool isFixedTarget,
                                            bool addGlowEffect) {
  SetCommand(TargetedCall(&UI_ShopScreen::ShowDecorationLot, std::move(match),
                          std::move(showedCallback), isFixedTarget, addGlowEffect));
}

void UI_ShopScreen_Frame::ShowDecorationLot(EnvObjMatch match,
                                            ShowedCallback showedCallback,
                                            bool isFixedTarget,
                                            bool addGlowEffect) {
  // Adapts a predicate on the object type to one on widgets. A widget of another class, or one
  // without a type model, counts as no match, so the given predicate is never called without a
  // type. The explicit WidgetMatch selects the overload to forward to.
  ShowDecorationLot(WidgetMatch([match = std::move(match)](const UI_TradeLot& widget) {
                      const auto* lot = dynamic_cast<const UI_TradeLot_EnvObj*>(&widget);
                      const config_game::EnvObjType* type =
                          lot != nullptr ? lot->EnvObjTypeModel() : nullptr;
                      return type != nullptr && match(*type);
                    }),
                    std::move(showedCallback), isFixedTarget, addGlowEffect);
}

std::string UI_ShopScreen_Frame::FindLot_Available_MaxBeauty() {
  // Asks for a loaded content but not for a ready one, so while lots are still loading the answer
  // covers just the widgets built so far.
  UI_ShopScreen* loaded = Content().Value();
  if (loaded == nullptr)
    return {};
  return loaded->FindLot_Available_MaxBeauty().value_or("");
}

// Dropping the command keeps a past request from being replayed on the next content.
// LastOpenedTabIndex is left alone on purpose of that next opening.
void UI_ShopScreen_Frame::ClearOldModel() {
  UI_Screen_Specific<UI_ShopScreen>::ClearOldModel();
  currentShopScreenData.reset();
}

void UI_ShopScreen_Frame::OnReadyToControl() {
  UI_Screen_Specific<UI_ShopScreen>::OnReadyToControl();
  UpdateLoadedContent();
}

void UI_ShopScreen_Frame::OnBaseContentLoaded(UI_Widget_Content* loadedContent) {
  UI_Screen_Specific<UI_ShopScreen>::OnBaseContentLoaded(loadedContent);
  UI_ShopScreen* loaded = Content().Value();
  // A held command selects its own tab, so the remembered one is opened only when there is none;
  // otherwise the two would compete for the toggle.
  if (currentShopScreenData == nullptr && loaded != nullptr && loaded->IsReadyToControl().Value())
    loaded->ShowTabByIndex(LastOpenedTabIndex);
}

}  // namespace CoreGame
