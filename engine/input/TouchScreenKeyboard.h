#pragma once
// TouchScreenKeyboard: the platform's on-screen keyboard, as a stand-in.
//
// Open(text) shows one with a starting text and makes it the current one
// (Current(), so a test or a scripted run can type into it and end it);
// it stays Visible until Finish(Done) or Finish(Canceled). Only one is
// current: opening another replaces it, and a keyboard that goes stops
// being current. Main thread only.
#include <memory>
#include <string>

namespace Engine {

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled };

  static std::unique_ptr<TouchScreenKeyboard> Open(std::string text);
  static TouchScreenKeyboard* Current();

  explicit TouchScreenKeyboard(std::string text);
  ~TouchScreenKeyboard();
  TouchScreenKeyboard(const TouchScreenKeyboard&) = delete;
  TouchScreenKeyboard& operator=(const TouchScreenKeyboard&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status GetStatus() const { return status_; }
  // Ends the editing (a status other than Visible).
  void Finish(Status status) { status_ = status; }

 private:
  std::string text_;
  Status status_ = Status::Visible;
};

}  // namespace Engine
