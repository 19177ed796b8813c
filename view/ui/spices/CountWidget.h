#pragma once
// CountWidget: the number of spices a box or a stack holds, as a label.
// The text is rewritten only when the number changes, through one reused
// buffer, so redrawing an unchanged count allocates nothing; a new widget
// starts at 0, so a first count of 0 keeps the template's text.
// CountWithMaxWidget writes "count/max" (a maximum nobody set is 0: "5/0").
// Plain classes held by their owner, whose template names the fields
// "countWidget.countWidget" and "countWidget.currentCountText". Main thread
// only.
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
class FieldVisitor;
}

namespace CoreGame {

class CountWidget {
 public:
  virtual ~CountWidget() = default;
  void Describe(Engine::FieldVisitor& visitor);

  void SetActive(bool value);
  virtual void SetCount(uint32_t count);
  virtual uint32_t GetCount() const { return currentCount; }
  virtual std::string ToString() const;
  // How many times the label's text was written (the counters' contract).
  uint64_t TextWrites() const { return textWrites; }

  Engine::Ref<Engine::SceneObject> countWidget;
  Engine::Ref<Engine::TextLabel> currentCountText;

 protected:
  void WriteText(const std::string& text);

  uint32_t currentCount = 0;

 private:
  std::string sb;
  uint64_t textWrites = 0;
};

class CountWithMaxWidget : public CountWidget {
 public:
  void SetCount(uint32_t count) override { SetCount(count, currentMaxCount); }
  void SetCount(uint32_t count, uint32_t maxCount);
  void SetMaxCount(uint32_t maxCount) { SetCount(currentCount, maxCount); }

 private:
  uint32_t currentMaxCount = 0;
  std::string sbMax;
};

}  // namespace CoreGame
