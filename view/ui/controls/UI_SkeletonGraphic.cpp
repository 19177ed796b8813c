/*
 * Forwards each completed track entry to one replaceable listener and answers size and starting
 * animation from the skeleton data.
 */
#include "view/ui/controls/UI_SkeletonGraphic.h"

namespace CoreGame {

UI_SkeletonGraphic::UI_SkeletonGraphic() {
  // Installed once; it reads listener_ at each completion, so a listener set or emptied later
  // takes effect without installing the handler again.
  SetCompleteHandler([this](int, std::string_view animation, bool loop) {
    if (listener_) {
      // A copy: the listener may set another.
      const CompleteListener listener = listener_;
      listener(animation, loop);
    }
  });
}

UI_SkeletonGraphic::~UI_SkeletonGraphic() {
  KillLifeToken();
}

void UI_SkeletonGraphic::SetAnimation(int track, std::string_view animation, bool loop) {
  Engine::SkeletonGraphic::SetAnimation(track, animation, loop);
}

void UI_SkeletonGraphic::SetCompleteListener(CompleteListener listener) {
  listener_ = std::move(listener);
}

const std::string& UI_SkeletonGraphic::StartingAnimation() const {
  // Static, so the returned reference stays valid when there is no data.
  static const std::string none;
  const Engine::SkeletonData* data = Data();
  return data != nullptr ? data->startingAnimation : none;
}

glm::vec2 UI_SkeletonGraphic::SkeletonSize() const {
  const Engine::SkeletonData* data = Data();
  return data != nullptr ? data->size : glm::vec2(0.0f);
}

}  // namespace CoreGame
