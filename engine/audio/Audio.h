#pragma once
// Audio: the stand-in for the audio engine. Nothing is played; the sink
// records what the game asked of it so tests (and a person reading a run's
// journal) can check it.
//
// - PostEvent(name, target): a named sound event on a scene object. The
//   record keeps the name, the target's instance id and name, and whether a
//   listener heard it (an enabled AudioListener active in the hierarchy).
// - SetGlobalParameter(name, value): the global value of a named parameter
//   (a mixer volume, say); GlobalParameter reads it back, none when never
//   set. Every set is also kept in order in ParameterHistory.
// - Reset(): forgets events and parameters (a new run or test); the
//   listener count is the scene's and stays.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

struct AudioEventRecord {
  std::string eventName;
  int64_t targetId = 0;
  std::string targetName;
  bool heard = false;
  friend bool operator==(const AudioEventRecord&, const AudioEventRecord&) = default;
};

struct AudioParameterRecord {
  std::string name;
  float value = 0.0f;
  friend bool operator==(const AudioParameterRecord&, const AudioParameterRecord&) = default;
};

class Audio {
 public:
  Audio() = delete;

  static void PostEvent(std::string_view eventName, const SceneObject& target);
  static void SetGlobalParameter(std::string_view name, float value);
  static std::optional<float> GlobalParameter(std::string_view name);

  static const std::vector<AudioEventRecord>& PostedEvents();
  static const std::vector<AudioParameterRecord>& ParameterHistory();
  static bool HasListener() { return listeners_ > 0; }
  static void Reset();

 private:
  friend class AudioListener;
  static inline int listeners_ = 0;
};

}  // namespace Engine
