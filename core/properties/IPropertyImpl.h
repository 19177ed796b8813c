#pragma once
// IPropertyImpl: how the updatables storage sees an updatable container (an
// updatable property, list or dictionary): its owner and the three stages of
// the data pass.
//
// GameCicleParent is the owner as a changed object, or nullptr when there is
// none, it is no changed object, or it no longer exists. The storage holds a
// container as (pointer + life state) and never calls one whose token is
// dead; the default token is that of an Engine::WeakReferenceable base.
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class IGameCycleChangedObject;

class IPropertyImpl {
 public:
  virtual ~IPropertyImpl() = default;
  virtual void Dispose() = 0;
  virtual IGameCycleChangedObject* GameCicleParent() const = 0;
  virtual void PreProcess() = 0;
  virtual void Process() = 0;
  virtual void PostProcess() = 0;

  // nullptr: no token; the storage then trusts the container to withdraw
  // itself before it is destroyed.
  virtual const Engine::LifeToken* PropertyLifeToken() const {
    auto* weak = dynamic_cast<const Engine::WeakReferenceable*>(this);
    return weak ? &weak->GetLifeToken() : nullptr;
  }
};

}  // namespace CoreGame
