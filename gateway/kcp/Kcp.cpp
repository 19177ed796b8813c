/*
 * Cuts messages into numbered segments, resends them until acknowledged and joins them again on
 * the other side. Send fills sndQueue_; Flush moves segments to sndBuf_ as the window allows and
 * packs them, after acknowledgements and window probes, into datagrams sized by the MTU. Input
 * frees acknowledged segments from sndBuf_ and sorts incoming data in rcvBuf_, whose gapless front
 * moves to rcvQueue_ for Recv. Update supplies the time and drives Flush, which does nothing
 * before the first Update; Check tells when the next one is due. There is no locking here, so
 * callers must serialise their calls.
 */
#include "gateway/kcp/Kcp.h"

#include <algorithm>
#include <cstring>

namespace KcpLib {

namespace {

constexpr uint32_t kRtoNoDelayMin = 30;
constexpr uint32_t kRtoNormalMin = 100;
constexpr uint32_t kRtoMax = 60000;
constexpr uint32_t kAskSend = 1;  // we must ask the peer for its window
constexpr uint32_t kAskTell = 2;  // we must tell the peer our window
constexpr uint32_t kThreshMin = 2;
constexpr uint32_t kProbeInit = 7000;
constexpr uint32_t kProbeLimit = 120000;
constexpr size_t kMaxFragments = 256;  // frg is one byte

// Signed distance between two wrapping 32-bit times or sequence numbers.
int32_t Diff(uint32_t later, uint32_t earlier) {
  // The subtraction wraps: 2 minus 0xFFFFFFFF is 3, so 2 counts as later. This holds while the two
  // are less than half the number range apart.
  return static_cast<int32_t>(later - earlier);
}

void Put8(uint8_t* p, uint8_t v) {
  p[0] = v;
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  // Lowest byte first whatever the host's order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

Kcp::Kcp(uint32_t conv, KcpOutput* output, void* user)
    : conv_(conv), output_(output), user_(user), buffer_((1400 + kOverhead) * 3) {}

int Kcp::NoDelay(int nodelay, int interval, int resend, int nc) {
  // A negative argument leaves its setting unchanged.
  if (nodelay >= 0) {
    nodelay_ = static_cast<uint32_t>(nodelay);
    rxMinrto_ = nodelay != 0 ? kRtoNoDelayMin : kRtoNormalMin;
  }
  if (interval >= 0)
    interval_ = static_cast<uint32_t>(std::clamp(interval, 10, 5000));
  if (resend >= 0)
    fastresend_ = static_cast<uint32_t>(resend);
  if (nc >= 0)
    nocwnd_ = nc == 1;
  return 0;
}

int Kcp::WndSize(int sndwnd, int rcvwnd) {
  if (sndwnd > 0)
    sndWnd_ = static_cast<uint32_t>(sndwnd);
  // The receive window must hold the largest message's fragments.
  if (rcvwnd > 0)
    rcvWnd_ = std::max(static_cast<uint32_t>(rcvwnd), kMinReceiveWindow);
  return 0;
}

int Kcp::SetMtu(int mtu) {
  if (mtu < 50 || static_cast<uint32_t>(mtu) < kOverhead)
    return -1;
  mtu_ = static_cast<uint32_t>(mtu);
  // The largest payload of one segment: an MTU of 1400 less the 24 header bytes leaves 1376.
  mss_ = mtu_ - kOverhead;
  buffer_ = KcpBuffer((mtu_ + kOverhead) * 3);
  bufferUsed_ = 0;
  return 0;
}

int Kcp::SetMinRto(int minRto) {
  if (minRto < 0)
    return -1;
  rxMinrto_ = static_cast<uint32_t>(minRto);
  return 0;
}

std::vector<uint8_t> Kcp::TakeBytes(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> data;
  if (!spare_.empty()) {
    data = std::move(spare_.back());
    spare_.pop_back();
  }
  // Assigning into a recycled vector reuses its capacity and saves an allocation.
  data.assign(bytes.begin(), bytes.end());
  return data;
}

void Kcp::Recycle(Segment& segment) {
  // The pool is capped so that a burst does not hold memory for good: windows of 32 and 128 keep
  // at most 320 vectors.
  if (segment.data.capacity() > 0 && spare_.size() < 2 * (sndWnd_ + rcvWnd_))
    spare_.push_back(std::move(segment.data));
}

int Kcp::Send(std::span<const uint8_t> data) {
  // Streams have no message borders, so the last queued segment is filled up before new ones are
  // cut.
  if (stream_ && !sndQueue_.empty()) {
    Segment& last = sndQueue_.back();
    if (last.data.size() < mss_) {
      const size_t extend = std::min<size_t>(data.size(), mss_ - last.data.size());
      const std::span<const uint8_t> head = data.first(extend);
      last.data.insert(last.data.end(), head.begin(), head.end());
      data = data.subspan(extend);
      if (data.empty())
        return 0;
    }
  }
  // Rounds up: with mss_ 1376, 3000 bytes take 3 segments. An empty message still takes one.
  const size_t count = data.size() <= mss_ ? 1 : (data.size() + mss_ - 1) / mss_;
  // Fragments wait in the receive queue until the message is whole, so one that would fill the
  // window is refused.
  if (count >= rcvWnd_ || count > kMaxFragments)
    return -2;
  for (size_t i = 0; i < count; ++i) {
    const size_t size = std::min<size_t>(data.size(), mss_);
    Segment segment;
    segment.data = TakeBytes(data.first(size));
    // Counts down to 0 at the last piece: three fragments carry 2, 1 and 0, so the first tells the
    // receiver how many follow.
    segment.frg = stream_ ? 0 : static_cast<uint8_t>(count - i - 1);
    sndQueue_.push_back(std::move(segment));
    data = data.subspan(size);
  }
  return 0;
}

int Kcp::PeekSize() const {
  if (rcvQueue_.empty())
    return -1;
  const Segment& first = rcvQueue_.front();
  if (first.frg == 0)
    return static_cast<int>(first.data.size());
  // A message starting with frg 2 needs three queued segments before its size can be told.
  if (rcvQueue_.size() < size_t{first.frg} + 1u)
    return -1;
  size_t length = 0;
  for (const Segment& segment : rcvQueue_) {
    length += segment.data.size();
    if (segment.frg == 0)
      break;
  }
  return static_cast<int>(length);
}

int Kcp::Recv(KcpBuffer& buffer) {
  if (rcvQueue_.empty())
    return -1;
  const int peek = PeekSize();
  if (peek < 0)
    return -2;
  // The message stays queued, so the caller can try again with a larger buffer.
  if (static_cast<size_t>(peek) > buffer.Capacity())
    return -3;
  // Noted before draining, when a full queue can still be seen.
  const bool recover = rcvQueue_.size() >= rcvWnd_;
  size_t length = 0;
  while (!rcvQueue_.empty()) {
    Segment& segment = rcvQueue_.front();
    if (!segment.data.empty()) {
      std::memcpy(buffer.Storage().data() + length, segment.data.data(), segment.data.size());
      length += segment.data.size();
    }
    const uint8_t frg = segment.frg;
    Recycle(segment);
    rcvQueue_.pop_front();
    if (frg == 0)
      break;
  }
  buffer.SetReadableBytes(length);
  // Waiting segments take the freed places before the check below, so the window is announced only
  // if room remains.
  MoveToReceiveQueue();
  // The queue had closed our window; tell the peer it is open again.
  if (recover && rcvQueue_.size() < rcvWnd_)
    probe_ |= kAskTell;
  return static_cast<int>(length);
}

void Kcp::MoveToReceiveQueue() {
  // Only the next expected number passes, which keeps rcvQueue_ gapless. rcvNxt_ is sent as una,
  // so it must not move past a segment left behind by a full queue.
  while (!rcvBuf_.empty() && rcvBuf_.front().sn == rcvNxt_ && rcvQueue_.size() < rcvWnd_) {
    rcvQueue_.push_back(std::move(rcvBuf_.front()));
    rcvBuf_.pop_front();
    ++rcvNxt_;
  }
}

void Kcp::UpdateAck(int32_t rtt) {
  // The peer echoes our send time; a forged or stale one cannot push the
  // estimate past the largest timeout (nor overflow it).
  rtt = std::clamp<int32_t>(rtt, 0, static_cast<int32_t>(kRtoMax));
  // Zero means no estimate yet, hence the floor of 1 further down.
  if (rxSrtt_ == 0) {
    rxSrtt_ = rtt;
    rxRttval_ = rtt / 2;
  } else {
    const int32_t delta = rtt > rxSrtt_ ? rtt - rxSrtt_ : rxSrtt_ - rtt;
    rxRttval_ = (3 * rxRttval_ + delta) / 4;
    rxSrtt_ = (7 * rxSrtt_ + rtt) / 8;
    if (rxSrtt_ < 1)
      rxSrtt_ = 1;
  }
  // With interval_ 10, a first round trip of 100 gives variation 50 and a timeout of 100 + 200 =
  // 300. A second of 180 gives variation 57, average 110 and timeout 338, before the limits apply.
  const int64_t rto = int64_t{rxSrtt_} + std::max<int64_t>(interval_, 4 * int64_t{rxRttval_});
  rxRto_ = static_cast<uint32_t>(std::clamp<int64_t>(rto, rxMinrto_, kRtoMax));
}

void Kcp::ShrinkBuf() {
  // With nothing in flight, the oldest unacknowledged number is the next one to be sent.
  sndUna_ = sndBuf_.empty() ? sndNxt_ : sndBuf_.front().sn;
}

void Kcp::ParseAck(uint32_t sn) {
  // Ignores numbers that are not in flight, such as repeated acknowledgements.
  if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0)
    return;
  for (auto it = sndBuf_.begin(); it != sndBuf_.end(); ++it) {
    if (it->sn == sn) {
      Recycle(*it);
      sndBuf_.erase(it);
      return;
    }
    // sndBuf_ is in ascending order, so sn cannot appear further on.
    if (Diff(sn, it->sn) < 0)
      return;
  }
}

void Kcp::ParseUna(uint32_t una) {
  // una confirms everything below it: 5 releases 3 and 4 but keeps 5.
  while (!sndBuf_.empty() && Diff(una, sndBuf_.front().sn) > 0) {
    Recycle(sndBuf_.front());
    sndBuf_.pop_front();
  }
}

void Kcp::ParseFastack(uint32_t sn) {
  if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0)
    return;
  // Segments older than the newest acknowledged one were overtaken. With 3 and 4 still in flight,
  // an acknowledgement of 5 adds one to both, and enough of these make Flush resend before the
  // timeout.
  for (Segment& segment : sndBuf_) {
    if (Diff(sn, segment.sn) < 0)
      break;
    if (sn != segment.sn)
      ++segment.fastack;
  }
}

void Kcp::ParseData(Segment&& segment) {
  const uint32_t sn = segment.sn;
  // Drops data beyond the receive window or already moved to the queue.
  if (Diff(sn, rcvNxt_ + rcvWnd_) >= 0 || Diff(sn, rcvNxt_) < 0) {
    Recycle(segment);
    return;
  }
  // Searching from the back ends at once for data in order. The insertion point keeps rcvBuf_
  // sorted and free of duplicates: 6 goes between 5 and 7.
  auto it = rcvBuf_.end();
  while (it != rcvBuf_.begin()) {
    auto prev = std::prev(it);
    if (prev->sn == sn) {
      Recycle(segment);
      return;
    }
    if (Diff(sn, prev->sn) > 0)
      break;
    it = prev;
  }
  rcvBuf_.insert(it, std::move(segment));
  MoveToReceiveQueue();
}

int Kcp::Input(std::span<const uint8_t> data) {
  if (data.size() < kOverhead)
    return -1;
  const uint32_t prevUna = sndUna_;
  bool gotAck = false;
  uint32_t maxAck = 0;
  int result = 0;
  // One datagram may carry several segments. An error stops the loop, but the segments handled
  // before it keep their effect.
  while (data.size() >= kOverhead) {
    const uint8_t* p = data.data();
    const uint32_t conv = Get32(p);
    const uint8_t cmd = p[4];
    const uint8_t frg = p[5];
    const uint16_t wnd = Get16(p + 6);
    const uint32_t ts = Get32(p + 8);
    const uint32_t sn = Get32(p + 12);
    const uint32_t una = Get32(p + 16);
    const uint32_t len = Get32(p + 20);
    if (conv != conv_) {
      result = -1;
      break;
    }
    // Compared by subtraction, which the loop condition keeps from underflowing; adding the header
    // size to a huge len could wrap.
    if (data.size() - kOverhead < len) {
      result = -2;
      break;
    }
    if (cmd != kCmdPush && cmd != kCmdAck && cmd != kCmdWindowAsk && cmd != kCmdWindowTell) {
      result = -3;
      break;
    }
    const std::span<const uint8_t> payload = data.subspan(kOverhead, len);
    // Every command carries the peer's window and una, so data segments acknowledge too.
    rmtWnd_ = wnd;
    ParseUna(una);
    ShrinkBuf();
    if (cmd == kCmdAck) {
      // ts is our own send time echoed back: current_ 1050 and ts 1000 give a round trip of 50. A
      // time ahead of ours gives no sample.
      if (Diff(current_, ts) >= 0)
        UpdateAck(Diff(current_, ts));
      ParseAck(sn);
      ShrinkBuf();
      // Only the highest acknowledgement of the datagram counts for ParseFastack, so one call adds
      // at most one to a segment.
      if (!gotAck || Diff(sn, maxAck) > 0)
        maxAck = sn;
      gotAck = true;
    } else if (cmd == kCmdPush) {
      if (Diff(sn, rcvNxt_ + rcvWnd_) < 0) {
        // Data already received is acknowledged again, because the first acknowledgement may have
        // been lost and the peer would go on resending.
        ackList_.emplace_back(sn, ts);
        if (Diff(sn, rcvNxt_) >= 0) {
          Segment segment;
          segment.conv = conv;
          segment.cmd = cmd;
          segment.frg = frg;
          segment.wnd = wnd;
          segment.ts = ts;
          segment.sn = sn;
          segment.una = una;
          segment.data = TakeBytes(payload);
          ParseData(std::move(segment));
        }
      }
    } else if (cmd == kCmdWindowAsk) {
      probe_ |= kAskTell;
    }
    data = data.subspan(kOverhead + len);
  }
  if (gotAck)
    ParseFastack(maxAck);
  // Acknowledged data opens the congestion window: one segment per
  // acknowledgement in slow start, then one per window's worth of them,
  // never beyond what the peer can take.
  if (Diff(sndUna_, prevUna) > 0 && cwnd_ < rmtWnd_) {
    if (cwnd_ < ssthresh_) {
      // Past the threshold growth is slower: from cwnd_ 8 it takes eight calls that advance
      // sndUna_ to reach 9.
      ++cwnd_;
    } else if (++ackedInWindow_ >= cwnd_) {
      ++cwnd_;
      ackedInWindow_ = 0;
    }
    cwnd_ = std::min(cwnd_, rmtWnd_);
  }
  return result;
}

uint16_t Kcp::UnusedWindow() const {
  const size_t used = rcvQueue_.size();
  if (used >= rcvWnd_)
    return 0;
  // The header field has 16 bits, so a larger window is announced as 0xFFFF.
  return static_cast<uint16_t>(std::min<uint32_t>(rcvWnd_ - static_cast<uint32_t>(used), 0xFFFF));
}

void Kcp::EmitBuffer() {
  if (bufferUsed_ == 0)
    return;
  buffer_.SetReadableBytes(bufferUsed_);
  // buffer_ is filled again right afterwards, so the output must be done with the bytes when it
  // returns.
  if (output_ != nullptr)
    output_->output(buffer_, *this, user_);
  bufferUsed_ = 0;
}

void Kcp::EmitIfFull(size_t room) {
  // With an MTU of 1400 and 1380 bytes gathered, a 24-byte header no longer fits and the datagram
  // goes out first.
  if (bufferUsed_ + room > mtu_)
    EmitBuffer();
}

void Kcp::EmitHeader(const Segment& segment) {
  // Input reads the same offsets, so the two must change together.
  uint8_t* p = buffer_.Storage().data() + bufferUsed_;
  Put32(p, segment.conv);
  Put8(p + 4, segment.cmd);
  Put8(p + 5, segment.frg);
  Put16(p + 6, segment.wnd);
  Put32(p + 8, segment.ts);
  Put32(p + 12, segment.sn);
  Put32(p + 16, segment.una);
  Put32(p + 20, static_cast<uint32_t>(segment.data.size()));
  bufferUsed_ += kOverhead;
}

void Kcp::Flush() {
  if (!updated_)
    return;
  Segment control;
  control.conv = conv_;
  control.cmd = kCmdAck;
  // One window and una value, taken now, serves the whole flush.
  control.wnd = UnusedWindow();
  control.una = rcvNxt_;

  for (const auto& [sn, ts] : ackList_) {
    EmitIfFull(kOverhead);
    control.sn = sn;
    control.ts = ts;
    EmitHeader(control);
  }
  ackList_.clear();

  // A closed remote window: ask for it now and then, backing off.
  if (rmtWnd_ == 0) {
    if (probeWait_ == 0) {
      probeWait_ = kProbeInit;
      tsProbe_ = current_ + probeWait_;
    } else if (Diff(current_, tsProbe_) >= 0) {
      probeWait_ = std::max(probeWait_, kProbeInit);
      // The wait grows by half each time, 7000, 10500, 15750, up to the limit.
      probeWait_ = std::min(probeWait_ + probeWait_ / 2, kProbeLimit);
      tsProbe_ = current_ + probeWait_;
      probe_ |= kAskSend;
    }
  } else {
    tsProbe_ = 0;
    probeWait_ = 0;
  }
  control.sn = 0;
  control.ts = 0;
  if (probe_ & kAskSend) {
    control.cmd = kCmdWindowAsk;
    EmitIfFull(kOverhead);
    EmitHeader(control);
  }
  if (probe_ & kAskTell) {
    control.cmd = kCmdWindowTell;
    EmitIfFull(kOverhead);
    EmitHeader(control);
  }
  probe_ = 0;

  uint32_t window = std::min(sndWnd_, rmtWnd_);
  if (!nocwnd_)
    window = std::min(window, cwnd_);
  // sndUna_ + window is the first number not allowed: with 10 and a window of 4, numbers 10 to 13
  // may be in flight.
  while (Diff(sndNxt_, sndUna_ + window) < 0 && !sndQueue_.empty()) {
    Segment segment = std::move(sndQueue_.front());
    sndQueue_.pop_front();
    segment.conv = conv_;
    segment.cmd = kCmdPush;
    segment.wnd = control.wnd;
    segment.ts = current_;
    segment.sn = sndNxt_++;
    segment.una = rcvNxt_;
    segment.resendts = current_;
    segment.rto = rxRto_;
    segment.fastack = 0;
    // Zero marks a segment as never sent, which makes the loop below send it at once.
    segment.xmit = 0;
    sndBuf_.push_back(std::move(segment));
  }

  // Without fast resend the threshold is out of practical reach.
  const uint32_t resent = fastresend_ > 0 ? fastresend_ : 0xFFFFFFFFu;
  // Outside no-delay mode the first timeout gets an extra eighth: 200 becomes 225.
  const uint32_t rtomin = nodelay_ == 0 ? (rxRto_ >> 3) : 0;
  bool lost = false;
  bool change = false;
  for (Segment& segment : sndBuf_) {
    bool needSend = false;
    if (segment.xmit == 0) {
      needSend = true;
      ++segment.xmit;
      segment.rto = rxRto_;
      segment.resendts = current_ + segment.rto + rtomin;
    } else if (Diff(current_, segment.resendts) >= 0) {
      needSend = true;
      ++segment.xmit;
      ++xmitTotal_;
      // Normal mode at least doubles the timeout, 200 to 400. No-delay mode 1 adds half of the
      // segment's own, 200 to 300, and higher modes add half of rxRto_.
      if (nodelay_ == 0) {
        segment.rto += std::max(segment.rto, rxRto_);
      } else {
        const uint32_t step = nodelay_ < 2 ? segment.rto : rxRto_;
        segment.rto += step / 2;
      }
      segment.rto = std::min(segment.rto, kRtoMax);
      segment.resendts = current_ + segment.rto;
      lost = true;
    } else if (segment.fastack >= resent) {
      // After more than fastlimit_ sends, a segment waits for its timeout; 0 lifts this limit.
      if (segment.xmit <= fastlimit_ || fastlimit_ == 0) {
        needSend = true;
        ++segment.xmit;
        ++xmitTotal_;
        segment.fastack = 0;
        segment.resendts = current_ + segment.rto;
        change = true;
      }
    }
    if (!needSend)
      continue;
    // Stamped afresh, so the echoed time measures this transmission and not the first.
    segment.ts = current_;
    segment.wnd = control.wnd;
    segment.una = rcvNxt_;
    // Room is made for header and payload together, so a segment is not split between datagrams.
    EmitIfFull(kOverhead + segment.data.size());
    EmitHeader(segment);
    if (!segment.data.empty()) {
      std::memcpy(buffer_.Storage().data() + bufferUsed_, segment.data.data(), segment.data.size());
      bufferUsed_ += segment.data.size();
    }
    if (segment.xmit >= deadLinkCount_)
      deadLink_ = true;
  }
  EmitBuffer();

  // A fast resend halves the window (and keeps the resent segments in
  // flight); a timeout starts over from one segment.
  if (!nocwnd_) {
    if (change) {
      // With 20 in flight and resent 2, the threshold becomes 10 and the window 12.
      ssthresh_ = std::max((sndNxt_ - sndUna_) / 2, kThreshMin);
      cwnd_ = ssthresh_ + resent;
      ackedInWindow_ = 0;
    }
    // Handled last, so a timeout overrides a fast resend in the same flush.
    if (lost) {
      ssthresh_ = std::max(cwnd_ / 2, kThreshMin);
      cwnd_ = 1;
      ackedInWindow_ = 0;
    }
  }
}

void Kcp::Update(int32_t current) {
  current_ = static_cast<uint32_t>(current);
  if (!updated_) {
    updated_ = true;
    tsFlush_ = current_;
  }
  int32_t slap = Diff(current_, tsFlush_);
  // After a large clock jump either way the schedule restarts from now.
  if (slap >= 10000 || slap < -10000) {
    tsFlush_ = current_;
    slap = 0;
  }
  if (slap >= 0) {
    // Steps from the planned time to keep the rhythm: due at 100 with interval 10, a call at 105
    // plans 110. A call at 125 plans 135, and the missed flushes are skipped.
    tsFlush_ += interval_;
    if (Diff(current_, tsFlush_) >= 0)
      tsFlush_ = current_ + interval_;
    Flush();
  }
}

int32_t Kcp::Check(int32_t current) const {
  const uint32_t now = static_cast<uint32_t>(current);
  if (!updated_)
    return current;
  uint32_t tsFlush = tsFlush_;
  // Follows the restart rule of Update, but on a local copy, as nothing may change here.
  if (Diff(now, tsFlush) >= 10000 || Diff(now, tsFlush) < -10000)
    tsFlush = now;
  if (Diff(now, tsFlush) >= 0)
    return current;
  const int32_t tmFlush = Diff(tsFlush, now);
  int32_t tmPacket = 0x7FFFFFFF;
  for (const Segment& segment : sndBuf_) {
    const int32_t diff = Diff(segment.resendts, now);
    // A resend already due calls for an immediate Update.
    if (diff <= 0)
      return current;
    tmPacket = std::min(tmPacket, diff);
  }
  // The earliest event wins, at most one interval away: at 1000, with a flush due at 1008, a
  // resend at 1005 and interval 10, the answer is 1005.
  const int32_t minimal = std::min({tmPacket, tmFlush, static_cast<int32_t>(interval_)});
  return static_cast<int32_t>(now + static_cast<uint32_t>(minimal));
}

}  // namespace KcpLib
