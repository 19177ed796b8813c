#pragma once
// RecordingMissclickContainer: the touch layer's exclusive list for tests,
// installed for its life. Every call is journalled ("+bounds:<object>",
// "-object:<name>", with "/children" when children are included); the
// exclusive set is kept by name; Missclick raises the miss-click event.
#include <set>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "engine/scene/SceneObject.h"
#include "view/world/input/IMissclickExclusiveContainer.h"
#include "view/world/toolkit/V_Bounds.h"

namespace UiTest {

class RecordingMissclickContainer final : public CoreGame::IMissclickExclusiveContainer {
 public:
  RecordingMissclickContainer() { SetInstance(this); }
  ~RecordingMissclickContainer() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingMissclickContainer(const RecordingMissclickContainer&) = delete;
  RecordingMissclickContainer& operator=(const RecordingMissclickContainer&) = delete;

  void AddExclusive(const CoreGame::V_Bounds& bounds, bool children) override {
    Note("+bounds:", bounds.GetSceneObject().Name(), children);
    exclusive.insert(bounds.GetSceneObject().Name());
  }
  void AddExclusive(Engine::SceneObject& object, bool children) override {
    Note("+object:", object.Name(), children);
    exclusive.insert(object.Name());
  }
  void RemoveExclusive(const CoreGame::V_Bounds& bounds, bool children) override {
    Note("-bounds:", bounds.GetSceneObject().Name(), children);
    exclusive.erase(bounds.GetSceneObject().Name());
  }
  void RemoveExclusive(Engine::SceneObject& object, bool children) override {
    Note("-object:", object.Name(), children);
    exclusive.erase(object.Name());
  }
  CoreGame::IWeakEventArgs0& OnMissclickEvent() override { return missclick; }

  void Missclick() { missclick.Invoke(); }

  std::vector<std::string> journal;
  std::set<std::string> exclusive;

 private:
  void Note(const char* what, const std::string& name, bool children) {
    journal.push_back(what + name + (children ? "/children" : ""));
  }
  CoreGame::WeakEventArgs0 missclick;
};

}  // namespace UiTest
