#pragma once
// IDebugManager: the developer views (the statistics view among them) as
// the main menu switches them. The debug manager installs itself
// statically while it lives (SetInstance, not owned); none installed means
// there is nothing to show. Main thread only.
namespace CoreGame {

class IDebugManager {
 public:
  virtual ~IDebugManager() = default;

  static IDebugManager* Instance() { return instance_; }
  static void SetInstance(IDebugManager* manager) { instance_ = manager; }

  virtual void SetActiveDebugViewStats(bool state) = 0;

 private:
  static inline IDebugManager* instance_ = nullptr;
};

}  // namespace CoreGame
