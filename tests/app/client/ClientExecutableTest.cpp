// The built client executable, run as a person runs it (headless, offline,
// on the bundled content, in a fresh data folder).
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/app/DevelopmentBuild.h"
#include "engine/assets/Prefs.h"
#include "engine/render/PngCodec.h"
#include "rules/profile/RecordedTime.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CLIENT_EXECUTABLE
#error "the executable's tests need the built client"
#endif

namespace {

using ClientTest::Journal;
using ClientTest::Lines;

struct ClientRun {
  int exitCode = -1;
  std::string out, err;
};

class ClientExecutable : public ::testing::Test {
 protected:
  ClientExecutable() : data(ShellTest::FreshTempDir("client-exe")) {}
  ~ClientExecutable() override {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  // The client with `args` on a data folder made afresh (the same path each
  // time, so nothing of the test's own making differs between runs).
  // `env` goes before the command (e.g. "env -u DISPLAY ").
  ClientRun Start(const std::string& args, const std::string& env = {}) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return Continue(args, env);
  }

  // The client with `args` on the data folder as the last run left it.
  ClientRun Continue(const std::string& args, const std::string& env = {}) {
    const std::filesystem::path err = data.string() + ".stderr";
    const std::string command = env + "'" + GAME_CLIENT_EXECUTABLE + "' --data '" + data.string() +
                                "' " + args + " 2>'" + err.string() + "'";
    ClientRun run;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr)
      return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(err);
    return run;
  }

  static std::string Last(const std::string& text) {
    const Journal lines = Lines(text);
    return lines.empty() ? std::string() : lines.back();
  }

  std::filesystem::path data;
};

