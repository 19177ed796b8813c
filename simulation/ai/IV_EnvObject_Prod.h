#pragma once
// IV_EnvObject_Prod: the world view's production appliance as its
// interaction object reads it (the view implements it; held weakly).
#include <string>

#include "engine/scene/LifeToken.h"

class IV_EnvObject_Prod {
 public:
  virtual ~IV_EnvObject_Prod() = default;
  virtual const Engine::LifeToken& GetLifeToken() const = 0;
  // The stored token type id of the appliance's production config.
  virtual const std::string& StoredTokenTypeID() const = 0;
};
