/*
 * Brings the logging back end up when the component wakes, drives the shipping appender each frame
 * and shuts logging down with the component. One process-wide record names the live component, and
 * the static setters for values and options reach the appender through it. The appender factory is
 * process-wide too and must be installed before Awake, since set-up asks for it just once.
 */
#include "shell/logging/KelvraLogManager.h"

#include "core/Exceptions.h"
#include "core/logging/LogLibFactory.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "core/logging/XmlConfigurator.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "shell/logging/EngineAppenders.h"
#include "shell/logging/ILogLibPropertySetter.h"
#include "shell/storages/AppStorage.h"

namespace CoreGame {
namespace {

struct Live {
  KelvraLogManager* component = nullptr;
  // Shared so that the alive flag can still be read after the component itself is gone.
  std::shared_ptr<const Engine::LifeState> life;
};

Live& Current() {
  static Live live;
  return live;
}

KelvraLogManager::AppenderFactory& Factory() {
  static KelvraLogManager::AppenderFactory factory;
  return factory;
}

// One factory for the process, so set-ups of later runs register the same.
const std::shared_ptr<LogLibFactory>& FacadeFactory() {
  static const auto factory = std::make_shared<LogLibFactory>();
  return factory;
}

KelvraLogManager& Require() {
  KelvraLogManager* live = KelvraLogManager::Instance();
  if (live == nullptr)
    throw NullReferenceException("The log set-up component does not exist yet.");
  return *live;
}

}  // namespace

KelvraLogManager::~KelvraLogManager() {
  // A duplicate that is destroyed must leave the record of the live component alone.
  if (Current().component == this)
    Current() = Live{};
}

void KelvraLogManager::SetKelvraLogAppenderFactory(AppenderFactory factory) {
  Factory() = std::move(factory);
}

KelvraLogManager* KelvraLogManager::Instance() {
  const Live& live = Current();
  return live.component && live.life && live.life->alive ? live.component : nullptr;
}

void KelvraLogManager::Awake() {
  if (Instance() != nullptr) {
    // Returning here leaves isInited false, so the duplicate's OnDestroy does not shut down
    // logging that the first component still uses.
    Engine::Destroy(&GetSceneObject());
    return;
  }
  Current() = Live{this, GetLifeToken().State()};
  SetUp();
  GetSceneObject().SetKeepAcrossSceneLoads();
  isInited = true;
}

void KelvraLogManager::SetUp() {
  // Runs before the configuration is read, because the XML may name these properties.
  if (auto* setter = GetComponent<ILogLibPropertySetter>())
    setter->SetProperties();

  LogLibRepository& hierarchy = LogLibRepository::Instance();
  if (const Engine::Resources* resources = Engine::Resources::Current()) {
    if (auto config = resources->LoadText(configFilename)) {
      // The appender types must be known before Configure meets their names in the XML.
      RegisterEngineAppenders();
      XmlConfigurator::Configure(hierarchy, *config);
    }
  }

  if (enableKelvraAppender) {
    // An installed factory may still return null, hence the separate test of the result below.
    if (Factory())
      _kelvraLogAppender = Factory()();
    if (_kelvraLogAppender)
      hierarchy.Root().AddAppender(_kelvraLogAppender->Appender());
    else
      LogLibRepository::InternalLog("no shipping appender is installed; logs are not shipped");
  }
  hierarchy.MarkConfigured();
  LogManager::Registry(FacadeFactory());

  if (_kelvraLogAppender) {
    for (std::string_view key : {AppStorage::cAuthUserIdKey, AppStorage::cUserNameKey,
                                 AppStorage::cDeviceIdKey, AppStorage::cAppmetricaDeviceIdKey}) {
      // A key with no stored value is still set, as an empty string.
      _kelvraLogAppender->SetPersistentValue(key, AppStorage::Get(key, ""));
    }
  }
  SetReceivesFrameUpdate(true);
}

void KelvraLogManager::SetPersistentValue(std::string_view key, std::string_view value) {
  KelvraLogManager& live = Require();
  if (live.enableKelvraAppender && live._kelvraLogAppender)
    live._kelvraLogAppender->SetPersistentValue(key, value);
}

void KelvraLogManager::SetOptions(const ApplyOptions& options) {
  KelvraLogManager& live = Require();
  if (live.enableKelvraAppender && live._kelvraLogAppender && options)
    options(*live._kelvraLogAppender);
  // Set even when nothing was applied; OnFrameUpdate holds back the appender's Update until this
  // is true.
  live._optionsSetted = true;
}

void KelvraLogManager::AddAppender(std::shared_ptr<ILogAppender> appender) {
  // Goes straight to the root logger, so unlike the two setters above it needs no live component.
  LogLibRepository::Instance().Root().AddAppender(std::move(appender));
}

void KelvraLogManager::OnFrameUpdate() {
  if (enableKelvraAppender && _optionsSetted && _kelvraLogAppender)
    _kelvraLogAppender->Update();
}

void KelvraLogManager::OnDestroy() {
  // Also skips the shutdown when SetUp threw, as Awake sets isInited last.
  if (!isInited)
    return;
  // The queue is flushed before Shutdown closes the appenders.
  if (enableKelvraAppender && _kelvraLogAppender)
    _kelvraLogAppender->FlushShipper();
  LogLibRepository::Instance().Shutdown();
}

}  // namespace CoreGame
