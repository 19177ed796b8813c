#pragma once
// RecordingCharacterHud: a character HUD component that writes what the
// character view asks of it into a journal, with a message bubble that
// holds its text, its lifetime and its update callback (Tick runs the
// callback as a shown bubble does each frame, false once the callback is
// dead; Hide raises the hide event).
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "model/tasks/BM_Task.h"
#include "view/world/environment/V_Character.h"
#include "view/world/ui/IUI_CharacterHUD.h"

namespace WorldViewTest {

class RecordingCharacterHud final : public Engine::Component,
                                    public IUI_CharacterHUD,
                                    public IUI_MessageElement {
 public:
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::Component::GetLifeToken();
  }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  void Init(V_Character& character) override {
    journal.push_back("Init " + character.InstanceUid());
  }
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task,
               V_Character& character,
               ReadyCallback readyCallback) override {
    journal.push_back("SetTask " + std::to_string(task->TaskInvId()) + " " +
                      character.InstanceUid() + (readyCallback ? " ready" : ""));
  }
  bool IsReadyToTap() override { return readyToTap; }
  void OnTap() override { journal.push_back("OnTap"); }
  bool ShowsOrderBubble() const override { return orderBubble; }
  IUI_MessageElement& MessageHUD() override { return *this; }

  // IUI_MessageElement
  void ShowRawMessage(const std::string& message,
                      float lifetimeSeconds,
                      UpdateCallback updateCallback) override {
    text = message;
    lifetime = lifetimeSeconds;
    update = std::move(updateCallback);
    journal.push_back("ShowRawMessage " + message + (update ? " counting" : ""));
  }
  void SetText(const std::string& message) override { text = message; }
  void Show() override { journal.push_back("Show"); }
  CoreGame::IWeakEvent<>& HideEvent() override { return hideEvent; }

  bool Tick() { return update && update->TryInvoke(); }
  void Hide() { hideEvent.Invoke(); }

  bool readyToTap = false;
  bool orderBubble = false;
  std::string text;
  float lifetime = 0.0f;
  UpdateCallback update;
  CoreGame::WeakEventArgs0 hideEvent;
  std::vector<std::string> journal;
};

}  // namespace WorldViewTest
