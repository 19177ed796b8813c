// An HTTP answer as the client reads it: the response parser with the
// client's body and its limit, the header names lower-cased, the server time
// read; nothing allocated for it exceeds the body cap (and a terminator).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/beast/http.hpp>

#include "fuzz/support/FuzzCheck.h"
#include "net/io/CappedStringBody.h"
#include "net/io/HttpExchange.h"
#include "net/requests/Request.h"
#include "tests/support/CountingAllocator.h"

namespace {

void Read(const uint8_t* data, size_t size) {
  namespace http = boost::beast::http;
  // As the client reads: the head first, its length checked against the
  // limit, then the body.
  http::response_parser<NetIo::CappedStringBody<NetIo::HttpExchange::kMaxBodyBytes>> parser;
  parser.body_limit(NetIo::HttpExchange::kMaxBodyBytes);
  boost::beast::error_code ec;
  const size_t used = parser.put(boost::asio::buffer(data, size), ec);
  if (ec || !parser.is_header_done())
    return;
  if (!parser.is_done()) {
    parser.eager(true);
    parser.put(boost::asio::buffer(data + used, size - used), ec);
    if (!ec && !parser.is_done())
      parser.put_eof(ec);
  }
  const auto& response = parser.get();
  for (const auto& field : response) {
    std::string name(field.name_string());
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "x-server-time")
      (void)KelvraLib::Impl::Request::ReadServerTime(field.value());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CoreGameTest::ResetThreadLargestAllocation();
  Read(data, size);
  FuzzSupport::Check(
      CoreGameTest::ThreadLargestAllocation() <= NetIo::HttpExchange::kMaxBodyBytes + 1,
      "an allocation over the body cap");
  return 0;
}
