/*
 * Plays the gateway for one client at a time on a worker thread. Run pumps the UDP peer, decodes
 * each message, records it, wakes waiting tests and lets Handle answer as the script says; then it
 * sends what tests have queued. The codec, its ciphers and the heartbeat count belong to that
 * thread alone, while frames and outbox are shared with the tests under the mutex. The two helpers
 * at the top build the connection token a client starts from.
 */
#include "tests/gateway/FakeGateway.h"

#include <chrono>

#include "gateway/ByteArray.h"
#include "gateway/auto_id.h"
#include "gateway/game_message.h"
#include "gateway/user_snapshot.h"

namespace NetTest {

using NetProto::Api::ENetMsgId;

// Three bytes become four characters of 6 bits each. One byte left over gives two characters and
// two signs of padding, two bytes give three and one: the single byte 1 becomes "AQ==".
std::string Base64Encode(const Bytes& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6)
      out.push_back(kAlphabet[(v >> s) & 63]);
  }
  if (i + 1 == bytes.size()) {
    const uint32_t v = uint32_t{bytes[i]} << 16;
    out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += {kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

std::string MakeToken(const std::string& host, uint16_t port) {
  NetProto::Proto::ByteArray writer;
  writer.WriteUTF(host);
  writer.WriteUnsignedInt16(port);
  writer.WriteUTF("session");
  writer.WriteUTF("signature");
  return Base64Encode(writer.Data());
}

// The thread member is declared last, so everything Run uses has been built before it starts.
FakeGateway::FakeGateway(const NetProto::Config& givenConfig, Script givenScript)
    : config(givenConfig),
      script(std::move(givenScript)),
      codec(std::make_unique<GatewayPeerCodec>(config, 77)),
      thread([this] { Run(); }) {}

FakeGateway::~FakeGateway() {
  stop = true;
  thread.join();
}

void FakeGateway::GoSilent() {
  silent = true;
}

// Only queues the message: encoding advances the cipher, so it is left to the worker thread.
void FakeGateway::SendToClient(ENetMsgId id, const Bytes& body) {
  std::lock_guard lock(mutex);
  outbox.emplace_back(id, body);
}

std::vector<GatewayPeerCodec::ClientFrame> FakeGateway::Frames() const {
  std::lock_guard lock(mutex);
  return frames;
}

size_t FakeGateway::Count(ENetMsgId id) const {
  std::lock_guard lock(mutex);
  size_t n = 0;
  for (const auto& f : frames)
    n += f.id == id ? 1 : 0;
  return n;
}

// The predicate runs with the mutex held, so it must look at its argument and not call Frames or
// Count, which lock the same mutex.
bool FakeGateway::WaitFor(
    const std::function<bool(const std::vector<GatewayPeerCodec::ClientFrame>&)>& done,
    int ms) const {
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done(frames); });
}

void FakeGateway::Reply(ENetMsgId id, const Bytes& body) {
  const Bytes frame = codec->Encode(id, body);
  peer.Send(frame);
}

void FakeGateway::Handle(const GatewayPeerCodec::ClientFrame& frame) {
  switch (frame.id) {
    case ENetMsgId::get_seed_req:
      if (script.answerSeeds) {
        // AnswerSeeds returns a finished frame, so it goes to the peer directly; Reply would
        // encode it a second time.
        peer.Send(codec->AnswerSeeds(frame.body));
        if (script.silentAfterSeeds)
          silent = true;
      }
      break;
    case ENetMsgId::heart_beat_req: {
      NetProto::Proto::ByteArray reader(frame.body);
      auto answer = NetProto::Proto::auto_id::UnPack(reader);
      if (script.beforeHeartbeatAnswer)
        script.beforeHeartbeatAnswer(heartbeats);
      // Counted after the callback, which therefore sees 0 for the first heartbeat of a
      // conversation.
      ++heartbeats;
      answer.id += script.heartbeatIdOffset;
      answer.server_time = script.serverTime;
      Reply(ENetMsgId::heart_beat_ack, Packed(answer));
      break;
    }
    case ENetMsgId::user_login_req:
      if (script.login == Login::Succeed) {
        NetProto::Proto::user_snapshot snapshot;
        snapshot.uid = script.uid;
        Reply(ENetMsgId::user_login_succeed_ack, Packed(snapshot));
      } else if (script.login == Login::Fail) {
        Reply(ENetMsgId::user_login_faild_ack, Bytes{});
      }
      break;
    case ENetMsgId::game_message_req:
      if (script.echo)
        Reply(ENetMsgId::game_message_ack, frame.body);
      break;
    default:
      break;
  }
}

void FakeGateway::Run() {
  while (!stop) {
    peer.silent = silent.load();
    peer.Pump(1);
    // This has to come before decoding: a new client's first frame is in plain, and the old
    // conversation's cipher would garble it.
    if (peer.conversations != conversations) {
      conversations = peer.conversations;
      codec = std::make_unique<GatewayPeerCodec>(config, 77 + conversations);
      heartbeats = 0;
    }
    std::vector<Bytes> messages;
    messages.swap(peer.received);
    for (const auto& m : messages) {
      auto frame = codec->Decode(m);
      if (!frame)
        continue;
      {
        // The frame is recorded before it is answered, so a test that sees an answer also finds
        // its request. The lock ends before Handle, whose script callback may take its time.
        std::lock_guard lock(mutex);
        frames.push_back(*frame);
      }
      changed.notify_all();
      Handle(*frame);
    }
    std::vector<std::pair<ENetMsgId, Bytes>> pending;
    {
      std::lock_guard lock(mutex);
      pending.swap(outbox);
    }
    for (const auto& [id, body] : pending)
      Reply(id, body);
  }
}

}  // namespace NetTest