// The run steps a fixed clock, so nothing but the seed decides what happens.
// Identities are no game draw: each install gets its own device id.
TEST_F(ClientExecutable, TwoRunsWithOneSeedPrintTheSameLines) {
  const auto deviceId = [this] {
    return Engine::Prefs(data / Engine::Prefs::kFileName).GetString("MSDeviceId");
  };
  const ClientRun first = Start("--session --seed 7");
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  const std::string firstId = deviceId();
  const ClientRun second = Start("--session --seed 7");
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_FALSE(firstId.empty());
  EXPECT_NE(deviceId(), firstId);
  // It played: a customer was served and the session's steps came back.
  EXPECT_NE(first.out.find("random seed 7\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("): seated"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("(CompleteSubTaskRequest): local 200, server 200"), std::string::npos)
      << first.out;
  EXPECT_EQ(Lines(second.out), Lines(first.out));
  EXPECT_EQ(Lines(second.err), Lines(first.err));
}

// A new profile's session plays the story after the tutorial as a player
// does, each step printed, and then serves: the story hands the restaurant
// back.
TEST_F(ClientExecutable, ASessionPlaysTheFirstStoryAfterTheTutorialAndThenServes) {
  const ClientRun run = Start("--session --seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("gave up"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("story: not played"), std::string::npos) << run.out;
  const Journal lines = Lines(run.out);
  // Each line in turn, after the one before.
  size_t at = 0;
  for (const char* expected :
       {"player: tutorial: tapped the oven", "player: story: tapped the tablet's quest",
        "player: story: the chests come first", "player: story: tapped the story guest's bubble",
        "player: story: tapped the conversation", "player: story: tapped the second answer",
        "player: story: tapped the character card", "player: story: the story ended"}) {
    const auto found =
        std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), expected);
    ASSERT_NE(found, lines.end()) << "no \"" << expected << "\" after line " << at << ":\n"
                                  << run.out;
    at = static_cast<size_t>(found - lines.begin());
  }
  // The chests and the spices came on the story's way, before her bubble.
  EXPECT_NE(run.out.find("player: lootbox: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("player: spices: "), std::string::npos) << run.out;
  // Serving goes on afterwards: a dish served, its request confirmed.
  const auto served =
      std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
                   [](const std::string& line) { return line.rfind("player: serve ", 0) == 0; });
  EXPECT_NE(served, lines.end()) << run.out;
  EXPECT_NE(run.out.find("(CompleteSubTaskRequest): local 200, server 200"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\norders served: 1\n"), std::string::npos) << run.out;
  // The event the hall announces is started by taps: its button, the
  // popup's start.
  const auto button =
      std::find(lines.begin(), lines.end(), "player: event: tapped the hall's event button");
  ASSERT_NE(button, lines.end()) << run.out;
  ASSERT_NE(std::next(button), lines.end()) << run.out;
  EXPECT_EQ(*std::next(button), "player: event: tapped start") << run.out;
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "open the event (OpenEventRequest): local 200, server 200"),
            lines.end())
      << run.out;
}

// A second session continues the game the first saved, and plays each of
// its steps as that game allows: the tutorial and the story are over, the
// vase has no room left on the tables, so the player follows the tip to a
// table, places it and then the vase; serving and the bank come too.
TEST_F(ClientExecutable, ASecondSessionOnTheSameSaveFinishesEveryStep) {
  const ClientRun first = Start("--session --seed 7");
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  const ClientRun second = Continue("--session --seed 7");
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  for (const char* played :
       {"player: no room for flower_vase: the tip says \"There is no room left for it. Get more "
        "space in the shop.\" and shows Table for two\n",
        "player: placed table_two (3 now)\n", "player: placed flower_vase (3 now)\n",
        "\nbuy vase_lot in the shop and place it (MakeInGamePurchaseRequest): local 200, server "
        "200\n",
        "(CompleteSubTaskRequest): local 200, server 200\n", "\norders served: 1\n",
        "\nplayer: left the bank\n"})
    EXPECT_NE(second.out.find(played), std::string::npos) << played << "\n" << second.out;
  for (const char* replayed : {"player: tutorial: ", "player: story: ", "cannot be made"})
    EXPECT_EQ(second.out.find(replayed), std::string::npos) << replayed << "\n" << second.out;
}

// Every step of a session plays from the save a long run leaves (the
// README's watched run: a session, then serving on to frame 3600), whose
// level gained raises its cards, one after another, over the screen: the
// player skips each before tapping the shop.
TEST_F(ClientExecutable, ASessionFinishesEveryStepOnTheSaveALongRunLeft) {
  const ClientRun first = Start("--session --frames 3600");
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  // Twice in a row: the first also meets the cards of the level the long run
  // gained.
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again == 0 ? "the first session after it" : "the second");
    const ClientRun next = Continue("--session");
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_EQ(next.out.find(": failed: "), std::string::npos) << next.out;
    for (const char* played :
         {"\nbuy vase_lot in the shop and place it (MakeInGamePurchaseRequest): local 200, "
          "server 200\n",
          "\norders served: 1\n", "\nplayer: left the bank\n"})
      EXPECT_NE(next.out.find(played), std::string::npos) << played << "\n" << next.out;
    if (again == 0) {
      EXPECT_NE(next.out.find("player: level-up: skipped\n"), std::string::npos) << next.out;
    }
  }
}

