#pragma once
// AppenderSkeleton: the base of the configurable appenders: a name, a
// threshold (events below it are dropped; ALL by default), a layout, and
// options set by the XML configuration before ActivateOptions.
//
// SetOption(name, value): "Threshold" here; subclasses add theirs and return
// false for a name they do not know. RenderText: the layout's text of the
// event (the event line of ConsoleAppender without a layout), then the
// error text on its own line when the layout leaves it out.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/ILogAppender.h"
#include "core/logging/ILogLayout.h"
#include "core/logging/Level.h"

namespace CoreGame {

class AppenderSkeleton : public ILogAppender {
 public:
  void DoAppend(const LogEvent& event) final;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Level Threshold() const { return threshold_; }
  void SetThreshold(Level level) { threshold_ = level; }
  const ILogLayout* Layout() const { return layout_.get(); }
  void SetLayout(std::shared_ptr<ILogLayout> layout) { layout_ = std::move(layout); }

  virtual bool SetOption(std::string_view name, std::string_view value);
  // Called once the options are set (opens files, resolves addresses).
  virtual void ActivateOptions() {}

  // "DEBUG" .. "FATAL", "ALL", "OFF" in any case; nullopt for other text.
  static std::optional<Level> ParseLevel(std::string_view text);

 protected:
  virtual void Append(const LogEvent& event) = 0;
  std::string RenderText(const LogEvent& event) const;

 private:
  std::string name_;
  Level threshold_ = Level::ALL;
  std::shared_ptr<ILogLayout> layout_;
};

}  // namespace CoreGame
