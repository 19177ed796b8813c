/*
 * Fakes of the loading screen, message box, privacy policy and wipe compensation widgets turn the
 * calls they receive into lines of text. The test owns the vector and sets each fake's journal
 * pointer to it, so several fakes sharing one vector show the order of calls across widgets. The
 * loading screen and message box go through Record, which checks the allowed switch before
 * writing; the other two write directly and have no such switch.
 */
#pragma once
// Strict recording stand-ins of the system overlays the UI manager drives:
// each call is written to a shared journal as text; a call a test has not
// allowed (allowed == false) fails the test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/IUI_LoadingLevelWidget.h"
#include "view/ui/shell/IUI_LoadingMessageBoxWidget.h"
#include "view/ui/shell/IUI_PrivacyPolicyWidget.h"
#include "view/ui/shell/IUI_WipeCompensationWidget.h"

namespace UiTest {

using Journal = std::vector<std::string>;

class RecordingLoadingScreen final : public Engine::Component,
                                     public CoreGame::IUI_LoadingLevelWidget {
 public:
  // Runs while this class's own members still exist; the base destructors follow only after this
  // body.
  ~RecordingLoadingScreen() override { MarkDestroyed(); }
  void Show(CoreGame::eDesyncStateReason reason) override {
    Record("loading show " + std::string(CoreGame::ToString(reason)));
  }
  void Hide() override { Record("loading hide"); }
  Journal* journal = nullptr;
  bool allowed = true;

 private:
  // EXPECT_TRUE does not end the test, so a call that is not allowed is reported and still
  // written.
  void Record(std::string entry) {
    EXPECT_TRUE(allowed) << "unexpected " << entry;
    if (journal != nullptr)
      journal->push_back(std::move(entry));
  }
};

class RecordingMessageBox final : public CoreGame::UI_Widget,
                                  public CoreGame::IUI_LoadingMessageBoxWidget {
 public:
  ~RecordingMessageBox() override { MarkDestroyed(); }
  using CoreGame::UI_Widget::Hide;
  using CoreGame::UI_Widget::Show;
  // The delegate is dropped, so a test cannot trigger the button through this fake. Show("A", "B",
  // "OK", true, ...) writes "box show A|B|OK|hide".
  void Show(const std::string& header,
            const std::string& message,
            const std::string& okButton,
            bool hideOnAction,
            CoreGame::WeakDelegateArgs0) override {
    Record("box show " + header + "|" + message + "|" + okButton + "|" +
           (hideOnAction ? "hide" : "stay"));
  }
  void Hide() override { Record("box hide"); }
  Journal* journal = nullptr;
  bool allowed = true;

 private:
  void Record(std::string entry) {
    EXPECT_TRUE(allowed) << "unexpected " << entry;
    if (journal != nullptr)
      journal->push_back(std::move(entry));
  }
};

class RecordingPrivacyPolicy final : public CoreGame::UI_Widget,
                                     public CoreGame::IUI_PrivacyPolicyWidget {
 public:
  ~RecordingPrivacyPolicy() override { MarkDestroyed(); }
  // The delegate is dropped here too: no answer ever comes back to the caller.
  void Show(CoreGame::WeakDelegateArgs1<bool>) override {
    if (journal != nullptr)
      journal->push_back("privacy show");
  }
  using CoreGame::UI_Widget::Show;
  Journal* journal = nullptr;
};

class RecordingWipeCompensation final : public CoreGame::UI_Widget,
                                        public CoreGame::IUI_WipeCompensationWidget {
 public:
  ~RecordingWipeCompensation() override { MarkDestroyed(); }
  void Show(const GameModels::BM_RewardList&, CoreGame::WeakDelegateArgs0) override {
    if (journal != nullptr)
      journal->push_back("wipe show");
  }
  using CoreGame::UI_Widget::Show;
  Journal* journal = nullptr;
};

}  // namespace UiTest
