#pragma once
// KelvraLogManager: the log set-up component. When created it configures the
// logging back end from the XML text resource `configFilename`, attaches the
// shipping appender (when `enableKelvraAppender`), registers the facade's
// factory and seeds the persistent values every shipped record carries.
//
// Creation: a second component while one lives destroys its own object and
// changes nothing. Otherwise it becomes the instance and runs the set-up:
//   1. a component on the same object implementing ILogLibPropertySetter
//      sets the global properties;
//   2. the configuration resource, when it exists, configures the back end
//      (its appender types include RegisterEngineAppenders'); a missing one
//      leaves it unconfigured; a text the back end cannot read raises out of
//      the set-up (the component stays the instance, not inited);
//   3. with `enableKelvraAppender`, the shipping appender is made (through
//      the factory the app installed) and attached to the root logger;
//   4. the hierarchy is marked configured; a LogLibFactory is registered;
//   5. the persistent values "MSAuthUserID", "MSUserName", "MSDeviceId",
//      "MSAppmetricaDeviceId" are seeded from the app storage ("" default),
//      in that order.
// Then its object survives scene changes.
//
// Each frame, once options are set: the shipping appender's Update.
// Destruction (the application ends), when inited: the shipper's queue is
// flushed, every appender closed and the back end shut down.
//
// SetPersistentValue / SetOptions need the live component
// (NullReferenceException before); without the shipping appender the first
// does nothing and the second only marks the options as set. SetOptions
// takes what hands the network library's sender options to the appender.
// Main thread, except what the appenders do on logging threads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/LifeToken.h"
#include "shell/logging/IKelvraLogAppender.h"

namespace CoreGame {

class KelvraLogManager : public Engine::Component {
 public:
  using AppenderFactory = std::function<std::shared_ptr<IKelvraLogAppender>()>;
  using ApplyOptions = std::function<void(IKelvraLogAppender& appender)>;

  KelvraLogManager() = default;
  KelvraLogManager(std::string configFile, bool enableShipping)
      : configFilename(std::move(configFile)), enableKelvraAppender(enableShipping) {}
  ~KelvraLogManager() override;

  // The maker of the shipping appender (not owned by any component).
  static void SetKelvraLogAppenderFactory(AppenderFactory factory);

  static KelvraLogManager* Instance();
  static void SetPersistentValue(std::string_view key, std::string_view value);
  static void SetOptions(const ApplyOptions& options);
  static void AddAppender(std::shared_ptr<ILogAppender> appender);

  bool IsInited() const { return isInited; }
  bool OptionsSetted() const { return _optionsSetted; }
  IKelvraLogAppender* KelvraLogAppender() const { return _kelvraLogAppender.get(); }

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  void SetUp();

  std::string configFilename;
  bool enableKelvraAppender = false;
  bool _optionsSetted = false;
  std::shared_ptr<IKelvraLogAppender> _kelvraLogAppender;
  bool isInited = false;
};

}  // namespace CoreGame