// The session's last step buys gems for real money in the bank, which the
// offline server of this build refuses by design: the player closes the
// refusal and leaves the bank, and nothing is logged as an error.
TEST_F(ClientExecutable, ASessionLeavesTheBankAfterItsRealMoneyPurchaseAndLogsNoError) {
  const ClientRun run = Start("--session --seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Journal lines = Lines(run.out);
  const auto bought =
      std::find(lines.begin(), lines.end(), "player: buy gems_small for real money");
  ASSERT_NE(bought, lines.end()) << run.out;
  EXPECT_NE(std::find(bought, lines.end(), "player: left the bank"), lines.end()) << run.out;
  if (!CoreGame::cIsDevelopmentBuild) {
    const auto closed = std::find_if(bought, lines.end(), [](const std::string& line) {
      return line.rfind("player: closed the bank's message \"", 0) == 0;
    });
    EXPECT_NE(closed, lines.end()) << run.out;
  }
  for (const std::string& text : {run.out, run.err})
    for (const std::string& line : Lines(text)) {
      EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
      EXPECT_NE(line.rfind("[engine] error", 0), 0u) << line;
    }
}

// Asked for frames, a headless run goes on to them (it would stop once
// loaded), and the watch draws the restaurant on the way.
TEST_F(ClientExecutable, AHeadlessRunGoesOnToTheFramesAskedForAndTheWatchSeesIt) {
  const ClientRun run = Start("--frames 240 --watch 80 --watch-size 90x160");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Journal lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[lines.size() - 2], "client: stopped after 240 frames") << run.out;
  EXPECT_EQ(lines.back(), "watch: 3 frames written") << run.out;
  std::ifstream in(data / "frames" / "frame_000240.png", std::ios::binary);
  std::string error;
  const auto image = Engine::PngCodec::ReadPng(
      std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 90);
  // The restaurant and the scaled UI cover much of the picture (the camera
  // frames the level with the clear black at one side): over a third of it
  // is not the black it is cleared to.
  size_t lit = 0;
  for (size_t i = 0; i < image->rgba.size(); i += 4)
    lit += (image->rgba[i] | image->rgba[i + 1] | image->rgba[i + 2]) != 0 ? 1u : 0u;
  EXPECT_GT(lit, 90u * 160u / 3u);
}

// Watching draws pictures and nothing else: at any picture size, of the
// screen's shape or not, one seed plays the same session as unwatched, and
// each picture has the size asked for.
TEST_F(ClientExecutable, AWatchedSessionPlaysAsAnUnwatchedOneAtAnyPictureSize) {
  const auto played = [](const std::string& out) {
    Journal lines = Lines(out);
    std::erase_if(lines, [](const std::string& line) { return line.rfind("watch: ", 0) == 0; });
    return lines;
  };
  const ClientRun unwatched = Start("--session --seed 7");
  ASSERT_EQ(unwatched.exitCode, 0) << unwatched.out << unwatched.err;
  ASSERT_NE(unwatched.out.find("player: lootbox: "), std::string::npos) << unwatched.out;
  struct Size {
    const char* arg;
    int width, height;
  };
  for (const Size size : {Size{"540x960", 540, 960}, Size{"320x240", 320, 240}}) {
    SCOPED_TRACE(size.arg);
    const ClientRun watched =
        Start(std::string("--session --seed 7 --watch 30 --watch-size ") + size.arg);
    ASSERT_EQ(watched.exitCode, 0) << watched.out << watched.err;
    EXPECT_EQ(played(watched.out), played(unwatched.out));
    EXPECT_EQ(Lines(watched.err), Lines(unwatched.err));
    std::ifstream in(data / "frames" / "frame_000030.png", std::ios::binary);
    std::string error;
    const auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, size.width);
    EXPECT_EQ(image->height, size.height);
  }
}

// Bad usage names the argument and its rule before the usage line, and
// exits 2 before anything starts.
TEST_F(ClientExecutable, BadUsageNamesTheArgumentAndItsRule) {
  const struct {
    const char* args;
    const char* problem;
  } cases[] = {
      {"--bogus", "client: unknown argument --bogus"},
      {"--frames -5",
       "client: --frames -5: the number of frames is a whole number from 1 to "
       "2147483647"},
      {"--frames 12abc", "client: --frames 12abc: the number of frames is a whole number"},
      {"--seed -1",
       "client: --seed -1: the seed is a whole number from 0 to "
       "18446744073709551615"},
      {"--watch 5 --watch-size 0x0",
       "client: --watch-size 0x0: the size is WxH, each side from 1 to 8192 pixels"},
      {"--watch-size 90x160", "client: --watch-size needs --watch K"},
      {"--watch 0", "client: --watch 0: every K-th frame is drawn, K a whole number"},
      {"--online ftp://127.0.0.1", "client: --online ftp://127.0.0.1: the back end's address is"},
      {"--store-script nope",
       "client: --store-script nope: the step \"nope\" is no store outcome: the outcomes are "
       "approve, cancel, fail:<reason>, pending, empty-receipt, init-fail:<reason>, restore and "
       "unavailable, comma-separated"},
      {"--seed", "client: --seed needs a value"},
  };
  for (const auto& c : cases) {
    const ClientRun run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    const Journal lines = Lines(run.err);
    ASSERT_GE(lines.size(), 2u) << c.args << ": " << run.err;
    EXPECT_EQ(lines[0].rfind(c.problem, 0), 0u) << c.args << ": " << run.err;
    EXPECT_EQ(lines[1].rfind("usage: client ", 0), 0u) << c.args << ": " << run.err;
    // The client's own words, nothing of the code's.
    EXPECT_EQ(run.err.find("(Parameter"), std::string::npos) << c.args << ": " << run.err;
  }
}

