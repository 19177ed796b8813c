#pragma once
// CappedStringBody: an HTTP body read into a std::string that never takes
// more than kLimit bytes of storage (and its terminator). The library's
// string body reserves whatever length is claimed and lets the string
// double as it grows, so a body that arrives in pieces (chunked, or up to
// the end of the stream) could take nearly twice its limit; here a claimed
// length over the limit is refused before anything is reserved, and growth
// doubles only up to the limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

namespace NetIo {

template <size_t kLimit>
struct CappedStringBody {
  using value_type = std::string;

  static std::uint64_t size(const value_type& body) { return body.size(); }

  class reader {
   public:
    template <bool isRequest, class Fields>
    reader(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(const boost::optional<std::uint64_t>& length, boost::beast::error_code& ec) {
      ec = {};
      if (!length)
        return;
      if (*length > kLimit) {
        ec = boost::beast::http::error::body_limit;
        return;
      }
      body_.reserve(static_cast<size_t>(*length));
    }

    template <class ConstBufferSequence>
    size_t put(const ConstBufferSequence& buffers, boost::beast::error_code& ec) {
      const size_t extra = boost::beast::buffer_bytes(buffers);
      const size_t size = body_.size();
      if (extra > kLimit - size) {
        ec = boost::beast::http::error::body_limit;
        return 0;
      }
      if (size + extra > body_.capacity())
        Grow(size + extra);
      body_.resize(size + extra);
      ec = {};
      char* dest = body_.data() + size;
      for (const auto piece : boost::beast::buffers_range_ref(buffers)) {
        std::copy_n(static_cast<const char*>(piece.data()), piece.size(), dest);
        dest += piece.size();
      }
      return extra;
    }

    void finish(boost::beast::error_code& ec) { ec = {}; }

   private:
    void Grow(size_t needed) {
      // A fresh string takes the capacity asked for exactly; growing the
      // held one would double past the limit.
      std::string grown;
      grown.reserve(std::min(std::max(needed, 2 * body_.capacity()), kLimit));
      grown.append(body_);
      body_.swap(grown);
    }

    value_type& body_;
  };
};

}  // namespace NetIo
