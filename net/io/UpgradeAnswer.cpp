#include "net/io/UpgradeAnswer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <boost/asio/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/websocket/error.hpp>

namespace NetIo {

namespace http = boost::beast::http;

namespace {
// Reads of the head go in steps, so a short answer holds a small buffer.
constexpr size_t kReadStep = 4096;
}  // namespace

UpgradeAnswer::UpgradeAnswer() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(kMaxBytes));
  // The body is never read: a claimed length must not refuse the head
  // before its status is known (the largest limit: this library version
  // compares a length against "no limit" as if it were exceeded).
  parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
}

boost::asio::mutable_buffer UpgradeAnswer::Prepare() {
  if (verdict_ != Verdict::NeedMore)
    return {};
  const size_t room = kMaxBytes - held_.size();
  if (room == 0)
    return {};
  return held_.prepare(std::min(room, kReadStep));
}

void UpgradeAnswer::Commit(size_t n) {
  if (verdict_ != Verdict::NeedMore)
    return;
  held_.commit(n);
  Parse();
}

void UpgradeAnswer::End(const boost::beast::error_code& ec) {
  if (verdict_ != Verdict::NeedMore)
    return;
  if (ec == boost::asio::error::eof)
    Refuse(held_.size() == 0 ? http::error::end_of_stream : http::error::partial_message);
  else
    Refuse(ec);
}

UpgradeAnswer::Verdict UpgradeAnswer::Put(std::string_view bytes) {
  while (!bytes.empty() && verdict_ == Verdict::NeedMore) {
    const auto room = Prepare();
    if (room.size() == 0)
      break;
    const size_t n = std::min(room.size(), bytes.size());
    std::memcpy(room.data(), bytes.data(), n);
    Commit(n);
    bytes.remove_prefix(n);
  }
  return verdict_;
}

void UpgradeAnswer::Parse() {
  // Not eager: the parser stops at the end of the head and takes nothing of
  // a head that is not whole yet, so every step shows it all again.
  boost::beast::error_code ec;
  const size_t used = parser_->put(held_.data(), ec);
  if (ec == http::error::need_more) {
    if (held_.size() >= kMaxBytes)
      Refuse(http::error::header_limit);
    return;
  }
  if (ec) {
    Refuse(ec);
    return;
  }
  if (!parser_->is_header_done())
    return;
  status_ = parser_->get().result_int();
  if (status_ != 101) {
    Refuse(boost::beast::websocket::error::upgrade_declined);
    return;
  }
  // A 101 has no body; one that says otherwise is no upgrade we trust.
  const auto length = parser_->content_length();
  if (parser_->chunked() || (length && *length != 0)) {
    Refuse(http::error::unexpected_body);
    return;
  }
  verdict_ = Verdict::Upgraded;
  headLeft_ = used;
  parser_.reset();
}

void UpgradeAnswer::Refuse(const boost::beast::error_code& ec) {
  verdict_ = Verdict::Refused;
  error_ = ec;
  parser_.reset();
  held_.clear();
  held_.shrink_to_fit();
}

size_t UpgradeAnswer::Take(boost::asio::mutable_buffer out) {
  if (verdict_ != Verdict::Upgraded)
    return 0;
  size_t n = std::min(out.size(), held_.size());
  if (headLeft_ > 0)
    n = std::min(n, headLeft_);
  n = boost::asio::buffer_copy(out, held_.data(), n);
  held_.consume(n);
  headLeft_ -= std::min(headLeft_, n);
  if (held_.size() == 0)
    held_.shrink_to_fit();
  return n;
}

}  // namespace NetIo
