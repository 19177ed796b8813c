#pragma once
// HighlightEffect: a stand-in for an outline/highlight package's component
// on a world object. Nothing is drawn; the component keeps its profile, the
// on/off switch and the fade between them, so callers and tests see what a
// real outline would do.
//
// A profile (HighlightProfile) names the look and its fade times; an empty
// name means no profile was loaded. SetHighlighted(true) fades in,
// SetHighlighted(false) fades out; Fade() runs from 0 (off) to 1 (fully
// on), advanced by each frame's delta. When a switched-off highlight has
// faded out completely, every highlight-end listener is called once with
// the scene object (a fade time of 0 ends at the next frame). Listeners are
// called from a copy, so one may remove itself, others, or destroy the
// component. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

struct HighlightProfile {
  std::string name;
  float fadeInDuration = 0.25f;
  float fadeOutDuration = 0.25f;
  bool IsEmpty() const { return name.empty(); }
};

class HighlightEffect : public Component {
 public:
  using EndListener = std::function<void(SceneObject&)>;

  HighlightEffect();

  const HighlightProfile& Profile() const { return profile_; }
  void ProfileLoad(const HighlightProfile& profile) { profile_ = profile; }

  void SetHighlighted(bool on);
  bool Highlighted() const { return highlighted_; }
  float Fade() const { return fade_; }

  // Returns an id for RemoveHighlightEndListener (0 is never used).
  int AddHighlightEndListener(EndListener listener);
  void RemoveHighlightEndListener(int id);
  size_t HighlightEndListenerCount() const { return listeners_.size(); }

 protected:
  void OnFrameUpdate() override;

 private:
  HighlightProfile profile_;
  bool highlighted_ = false;
  bool fadingOut_ = false;
  float fade_ = 0.0f;
  int nextId_ = 1;
  std::vector<std::pair<int, EndListener>> listeners_;
};

}  // namespace Engine
