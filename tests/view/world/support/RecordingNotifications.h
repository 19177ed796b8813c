#pragma once
// RecordingNotifications: the one test fake of CoreGame::IUI_Notifications.
// It installs itself for its life and writes each notification to the
// test's journal as "note:<text>:<style>" (a tip as "tip:<text>"), in order with whatever else the
// test journals. Strict: installing a second one while another is installed
// fails the test (two fakes would hide each other's notifications).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/world/ui/IUI_Notifications.h"

namespace WorldViewTest {

class RecordingNotifications final : public CoreGame::IUI_Notifications {
 public:
  explicit RecordingNotifications(std::vector<std::string>& journal) : journal_(journal) {
    if (Instance() != nullptr)
      ADD_FAILURE() << "another notifications service is installed";
    SetInstance(this);
  }
  ~RecordingNotifications() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingNotifications(const RecordingNotifications&) = delete;
  RecordingNotifications& operator=(const RecordingNotifications&) = delete;

  void ShowTextNotification(const std::string& text,
                            CoreGame::eNotificationStyleType style) override {
    journal_.push_back("note:" + text + ":" + std::to_string(static_cast<int>(style)));
  }
  void ShowTextTipNotification(const std::string& localizedText,
                               const glm::vec3&,
                               bool,
                               bool) override {
    journal_.push_back("tip:" + localizedText);
  }

 private:
  std::vector<std::string>& journal_;
};

}  // namespace WorldViewTest
