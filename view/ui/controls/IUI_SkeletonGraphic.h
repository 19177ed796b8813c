#pragma once
// IUI_SkeletonGraphic: what the UI needs of a skeletal-animation graphic:
// setting a named animation on a track (looping or not), the event of a
// track entry's completion, the skeleton's starting animation and size.
// The skeletal runtime's UI graphic implements it. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace CoreGame {

class IUI_SkeletonGraphic {
 public:
  // A finished track entry: its animation and whether it loops.
  using CompleteListener = std::function<void(std::string_view animation, bool loop)>;

  virtual ~IUI_SkeletonGraphic() = default;
  virtual void SetAnimation(int track, std::string_view animation, bool loop) = 0;
  virtual void SetCompleteListener(CompleteListener listener) = 0;
  virtual const std::string& StartingAnimation() const = 0;
  // The skeleton data's width and height.
  virtual glm::vec2 SkeletonSize() const = 0;
};

}  // namespace CoreGame
