#pragma once
// InvalidEnumArgumentException: an enumeration argument holds a value the
// operation cannot take. An argument error naming the parameter, kept out of
// Exceptions.h so that header stays as every layer compiled it.
#include <string>

#include "core/Exceptions.h"

namespace CoreGame {

class InvalidEnumArgumentException : public ArgumentException {
 public:
  InvalidEnumArgumentException(std::string paramName, int value, const std::string& enumName)
      : ArgumentException("The value of argument '" + paramName + "' (" + std::to_string(value) +
                              ") is invalid for Enum type '" + enumName + "'.",
                          paramName) {}
};

}  // namespace CoreGame
