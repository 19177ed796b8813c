#pragma once
// UpgradeAnswer: the server's answer to a WebSocket upgrade request, read
// under a bound of our own before the WebSocket library sees any of it.
//
// - Only the head is read: at most kMaxBytes are ever held (head and
//   whatever came after it in the same reads), so a claimed Content-Length
//   or chunk size sizes nothing.
// - A 101 whose head declares no body is Upgraded: its bytes are then
//   handed on (Take) for the library to check the upgrade itself, the head
//   first and alone, then the frames that came after it.
// - Everything else is Refused: another status (its body is never read), a
//   101 that declares a body, a malformed head, a head over the bound, or
//   the stream ending before the head did.
#include <cstddef>
#include <optional>
#include <string_view>

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

namespace NetIo {

class UpgradeAnswer {
 public:
  static constexpr size_t kMaxBytes = 64u * 1024u;

  enum class Verdict { NeedMore, Upgraded, Refused };

  UpgradeAnswer();

  // Where the next read goes; empty once no more is wanted.
  boost::asio::mutable_buffer Prepare();
  // `n` bytes were read into the last Prepare.
  void Commit(size_t n);
  // The stream ended (or failed) before a verdict.
  void End(const boost::beast::error_code& ec);
  // Copies what arrived, a whole input at a time (tests and fuzzing).
  Verdict Put(std::string_view bytes);

  Verdict Current() const { return verdict_; }
  // The head's status; 0 until a whole head was read.
  unsigned Status() const { return status_; }
  // Why it was refused.
  const boost::beast::error_code& Error() const { return error_; }

  // Upgraded: copies bytes not yet handed on into `out` (never past the
  // end of the head until the head is handed on whole); 0 once drained.
  size_t Take(boost::asio::mutable_buffer out);
  // Bytes of the head not handed on yet.
  size_t HeadLeft() const { return headLeft_; }
  bool Drained() const { return verdict_ == Verdict::Upgraded && held_.size() == 0; }

 private:
  void Parse();
  void Refuse(const boost::beast::error_code& ec);

  boost::beast::flat_buffer held_{kMaxBytes};
  std::optional<boost::beast::http::response_parser<boost::beast::http::empty_body>> parser_;
  Verdict verdict_ = Verdict::NeedMore;
  unsigned status_ = 0;
  size_t headLeft_ = 0;
  boost::beast::error_code error_;
};

}  // namespace NetIo
