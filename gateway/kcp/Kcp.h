#pragma once
// Kcp: a KCP reliable-UDP protocol engine, written for this client from the
// protocol's behaviour. It turns messages into numbered segments, sends them
// through a KcpOutput as datagrams of at most MTU bytes, acknowledges and
// retransmits (timeout with back-off, fast resend after skipped
// acknowledgements), reorders and deduplicates what arrives, and delivers
// whole messages in order. Wire format (little-endian): conv u32, cmd u8
// (81 push, 82 ack, 83 window ask, 84 window tell), frg u8 (fragments still
// to come), wnd u16 (free receive window), ts u32, sn u32, una u32, len u32,
// then len bytes; several segments may share one datagram.
//
// Contract:
// - Send queues one message (message mode: fragments reassembled into one
//   message; stream mode: bytes may be merged into earlier segments). It
//   returns 0, or -2 when the message needs more fragments than the receive
//   window can hold (the largest message is (rcvwnd - 1) * (mtu - 24) bytes).
// - Input takes one datagram. Every field is bounds-checked: a datagram
//   shorter than a header or of another conversation gives -1, a segment
//   whose length runs past the datagram -2, an unknown command -3; segments
//   before the faulty one have been taken, nothing after it is read.
//   Segments outside the receive window and duplicates are dropped (and
//   acknowledged when inside the window).
// - PeekSize: the size of the next complete message, -1 when there is none.
//   Recv moves it into the buffer (readable bytes = its size) and returns the
//   size; -1 nothing queued, -2 not complete, -3 buffer too small.
// - Update(current) with a millisecond clock that may wrap (signed 32-bit);
//   the engine flushes every interval. Check(current) is the time of the
//   next needed Update.
// - Settings: NoDelay(nodelay, interval 10..5000 ms, fast-resend threshold,
//   1 = congestion control off); WndSize(send, receive) with the receive
//   window at least 128 segments; SetMtu (50 or more); SetMinRto.
// - A segment sent dead-link (20) times without acknowledgement marks the
//   link dead (IsDeadLink); the engine keeps trying.
// One thread at a time; nothing is locked. Steady-state traffic reuses its
// segment buffers.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "gateway/kcp/KcpBuffer.h"
#include "gateway/kcp/KcpOutput.h"

namespace KcpLib {

class Kcp {
 public:
  static constexpr uint32_t kOverhead = 24;
  static constexpr uint8_t kCmdPush = 81;
  static constexpr uint8_t kCmdAck = 82;
  static constexpr uint8_t kCmdWindowAsk = 83;
  static constexpr uint8_t kCmdWindowTell = 84;
  static constexpr uint32_t kMinReceiveWindow = 128;

  Kcp(uint32_t conv, KcpOutput* output, void* user);
  Kcp(const Kcp&) = delete;
  Kcp& operator=(const Kcp&) = delete;

  void SetConv(uint32_t conv) { conv_ = conv; }
  uint32_t Conv() const { return conv_; }
  int NoDelay(int nodelay, int interval, int resend, int nc);
  int WndSize(int sndwnd, int rcvwnd);
  int SetMtu(int mtu);
  void SetStreamMode(bool stream) { stream_ = stream; }
  bool IsStreamMode() const { return stream_; }
  int SetMinRto(int minRto);

  int Send(std::span<const uint8_t> data);
  int Input(std::span<const uint8_t> data);
  int PeekSize() const;
  int Recv(KcpBuffer& buffer);

  void Update(int32_t current);
  int32_t Check(int32_t current) const;

  // Messages queued or in flight, not yet acknowledged.
  size_t WaitSnd() const { return sndBuf_.size() + sndQueue_.size(); }
  bool IsDeadLink() const { return deadLink_; }
  uint32_t Mtu() const { return mtu_; }
  uint32_t Mss() const { return mss_; }
  uint32_t RemoteWindow() const { return rmtWnd_; }
  uint32_t Rto() const { return rxRto_; }
  uint32_t Interval() const { return interval_; }
  uint32_t Retransmissions() const { return xmitTotal_; }

 private:
  struct Segment {
    uint32_t conv = 0;
    uint8_t cmd = 0;
    uint8_t frg = 0;
    uint16_t wnd = 0;
    uint32_t ts = 0;
    uint32_t sn = 0;
    uint32_t una = 0;
    uint32_t resendts = 0;
    uint32_t rto = 0;
    uint32_t fastack = 0;
    uint32_t xmit = 0;
    std::vector<uint8_t> data;
  };

  std::vector<uint8_t> TakeBytes(std::span<const uint8_t> bytes);
  void Recycle(Segment& segment);
  void Flush();
  void EmitHeader(const Segment& segment);
  void EmitIfFull(size_t room);
  void EmitBuffer();
  uint16_t UnusedWindow() const;
  void UpdateAck(int32_t rtt);
  void ShrinkBuf();
  void ParseAck(uint32_t sn);
  void ParseUna(uint32_t una);
  void ParseFastack(uint32_t sn);
  void ParseData(Segment&& segment);
  void MoveToReceiveQueue();

  uint32_t conv_;
  KcpOutput* output_;
  void* user_;

  uint32_t mtu_ = 1400;
  uint32_t mss_ = 1400 - kOverhead;
  uint32_t sndUna_ = 0;
  uint32_t sndNxt_ = 0;
  uint32_t rcvNxt_ = 0;
  uint32_t ssthresh_ = 2;
  int32_t rxRttval_ = 0;
  int32_t rxSrtt_ = 0;
  uint32_t rxRto_ = 200;
  uint32_t rxMinrto_ = 100;
  uint32_t sndWnd_ = 32;
  uint32_t rcvWnd_ = kMinReceiveWindow;
  uint32_t rmtWnd_ = kMinReceiveWindow;
  uint32_t cwnd_ = 1;
  uint32_t ackedInWindow_ = 0;
  uint32_t probe_ = 0;
  uint32_t current_ = 0;
  uint32_t interval_ = 100;
  uint32_t tsFlush_ = 100;
  uint32_t nodelay_ = 0;
  bool updated_ = false;
  uint32_t tsProbe_ = 0;
  uint32_t probeWait_ = 0;
  uint32_t deadLinkCount_ = 20;
  bool deadLink_ = false;
  uint32_t fastresend_ = 0;
  uint32_t fastlimit_ = 5;
  bool nocwnd_ = false;
  bool stream_ = false;
  uint32_t xmitTotal_ = 0;

  std::deque<Segment> sndQueue_;
  std::deque<Segment> sndBuf_;
  std::deque<Segment> rcvQueue_;
  std::deque<Segment> rcvBuf_;
  std::vector<std::pair<uint32_t, uint32_t>> ackList_;
  std::vector<std::vector<uint8_t>> spare_;
  KcpBuffer buffer_;
  size_t bufferUsed_ = 0;
};

}  // namespace KcpLib
