#pragma once
// RecordingTaskScreenFrames: strict fakes of the frames of the order and
// multi-orders screens, as the world's bubbles open them. Each mount is
// journalled into `journal` ("mount order screen <task inv id>", "mount
// multi-orders screen <task inv id>"; the UI manager fake's journal, so the
// order of mount and show reads at once); any other call, or a mount
// without a journal, fails the test.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/tasks/BM_Task.h"
#include "view/ui/hud/IUI_MultiOrdersScreen_Frame.h"
#include "view/ui/hud/IUI_OrderScreeen_Frame.h"
#include "view/world/ui/IUI_Manager.h"

namespace UiTest {

template <class Face>
class RecordingTaskScreenFrame final : public CoreGame::IUI_Screen, public Face {
 public:
  explicit RecordingTaskScreenFrame(std::string frameName) : name(std::move(frameName)) {}

  void ClearOldModel() override { ADD_FAILURE() << "unexpected ClearOldModel on " << name; }
  void MountData(GameModels::Base::Tasks::BM_Task& task) override {
    mounted = &task;
    if (journal == nullptr) {
      ADD_FAILURE() << "mount on " << name << " without a journal";
      return;
    }
    journal->push_back("mount " + name + " " + std::to_string(task.TaskInvId()));
  }
  GameModels::Base::Tasks::BM_Task* Task() const override { return mounted; }

  std::vector<std::string>* journal = nullptr;

 private:
  std::string name;
  GameModels::Base::Tasks::BM_Task* mounted = nullptr;
};

using RecordingOrderScreenFrame = RecordingTaskScreenFrame<CoreGame::IUI_OrderScreeen_Frame>;
using RecordingMultiOrdersScreenFrame =
    RecordingTaskScreenFrame<CoreGame::IUI_MultiOrdersScreen_Frame>;

}  // namespace UiTest
