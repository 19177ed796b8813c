/*
 * Tests the path of a log record from the appender through a bounded queue, kept in a file, to an
 * upload in batches. Most tests put a fake sender under the shipper, so they decide when an upload
 * counts as confirmed. Records leave the queue only on that confirmation, and the tests build
 * several shippers on one file to show what a following run finds. Others check the JSON text, the
 * order of fields and the time format. The last one sends a record over HTTP to the loopback back
 * end.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/logging/LogEvent.h"
#include "engine/platform/Clock.h"
#include "net/logshipping/KelvraLogAppender.h"
#include "net/logshipping/LogRecordJson.h"
#include "net/logshipping/Shipper.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using KelvraLib::BulkSenderOptions;
using KelvraLib::KelvraLoggingEvent;
using KelvraLib::ShipperOptions;

// The number goes into both fields, so two records are equal only for the same n and a test can
// tell which ones were sent or kept.
KelvraLoggingEvent Record(int n) {
  KelvraLoggingEvent record;
  record.LogData.Set("msg", "line " + std::to_string(n));
  record.LogData.Set("n", n);
  return record;
}

// Holds one upload at a time and leaves it unanswered until a test sets confirm. This makes the
// gap between handing a batch over and having it confirmed as long as a test needs.
class FakeBulkSender : public KelvraLib::IBulkSender {
 public:
  // A batch offered during an upload is ignored and not recorded, so batches lists just the
  // uploads that started.
  void Send(const std::vector<KelvraLoggingEvent>& batch, const BulkSenderOptions&) override {
    if (busy)
      return;
    busy = true;
    batches.push_back(batch);
  }
  // Reports a confirmation once: both flags are cleared, and the next call returns false until
  // another batch is sent and confirmed.
  bool Update() override {
    if (!busy || !confirm)
      return false;
    busy = false;
    confirm = false;
    return true;
  }
  // An empty URL counts as unreachable, which the queue bound test uses to keep records from
  // leaving.
  bool CanSend(const std::string& url) override { return !busy && !url.empty(); }

  bool busy = false;
  bool confirm = false;
  std::vector<std::vector<KelvraLoggingEvent>> batches;
};

class TempDir {
 public:
  // The process id separates test programs running side by side, and the counter separates the
  // directories made within one of them.
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("net-logs-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // Gives only the path; the file itself isn't created here, so a first run starts without one.
  std::filesystem::path File() const { return path_ / "TempLogQueue.dat"; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

class ShipperTest : public ::testing::Test {
 protected:
  ShipperTest() {
    options.BulkSenderOptions.ListenerUrl = "http://127.0.0.1:1/upload_file";
    options.Debug = true;
  }
  // Every shipper made by one fixture uses the same file and sender. Making another one therefore
  // plays the next run of the program.
  std::unique_ptr<KelvraLib::Shipper> Make() {
    auto shipper = std::make_unique<KelvraLib::Shipper>(sender, internal, dir.File());
    shipper->Init(options);
    return shipper;
  }

  TempDir dir;
  std::vector<std::string> lines;
  // Drops everything up to and including the 15 characters of " - KelvraLog - ", so tests compare
  // the message without what comes before it.
  KelvraLib::InternalLogger internal{[this](const std::string& line) {
    lines.push_back(line.substr(line.find(" - KelvraLog - ") + 15));
  }};
  FakeBulkSender sender;
  ShipperOptions options;
};

// The hundredth record triggers the send, and the batch stays in the queue until Update sees the
// confirmation. With 150 records shipped and 100 confirmed, 50 remain.
TEST_F(ShipperTest, FullBufferSendsOneBatchOfOneHundred) {
  auto shipper = Make();
  for (int i = 1; i <= 99; ++i)
    shipper->Ship(Record(i), options);
  EXPECT_TRUE(sender.batches.empty());
  shipper->Ship(Record(100), options);
  ASSERT_EQ(sender.batches.size(), 1u);
  EXPECT_EQ(sender.batches[0].size(), 100u);
  EXPECT_EQ(sender.batches[0].front(), Record(1));
  EXPECT_EQ(lines.back(), "Sending [100] logs ([100] in queue)...");
  // While it uploads, new records wait.
  for (int i = 101; i <= 150; ++i)
    shipper->Ship(Record(i), options);
  EXPECT_EQ(sender.batches.size(), 1u);
  sender.confirm = true;
  shipper->Update();
  EXPECT_EQ(shipper->QueueSize(), 50u);
  // The 50 waiting records are short of a full batch, so shipping alone has not sent them; this
  // call sends what is there.
  shipper->SendLogsIfBufferTimedOut(options);
  ASSERT_EQ(sender.batches.size(), 2u);
  EXPECT_EQ(sender.batches[1].front(), Record(101));
  EXPECT_EQ(sender.batches[1].size(), 50u);
}

// The newest records are the ones dropped. Of 2005 shipped, 2001 are kept and 2002 to 2005 are
// skipped, so the last one in the queue is record 2001.
TEST_F(ShipperTest, QueueBoundDropsNewRecords) {
  options.BulkSenderOptions.ListenerUrl.clear();  // unreachable: nothing leaves
  auto shipper = Make();
  for (int i = 1; i <= 2005; ++i)
    shipper->Ship(Record(i), options);
  EXPECT_EQ(shipper->QueueSize(), 2001u);
  EXPECT_EQ(lines.back(), "Queue is overflowed, skip log. Queue size - [2001]");
  EXPECT_EQ(shipper->Queue().back(), Record(2001));
}

TEST_F(ShipperTest, QueueFileRoundTripWithoutDuplicates) {
  {
    auto shipper = Make();
    for (int i = 1; i <= 100; ++i)
      shipper->Ship(Record(i), options);  // batch 1..100 handed over
    sender.confirm = true;
    shipper->Update();  // confirmed: 1..100 leave the queue
    for (int i = 101; i <= 103; ++i)
      shipper->Ship(Record(i), options);
    shipper->Flush(options);
  }
  EXPECT_EQ(lines.back(), "Flushing remaining logz.");
  // Assigns into the same object, which clears the busy flag and the old batches while the
  // sender's address stays the same for the shippers that use it.
  sender = FakeBulkSender();
  auto next = Make();
  const auto restored = next->Queue();
  ASSERT_EQ(restored.size(), 3u);
  EXPECT_EQ(restored[0], Record(101));
  EXPECT_EQ(restored[2], Record(103));
  // Shipped and confirmed, then the run ends without a flush: the next run
  // finds nothing to ship again.
  next->SendLogsIfBufferTimedOut(options);
  ASSERT_EQ(sender.batches.size(), 1u);
  sender.confirm = true;
  next->Update();
  sender = FakeBulkSender();
  // Confirmed records have to be gone from the file as well as from the queue in memory, or this
  // run would send them a second time.
  EXPECT_TRUE(Make()->Queue().empty());
}

// Handing a batch to the sender is no proof of delivery. The file must go on holding restored
// records until the confirmation, so both are found again here.
TEST_F(ShipperTest, RestoredRecordsSurviveARunThatEndsBeforeTheyAreConfirmed) {
  {
    auto shipper = Make();
    shipper->Ship(Record(1), options);
    shipper->Ship(Record(2), options);
    shipper->Flush(options);
  }
  {
    auto killed = Make();  // reads 1 and 2, sends, is killed before the answer
    killed->SendLogsIfBufferTimedOut(options);
  }
  // The previous run left the sender busy with an upload that was never confirmed, so it is reset
  // for the next run.
  sender = FakeBulkSender();
  EXPECT_EQ(Make()->Queue().size(), 2u);
}

TEST_F(ShipperTest, UnreadableFileLeavesTheQueueEmpty) {
  {
    // The inner scope closes the stream, so the bytes are in the file before the shipper reads it.
    std::ofstream out(dir.File());
    out << "\x01garbage";
  }
  auto shipper = Make();
  EXPECT_EQ(shipper->QueueSize(), 0u);
  EXPECT_EQ(lines.at(0), "Failed to read queue not JSON");
  // Well-formed JSON is not enough: the format has to be the expected one. Empty text is refused
  // as well.
  EXPECT_FALSE(KelvraLib::ReadQueue("{\"format\":\"other\"}").has_value());
  EXPECT_FALSE(KelvraLib::ReadQueue("").has_value());
  // Found by fuzzing: a format that is not text threw out of the reader.
  for (const char* file : {"{\"format\":1,\"records\":[]}", "[\"format\"]",
                           "{\"format\":null,\"records\":[[[\"n\",1]]]}"}) {
    std::string error;
    EXPECT_FALSE(KelvraLib::ReadQueue(file, &error).has_value()) << file;
    EXPECT_EQ(error, "not a saved log queue") << file;
  }
}

// Capitals at the start are lowered, but where small letters follow, the last capital of the run
// begins the next word and stays. In MSAuthUserID the run is MSA, so only MS changes. A single
// leading capital is lowered, a name made of capitals is lowered whole, and a name starting with a
// small letter is left alone.
TEST(LogRecordJson, CamelCaseRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"MSAuthUserID", "msAuthUserID"},
      {"MSUserName", "msUserName"},
      {"MSDeviceId", "msDeviceId"},
      {"MSAppmetricaDeviceId", "msAppmetricaDeviceId"},
      {"PersistentDataPath", "persistentDataPath"},
      {"LogFileName", "logFileName"},
      {"request.Method", "request.Method"},
      {"msg", "msg"},
      {"", ""},
      {"ID", "id"},
      {"X", "x"}};
  for (auto [in, out] : cases)
    EXPECT_EQ(KelvraLib::CamelCaseKey(in), out) << in;
}

TEST(LogRecordJson, OneLineWithTypedValues) {
  KelvraLoggingEvent record;
  record.LogData.Set("message", "say \"hi\"\nthen\tgo");
  record.LogData.Set("MSUserName", "");
  record.LogData.Set("count", 3);
  record.LogData.Set("ratio", 0.5);
  record.LogData.Set("ok", true);
  record.LogData.Set("none", nullptr);
  // In the raw string \n and \t are two characters each. The line break inside the value is
  // escaped, so a record always takes one line.
  EXPECT_EQ(
      KelvraLib::RecordLine(record),
      R"({"message":"say \"hi\"\nthen\tgo","msUserName":"","count":3,"ratio":0.5,"ok":true,"none":null})");
  // The queue file must give back an equal record. The key change seen in the line above belongs
  // to RecordLine and must not reach the file.
  const auto back = KelvraLib::ReadQueue(KelvraLib::WriteQueue({record}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->at(0), record);
}

// Fields from the message come after the fixed ones, then the persistent values, then the event's
// properties. A field named level replaces the fixed value in its place, while a real exception
// overrides the message's field of that name. The "log4net:" prefix is removed. An empty property
// is left out, but an empty persistent value is kept.
TEST(KelvraLogAppenderRecord, LayoutOrderAndReplacement) {
  TempDir dir;
  NetIo::NetClient client;
  KelvraLib::KelvraLogAppender appender(dir.File(), &client);
  appender.SetPersistentValue("MSAuthUserID", "user-1");
  appender.SetPersistentValue("MSUserName", "");
  CoreGame::LogFieldMap message;
  message.Set("request.Method", "/tavrel/StartCooking");
  message.Set("level", "custom");
  message.Set("exception", "field text");
  message.Set("msg", "failed");
  CoreGame::LogFieldMap properties;
  properties.Set("log4net:HostName", "box");
  properties.Set("PersistentDataPath", "/data");
  properties.Set("Empty", "");
  const std::string exception = "std::runtime_error: boom";
  // The time is given as milliseconds since 1970, an offset in minutes and extra 100 ns ticks.
  // Here 12:30:45.123 UTC plus 180 minutes gives 15:30:45, and the 4567 ticks follow the
  // milliseconds as .1234567.
  CoreGame::LogEvent event{{1588336245123, 180, 4567},
                           "Kelvra.Request",
                           CoreGame::Level::ERROR,
                           "main",
                           message,
                           &exception,
                           properties};
  appender.DoAppend(event);
  const auto queue = appender.GetShipper().Queue();
  ASSERT_EQ(queue.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : queue[0].LogData.Entries())
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "logger", "level", "thread", "message",
                                            "request.Method", "exception", "msg", "MSAuthUserID",
                                            "MSUserName", "HostName", "PersistentDataPath"}));
  const auto& data = queue[0].LogData;
  EXPECT_EQ(data.Find("time")->AsText(), "2020-05-01T15:30:45.1234567+03:00");
  EXPECT_EQ(data.Find("level")->AsText(), "custom");
  EXPECT_EQ(data.Find("exception")->AsText(), exception);
  EXPECT_EQ(data.Find("message")->AsText(), message.Render());
  EXPECT_EQ(data.Find("MSUserName")->AsText(), "");
  // An offset of minus 90 minutes moves the start of 1970 back to 22:30 on the day before, and the
  // suffix has to carry the sign for both hours and minutes.
  EXPECT_EQ(KelvraLib::KelvraLogAppender::IsoTime({0, -90}), "1969-12-31T22:30:00.0000000-01:30");
  // The last 100 ns tick of a millisecond, and a time before 1970.
  EXPECT_EQ(KelvraLib::KelvraLogAppender::IsoTime({1588336245999, 0, 9999}),
            "2020-05-01T12:30:45.9999999+00:00");
  // One millisecond before 1970 belongs to second 59 with .999, so the division has to round down;
  // rounding towards zero would give the wrong second. The single tick adds the final 1.
  EXPECT_EQ(KelvraLib::KelvraLogAppender::IsoTime({-1, 0, 1}), "1969-12-31T23:59:59.9990001+00:00");
}

// End to end: records go out through the HTTP carrier to the loopback log
// listener; a refused upload is posted again five seconds later.
class LogUploadTest : public NetTest::LoopbackFixture {
 protected:
  TempDir dir;
};

TEST_F(LogUploadTest, TimedBatchRetriesEveryFiveSecondsUntilAccepted) {
  std::atomic<int> refusals{1};
  backEnd->OnHttp("/upload_file", [&](const NetTest::HttpRecord&) {
    NetTest::HttpAnswer answer;
    // The counter starts at 1, so the first upload gets a 500 and the later ones get the default
    // answer.
    if (refusals-- > 0)
      answer.status = 500;
    return answer;
  });
  std::vector<std::string> internal;
  KelvraLib::KelvraLogAppender appender(dir.File(), &client,
                                        [&](const std::string& l) { internal.push_back(l); });
  appender.SetDebug(true);
  appender.AddBulkSenderOptions({true, "en", "ua/1", backEnd->BaseUrl() + "/upload_file"});
  CoreGame::LogFieldMap message;
  message.Set("msg", "Loading started");
  CoreGame::LogFieldMap properties;
  appender.DoAppend(
      {{1600000000000, 0}, "Lobby", CoreGame::Level::INFO, "main", message, nullptr, properties});
  // Not before the first timed check more than 5 s after the appender was made.
  frameMs = 1000;
  Pump([&] { return clock.UtcNowMs() >= 1600000005000; }, [&] { appender.Update(); });
  EXPECT_TRUE(backEnd->HttpRequestsTo("/upload_file").empty());
  // Smaller steps from here on let the send times be observed more closely than whole seconds
  // would allow.
  frameMs = 100;
  ASSERT_TRUE(Pump([&] { return backEnd->HttpRequestsTo("/upload_file").size() == 1; },
                   [&] { appender.Update(); }));
  // Taken once the first upload has reached the back end. The second one must not appear until at
  // least 5000 ms later on the same clock.
  const int64_t refusedAt = clock.UtcNowMs();
  ASSERT_TRUE(Pump([&] { return backEnd->HttpRequestsTo("/upload_file").size() == 2; },
                   [&] { appender.Update(); }));
  EXPECT_GE(clock.UtcNowMs(), refusedAt + 5000);
  // The queue empties only when the accepted upload is confirmed, so this also shows that the
  // refusal did not discard the record.
  ASSERT_TRUE(
      Pump([&] { return appender.GetShipper().QueueSize() == 0; }, [&] { appender.Update(); }));

  const auto upload = backEnd->HttpRequestsTo("/upload_file").back();
  EXPECT_EQ(upload.method, "POST");
  EXPECT_EQ(upload.Header("Custom-User-Agent"), "ua/1");
  EXPECT_EQ(upload.Header("Accept-Language"), "en");
  EXPECT_EQ(upload.Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_NE(upload.body.find("Content-Disposition: form-data; name=\"file\"; filename=\"file\""),
            std::string::npos);
  EXPECT_NE(upload.body.find("Content-Type: text/plain; charset=utf-8"), std::string::npos);
  ASSERT_EQ(backEnd->Uploads().size(), 2u);
  // The retry has to carry the same content as the refused upload, neither losing the record nor
  // adding it twice.
  EXPECT_EQ(backEnd->Uploads()[0], backEnd->Uploads()[1]);
  EXPECT_NE(backEnd->Uploads()[1].find("\"msg\":\"Loading started\""), std::string::npos)
      << backEnd->Uploads()[1];
  // A batch of one record contains no line break at all, not even at its end.
  EXPECT_EQ(backEnd->Uploads()[1].find('\n'), std::string::npos);
  // The refusal must also leave an error in the internal log, since the retry itself would hide
  // it.
  bool retried = false;
  for (const auto& line : internal)
    retried = retried || line.find("KelvraLog ERROR") != std::string::npos;
  EXPECT_TRUE(retried);
}

}  // namespace
