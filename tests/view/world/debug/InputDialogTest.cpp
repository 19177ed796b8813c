/*
 * Opens a text dialog over the on-screen keyboard, ends it in each possible way and checks what
 * the callback receives. The keyboard is reached through its current instance, and the dialog
 * notices a changed status in a later frame, so each test runs frames before it looks at the
 * answers.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/TouchScreenKeyboard.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/debug/InputDialog.h"

namespace {

using Sources::Debugs::Helpers::InputDialog;
using Answers = std::vector<std::optional<std::string>>;

class InputDialogTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  // One entry per callback; an empty optional means cancelled, which differs from an empty text.
  Answers answers;
  std::unique_ptr<InputDialog> Ask(const std::string& text) {
    return InputDialog::Open(text,
                             [this](const std::optional<std::string>& t) { answers.push_back(t); });
  }
  // Counts root objects, so a dialog that leaves its scene object behind shows up as a difference.
  size_t Objects() { return rt.Scenes().ActiveScene().RootCount(); }
};

TEST_F(InputDialogTest, DoneHandsTheTextOnceAndTheObjectGoes) {
  const size_t before = Objects();
  auto dialog = Ask("name");
  ASSERT_NE(Engine::TouchScreenKeyboard::Current(), nullptr);
  EXPECT_EQ(Engine::TouchScreenKeyboard::Current()->Text(), "name");
  int released = 0;
  // Runs when the dialog is over, and must run just once however many frames follow.
  dialog->Dialog()->SetKeyboardToken([&] { ++released; });
  rt.Frame(3);
  EXPECT_TRUE(answers.empty()) << "waits while the keyboard shows";
  Engine::TouchScreenKeyboard::Current()->SetText("Chef");
  Engine::TouchScreenKeyboard::Current()->Finish(Engine::TouchScreenKeyboard::Status::Done);
  rt.Frame(3);
  EXPECT_EQ(answers, (Answers{"Chef"}));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(Engine::TouchScreenKeyboard::Current(), nullptr);
}

TEST_F(InputDialogTest, CancelHandsNoTextAndCloseCallsNobody) {
  auto cancelled = Ask("a");
  Engine::TouchScreenKeyboard::Current()->Finish(Engine::TouchScreenKeyboard::Status::Canceled);
  rt.Frame();
  EXPECT_EQ(answers, (Answers{std::nullopt}));
  auto closed = Ask("b");
  // Closing from code is not an answer: the size stays at the 1 left by the cancelled dialog.
  closed->Close();
  rt.Frame(2);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(Engine::TouchScreenKeyboard::Current(), nullptr);
}

TEST_F(InputDialogTest, ADialogDroppedWhileOpenLeavesNothingRunning) {
  {
    // Leaving the block destroys the dialog with its keyboard still open; the later frames must
    // not call back.
    auto dialog = Ask("x");
    rt.Frame();
  }
  rt.Frame(2);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
