#pragma once
// The error kinds the framework raises. Each travels to the caller with its
// message; argument errors also carry the name of the offending parameter.
// Framework walks (events, ticks, flushes) catch std::exception around
// listener code and log it, so every kind derives from CoreGame::Exception.
#include <stdexcept>
#include <string>
#include <utility>

namespace CoreGame {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A missing object, and a missing key in Find.
class NullReferenceException : public Exception {
 public:
  NullReferenceException() : Exception("Object reference not set to an instance of an object.") {}
  explicit NullReferenceException(const std::string& message) : Exception(message) {}
};

class ArgumentException : public Exception {
 public:
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
        paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A required argument was not given.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.", std::move(paramName)) {}
  ArgumentNullException(std::string paramName, const std::string& message)
      : ArgumentException(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(std::string paramName)
      : ArgumentException("Specified argument was out of the range of valid values.",
                          std::move(paramName)) {}
  ArgumentOutOfRangeException(std::string paramName, const std::string& message)
      : ArgumentException(message, std::move(paramName)) {}
};

// A map refused a key it already holds.
class DuplicateKeyException : public ArgumentException {
 public:
  explicit DuplicateKeyException(const std::string& key)
      : ArgumentException("An item with the same key has already been added. Key: " + key) {}
};

class IndexOutOfRangeException : public Exception {
 public:
  IndexOutOfRangeException() : Exception("Index was outside the bounds of the array.") {}
  explicit IndexOutOfRangeException(const std::string& message) : Exception(message) {}
};

class InvalidCastException : public Exception {
 public:
  InvalidCastException() : Exception("Specified cast is not valid.") {}
  explicit InvalidCastException(const std::string& message) : Exception(message) {}
};

class NotImplementedException : public Exception {
 public:
  NotImplementedException() : Exception("The method or operation is not implemented.") {}
  explicit NotImplementedException(const std::string& message) : Exception(message) {}
};

class NotSupportedException : public Exception {
 public:
  NotSupportedException() : Exception("Specified method is not supported.") {}
  explicit NotSupportedException(const std::string& message) : Exception(message) {}
};

// Logged in place of a thrown value that is no std::exception, which has no
// text of its own: always "Unknown exception.".
class UnknownException : public Exception {
 public:
  UnknownException() : Exception("Unknown exception.") {}
};

// An operation is not valid in the object's current state.
class InvalidOperationException : public Exception {
 public:
  explicit InvalidOperationException(const std::string& message) : Exception(message) {}
};

}  // namespace CoreGame
