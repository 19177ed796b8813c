#pragma once
// VA_AnimStorage: loads animation data assets by name from the resources,
// at "Animations/Data/" + name ("Ui/Tweens/Punch/Scale/ClickInNormal2" is
// "Animations/Data/Ui/Tweens/Punch/Scale/ClickInNormal2").
//
// An asset is a JSON object whose "$type" names its family, resolved only
// through the closed list of the three UI tween families
// ("VA_UiTweenInOutAnimData", "VA_UiTweenLoopAnimData",
// "VA_UiTweenPunchAnimData"); the static-data reader reads it by the
// family's Describe. LoadAnimData answers null when there is no
// such resource, and also when the text is not a readable asset of a known
// family (reported through the error reporter, so a broken asset is seen);
// names the resources refuse (absolute, "..") are absent. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace CoreGame {

class VA_AnimData;

class VA_AnimStorage {
 public:
  static constexpr std::string_view cAnimDataRootFolder = "Animations/Data/";

  static std::shared_ptr<VA_AnimData> LoadAnimData(const std::string& animName);
  // Reads an asset's JSON text; throws a StaticDataError on a malformed
  // text, an unknown or missing "$type" or a member its family lacks.
  static std::shared_ptr<VA_AnimData> ReadAnimData(std::string_view jsonText);
};

}  // namespace CoreGame
