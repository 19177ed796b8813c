#pragma once
// The skeletal-animation stand-in: a UI graphic that draws its sprite (it
// is an Image) and keeps time for named animations on numbered tracks.
// Nothing is skinned or deformed.
//
// SkeletonData::Load(name) finds the skeleton in the content's skeleton
// manifest, the text asset "Animations/SkeletonManifest":
//   {"skeletons": {"Prefabs/UI/Tips/Characters/Cook": {
//      "size": [320, 480], "startingAnimation": "Idle",
//      "animations": {"Appear": 0.5, "Idle": 2.0}}}}
// keyed by the skeleton's name. Null when the manifest or the entry is
// missing or the name is not a safe path; a broken manifest or entry (not
// an object, a size that is not two finite numbers >= 0, a duration that is
// not a finite number >= 0) is reported (ErrorReporter) and gives null.
//
// SkeletonGraphic (field `skeletonName`) reads its data on first use.
// SetAnimation(track, name, loop) replaces the track's entry. Every
// per-frame update moves each running entry on by the scaled delta; an
// entry completes when its time reaches its duration: a looping one once
// per loop (an entry of duration 0 once per update), any other once, then
// it stays finished. An animation the data does not name (or a skeleton
// with no data) completes at the next update, once, and is reported once
// per graphic and name, naming the skeleton and the animation. The
// complete handler gets the track, the animation and the loop flag; it may
// set a new entry on any track (a replaced entry does not complete).
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"

namespace Engine {

struct SkeletonData {
  static constexpr const char* kManifestPath = "Animations/SkeletonManifest";

  std::string name;
  glm::vec2 size{0.0f};
  std::string startingAnimation;
  std::map<std::string, float, std::less<>> durations;

  static std::shared_ptr<const SkeletonData> Load(std::string_view name);
  // The entry of `name` in a manifest's text, as Load reads it.
  static std::shared_ptr<const SkeletonData> FromManifest(std::string_view manifest,
                                                          std::string_view name);
};

class SkeletonGraphic : public Image {
 public:
  struct TrackEntry {
    std::string animation;
    bool loop = false;
    bool known = false;     // the data names it
    bool finished = false;  // a non-looping entry that completed
    float time = 0.0f;
    float duration = 0.0f;
    uint32_t generation = 0;  // changes whenever the track gets a new entry
  };
  using CompleteHandler = std::function<void(int track, std::string_view animation, bool loop)>;

  SkeletonGraphic();
  ~SkeletonGraphic() override;

  std::string skeletonName;

  // A negative track is ignored.
  void SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTracks() { tracks_.clear(); }
  // Null for a track that never had an entry.
  const TrackEntry* Track(int track) const;
  void SetCompleteHandler(CompleteHandler handler) { complete_ = std::move(handler); }
  // The data of `skeletonName`, read once; null when there is none.
  const SkeletonData* Data() const;

  // Image's, then skeletonName
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnFrameUpdate() override;

 private:
  void Complete(int track, TrackEntry& entry);

  std::vector<TrackEntry> tracks_;
  mutable std::shared_ptr<const SkeletonData> data_;
  mutable bool dataRead_ = false;
  std::set<std::string, std::less<>> reported_;
  CompleteHandler complete_;
};

}  // namespace Engine
