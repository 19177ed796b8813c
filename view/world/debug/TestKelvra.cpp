/*
 * Drives a network facade from a scene object, to try one purchase request by hand. The facade is
 * made in the first frame and not in the constructor, so createKelvra can be replaced in between.
 * Each later step tolerates a missing facade.
 */
#include "view/world/debug/TestKelvra.h"

#include <string>

#include "tavrel/tavrel.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "net/carriers/SecretRoutes.h"
#include "net/facade/IKelvra.h"
#include "net/facade/Kelvra.h"
#include "net/tavrel/TavrelService.h"
#include "shell/appdata/CoreInitializer.h"
#include "shell/settings/AppSettings.h"

namespace Tests {

namespace {

std::unique_ptr<KelvraLib::IKelvra> CreateAtDevServer() {
  CoreGame::CoreInitializer::Init(CoreGame::AppSettings::Instance().NetConfig().devServerUrl);
  return KelvraLib::Impl::KelvraFactory::CreateKelvra();
}

}  // namespace

TestKelvra::TestKelvra() : createKelvra(CreateAtDevServer) {
  SetReceivesFrameUpdate(true);
}

// Defined here because the header only forward-declares IKelvra, and the unique_ptr needs the full
// type to delete it.
TestKelvra::~TestKelvra() = default;

void TestKelvra::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("_btn", _btn);
}

void TestKelvra::Start() {
  // Set before anything else, so a factory that returns null is not asked again; the button is
  // still bound, and its clicks then do nothing.
  started = true;
  if (createKelvra)
    _kelvra = createKelvra();
  if (_kelvra != nullptr)
    _kelvra->StartUp();
  if (Engine::Button* b = _btn.Get()) {
    b->OnClick().AddListener([this, life = GetLifeToken().State()] {
      if (life->alive)
        OnClick();
    });
  }
}

void TestKelvra::OnFrameUpdate() {
  if (!started)
    Start();
  if (_kelvra != nullptr)
    _kelvra->Update();
}

void TestKelvra::OnClick() {
  KelvraLib::ITavrelService* tavrel = _kelvra != nullptr ? _kelvra->TavrelService() : nullptr;
  if (tavrel == nullptr)
    return;
  // The callback captures nothing, so an answer that arrives after this component is destroyed
  // touches none of its members.
  tavrel->MakeExternalPurchase(
      "folvano.package001", 0, [](int32_t code, const tavrel::MakeExternalPurchaseResponse*) {
        static const auto log = CoreGame::LogManager::GetLogger("TestKelvra");
        log->Info(std::to_string(code) + ", " + std::string(CoreImpl::Networks::kRedactedBody));
      });
}

void TestKelvra::OnDestroy() {
  if (_kelvra != nullptr)
    _kelvra->Dispose();
}

}  // namespace Tests
