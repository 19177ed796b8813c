#pragma once
// Size fitters over the toolkit's rectangles.
//
// UI_CustomContentFitter: its size along fitAxis is the sum of the chosen
// contents' rect sizes (inactive ones skipped with checkOnlyActive); the
// other axis is kept. Recomputed every tick with autoUpdate, and on request.
//
// UI_MinSizeContentFitter: on request only, grows along the fitted axes to
// offset + the children's size deltas + spacing x (children - 1), at least
// the minimum. The spacing counts every child, skipped ones too. Width and
// Height announce the result, so a tracking parent fitter grows with it.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_CustomContentFitter : public UI_Behaviour {
 public:
  enum class eFitAxis : int32_t { Horizontal = 0, Vertical = 1 };

  ~UI_CustomContentFitter() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateSize();

  Engine::RefList<Engine::RectTransform> contents;
  eFitAxis fitAxis = eFitAxis::Horizontal;
  bool checkOnlyActive = true;
  bool autoUpdate = true;

 protected:
  void OnUpdate() override;
};

class UI_MinSizeContentFitter : public UI_Behaviour {
 public:
  using SizeProperty = EventedProperty<UI_MinSizeContentFitter, float>;

  ~UI_MinSizeContentFitter() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateMinSize();
  void StartTrackFitter(UI_MinSizeContentFitter& fitter);
  void StopTrackFitter(UI_MinSizeContentFitter& fitter);
  IEventedProperty<UI_MinSizeContentFitter, float>& Width() { return width; }
  IEventedProperty<UI_MinSizeContentFitter, float>& Height() { return height; }

  bool fitXSize = false;
  bool fitYSize = false;
  float minXSize = 0.0f;
  float minYSize = 0.0f;
  float childXSpace = 0.0f;
  float childYSpace = 0.0f;
  glm::vec2 offset{0.0f};
  bool checkOnlyActive = true;

 private:
  SizeProperty width{0.0f, this};
  SizeProperty height{0.0f, this};
  WeakCallbacksStorage trackCallbacks;
};

}  // namespace CoreGame
