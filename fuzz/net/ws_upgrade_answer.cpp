// Whatever a server sends after the client's WebSocket upgrade request, read
// as the client reads it, in reads of a size the first byte picks: nothing
// allocated for it exceeds the bound, the verdict agrees with the head, and
// an upgrade hands on the head alone first, then the rest, all of it once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>

#include "fuzz/support/FuzzCheck.h"
#include "net/io/UpgradeAnswer.h"
#include "tests/support/CountingAllocator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using FuzzSupport::Check;
  using NetIo::UpgradeAnswer;
  if (size == 0)
    return 0;
  const size_t step = size_t{data[0]} + 1;
  const std::string_view bytes = FuzzSupport::Text(data + 1, size - 1);

  CoreGameTest::ResetThreadLargestAllocation();
  size_t fed = 0;
  {
    UpgradeAnswer answer;
    while (fed < bytes.size() && answer.Current() == UpgradeAnswer::Verdict::NeedMore) {
      const size_t n = std::min(step, bytes.size() - fed);
      answer.Put(bytes.substr(fed, n));
      fed += n;
    }
    if (answer.Current() == UpgradeAnswer::Verdict::NeedMore) {
      Check(bytes.size() < UpgradeAnswer::kMaxBytes, "a full bound left undecided");
      answer.End(boost::asio::error::eof);
    }
    switch (answer.Current()) {
      case UpgradeAnswer::Verdict::NeedMore:
        Check(false, "no verdict after the end");
        break;
      case UpgradeAnswer::Verdict::Refused:
        Check(static_cast<bool>(answer.Error()), "refused without a reason");
        Check(answer.Take(boost::asio::mutable_buffer()) == 0, "a refused answer handed on");
        break;
      case UpgradeAnswer::Verdict::Upgraded: {
        Check(answer.Status() == 101, "an upgrade that is no 101");
        const size_t head = answer.HeadLeft();
        Check(head > 0 && head <= fed, "an upgrade without its head");
        std::string out;
        char piece[300];
        while (!answer.Drained()) {
          const size_t n = answer.Take(boost::asio::buffer(piece, step));
          Check(n > 0, "an upgrade that stops handing on");
          Check(out.size() >= head || out.size() + n <= head, "a read past the head's end");
          out.append(piece, n);
        }
        Check(out == bytes.substr(0, out.size()) && out.size() <= fed,
              "handed on other bytes than arrived");
        break;
      }
    }
  }
  Check(CoreGameTest::ThreadLargestAllocation() <= UpgradeAnswer::kMaxBytes,
        "an allocation over the bound");
  return 0;
}
