#pragma once
// IWebRequest: the carrier contract of one call as Request sees it. Per
// attempt: CanPost, SetHeaders, Post; then IsDone once per frame until
// true; then Code, IsError, RawResponse, ResponseHeaders, Duration; then
// Reset (another attempt) or Dispose. The members read after IsDone are
// final for that attempt. Main thread only.
#include <cstdint>
#include <string>

#include "net/contracts/Headers.h"

namespace Core::Networks {

class IWebRequest {
 public:
  virtual ~IWebRequest() = default;

  // Empty when the attempt did not fail.
  virtual std::string Error() const = 0;
  virtual int64_t Code() const = 0;
  virtual const std::string& RawResponse() const = 0;
  virtual const Headers& ResponseHeaders() const = 0;
  virtual bool IsError() const = 0;
  virtual bool IsDone() const = 0;
  virtual int64_t Duration() const = 0;
  virtual const std::string& Method() const = 0;
  virtual const std::string& Url() const = 0;
  virtual bool CanPost() const = 0;
  virtual void SetHeaders(const Headers& headers) = 0;
  virtual void Post() = 0;
  virtual void Reset() = 0;
  virtual void Dispose() = 0;
};

}  // namespace Core::Networks
