#pragma once
// UI_SkeletonGraphic: the UI's skeleton graphic: the engine's manifest-timed
// stand-in (Engine::SkeletonGraphic) answering IUI_SkeletonGraphic, so the
// visual controller and the fitter drive it as they would a skeletal
// runtime. The complete listener gets each completed entry's animation and
// loop flag; the starting animation and the size are the manifest's (empty
// and 0 x 0 without data). Main thread only.
#include <string>
#include <string_view>

#include "engine/ui/SkeletonGraphic.h"
#include "view/ui/controls/IUI_SkeletonGraphic.h"

namespace CoreGame {

class UI_SkeletonGraphic : public Engine::SkeletonGraphic, public IUI_SkeletonGraphic {
 public:
  UI_SkeletonGraphic();
  ~UI_SkeletonGraphic() override;

  void SetAnimation(int track, std::string_view animation, bool loop) override;
  void SetCompleteListener(CompleteListener listener) override;
  const std::string& StartingAnimation() const override;
  glm::vec2 SkeletonSize() const override;

 private:
  CompleteListener listener_;
};

}  // namespace CoreGame