// A window needs a display: with none, and SDL left to choose its driver,
// the client fails before its first frame and says why; with SDL's dummy
// driver asked for by name, as CI does, the same window runs in memory.
TEST_F(ClientExecutable, AWindowWithNoDisplayFailsAtStartSayingWhy) {
  const ClientRun none =
      Start("--window --frames 60", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(none.exitCode, 1) << none.out << none.err;
  // (SDL may write its own probes' complaints before.)
  const Journal said = Lines(none.err);
  EXPECT_NE(std::find_if(said.begin(), said.end(),
                         [](const std::string& line) {
                           return line.rfind("client: no window: there is no display to show it on",
                                             0) == 0;
                         }),
            said.end())
      << none.err;
  EXPECT_NE(none.err.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << none.err;
  EXPECT_EQ(none.out.find("loaded"), std::string::npos) << none.out;

  const ClientRun dummy =
      Start("--window --frames 60", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ");
  EXPECT_EQ(dummy.exitCode, 0) << dummy.out << dummy.err;
  EXPECT_EQ(Last(dummy.out).rfind("client: stopped after ", 0), 0u) << dummy.out;
}

// A back end that can't be reached is named with the reason, and the run
// fails (a closed loopback port: no traffic leaves the machine).
TEST_F(ClientExecutable, AnUnreachableBackEndIsNamedWithTheReason) {
  const ClientRun run = Start("--online https://127.0.0.1:1 --frames 90");
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_EQ(Last(run.out),
            "client: not loaded after 90 frames: the back end at https://127.0.0.1:1 can't be "
            "reached (connecting to 127.0.0.1:1 failed: Connection refused)")
      << run.out;
}

// A headless run on a continued save goes on from the latest moment the
// save records: on a level-2 save played a while, three restarts with no
// time between make no passive revenue and move no time back, and a session
// after them plays to its end.
TEST_F(ClientExecutable, RestartsOnOneSaveGoOnFromItsTimeAndMakeNoRevenue) {
  const auto revenueTasks = [](const pdata::PDataGameBase& save) {
    int count = 0;
    for (const auto& group : save.passiverevenuetasksprogress().groupsdata())
      for (const auto& entry : group.groupentries())
        count += entry.tasksprogress().runningtasks_size();
    return count;
  };
  const ClientRun played = Start("--session --seed 7 --frames 21600");
  ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
  pdata::PDataGameBase save = ClientTest::ReadOfflineSave(data);
  ASSERT_EQ(save.stats().accountlevel(), 2u);
  ASSERT_TRUE(save.has_passiverevenuetasksprogress()) << "the register takes revenue";
  const int revenue = revenueTasks(save);
  uint32_t latest = PDataRules::LatestRecordedTime(save);
  // The play went on past the fixed instant the first run started at.
  ASSERT_GT(latest, 1'700'000'000u);
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE(restart);
    const ClientRun run = Continue("--frames 20");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    save = ClientTest::ReadOfflineSave(data);
    EXPECT_EQ(revenueTasks(save), revenue);
    const uint32_t now = PDataRules::LatestRecordedTime(save);
    EXPECT_GE(now, latest);
    latest = now;
  }
  const ClientRun session = Continue("--session --seed 7");
  EXPECT_EQ(session.exitCode, 0) << session.out << session.err;
}

// A damaged save is set aside, and the player is told where it went and
// that a new game starts, on the terminal and in the game.
TEST_F(ClientExecutable, ADamagedSaveIsKeptAsideAndThePlayerIsToldSo) {
  ASSERT_EQ(Start("").exitCode, 0);
  const std::filesystem::path save = data / "Offline" / "pdata.json";
  ASSERT_TRUE(std::filesystem::exists(save));
  std::ofstream(save, std::ios::trunc) << "not a saved game";
  const ClientRun run = Continue("");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Journal lines = Lines(run.out);
  const std::string told = "client: the saved game " + save.string() + " is unreadable (";
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(told, 0) == 0;
  });
  ASSERT_NE(found, lines.end()) << run.out;
  const std::string keptAs = " it is kept as ";
  const size_t at = found->find(keptAs);
  ASSERT_NE(at, std::string::npos) << *found;
  std::ifstream kept(found->substr(at + keptAs.size()));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a saved game") << *found;
  EXPECT_NE(std::find(found, lines.end(), "client: a new game starts"), lines.end()) << run.out;
  // In the game too: the system error box says where the old save lies.
  const auto alert = std::find_if(found, lines.end(), [](const std::string& line) {
    return line.rfind("alert: Your save could not be read - ", 0) == 0;
  });
  ASSERT_NE(alert, lines.end()) << run.out;
  EXPECT_NE(alert->find(found->substr(at + keptAs.size())), std::string::npos) << *alert;
}

// A session after a damaged save: the scripted player taps the box's OK,
// says so, and the new game's session plays through.
TEST_F(ClientExecutable, ASessionAfterADamagedSaveAnswersTheBoxAndPlays) {
  ASSERT_EQ(Start("").exitCode, 0);
  std::ofstream(data / "Offline" / "pdata.json", std::ios::trunc) << "not a saved game";
  const ClientRun run = Continue("--session --seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Journal lines = Lines(run.out);
  const auto alert = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("alert: Your save could not be read - ", 0) == 0;
  });
  ASSERT_NE(alert, lines.end()) << run.out;
  const auto answered = std::find(
      alert, lines.end(), "player: alert: Your save could not be read [OK]: tapped its button");
  ASSERT_NE(answered, lines.end()) << run.out;
  EXPECT_NE(std::find(answered, lines.end(), "player: tutorial: tapped the oven"), lines.end())
      << run.out;
}

// A data folder the client may not write to: the player is told once that
// the game cannot be saved, and it plays on.
TEST_F(ClientExecutable, AReadOnlyDataFolderIsToldOnceAndThePlayGoesOn) {
  // Permissions hold back anyone but the super-user; the immutable flag
  // holds back the super-user too, where the file system has it.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const bool super = ::geteuid() == 0;
  const auto setReadOnly = [&](bool on) {
    if (!super)
      return ::chmod(data.c_str(), on ? 0555 : 0755) == 0;
    const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
      return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  };
  if (!setReadOnly(true))
    GTEST_SKIP() << "no way to make a folder read-only here";
  const ClientRun run = Continue("--frames 120");
  ASSERT_TRUE(setReadOnly(false));
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const Journal lines = Lines(run.out);
  const auto told = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("client: the game cannot be saved: ", 0) == 0;
  });
  EXPECT_EQ(told, 1) << run.out;
  EXPECT_EQ(Last(run.out), "client: stopped after 120 frames") << run.out;
  // Refused writes are reported where they happen; none escapes into a
  // callback and cuts short the work after it.
  EXPECT_EQ(run.err.find("exception in callback"), std::string::npos) << run.err;
}

}  // namespace
