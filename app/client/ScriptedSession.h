#pragma once
// ScriptedSession: a short session played on a loaded client, as a player
// on the screens would, through the model or (Options::taps) through taps
// on the screens (ScriptedPlayer): serve the
// visitors' orders (accept the task, fill the hand at the appliances, cook,
// serve; a new profile first plays the tutorial and then the first story,
// with the lootbox and the spice storage's table it meets, by taps), then
// open a chest and start the first available event (each passed over when
// the player holds no chest or no event is available; with taps through the
// lootbox and the area's event button, else through the model). A continued
// game's welcome screen is collected first, by taps. The client is
// stepped one frame at a time, the player deciding after each.
//
// Each customer's road through the restaurant is written as it goes
// (RestaurantRoadLog). Each step is written as it completes locally
// ("player: ..."), and at the
// end every step of the session as "<action> (<request>): local <code>,
// server <code>" ("none" when no answer came), then "orders served: <n>".
// Main thread only.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/client/RestaurantRoadLog.h"
#include "app/client/ScriptedPlayer.h"
#include "app/client/TapDriver.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace Client::View::UI::Widgets {
class UI_TipsMessage;
}  // namespace Client::View::UI::Widgets

namespace CoreGame {
class UI_ShopScreen;
class UI_ShopTab;
}  // namespace CoreGame

namespace CoreGame::App {

class ClientApp;

// Whether a tutorial stage's cutscene is loaded. Stages of other kinds
// (a flow grade's tasks, done at the player's leisure) keep a cutscene item
// for as long as they last and do not count.
bool TutorialCutsceneRuns();

// A new profile's first tutorial, as a player plays it: once its mask
// holds the oven, a tap on the oven; then frames until no tutorial
// cutscene runs.
// True at once when no tutorial waits; `tapped` is set when the oven was
// tapped. `afterFrame` runs after every frame.
bool TapThroughFirstTutorial(ClientApp& client,
                             int maxFrames,
                             const std::function<void()>& afterFrame,
                             bool* tapped = nullptr);

// A dialog left for the player to answer (ClientUiManager::WaitingButton:
// the privacy policy, the compensation's open and then close button, an
// alert shown with ShowPlayerAlert), its button tapped once as a player
// does once it can be touched (not while the dialog fades in), and written
// to `out` ("player: <what>: tapped its button"). True when it tapped;
// false, and no frame run, when nothing waits or cannot be touched yet.
bool TapWaitingDialog(ClientApp& client, std::ostream* out);

// One step of a scripted player who answers the dialogs: a waiting
// dialog's tap (TapWaitingDialog, its frames), else one frame. A loop of
// these until the client is loaded is a scripted run's loading.
void StepAnsweringDialogs(ClientApp& client, std::ostream* out);

// Every dialog left for the player to answer, tapped as TapWaitingDialog
// does, with frames between while one cannot be touched yet. True when none
// waits any more within `maxFrames`.
bool TapThroughPlayerDialogs(ClientApp& client, int maxFrames, std::ostream* out);

// A popup a first run raises over the main screen (the first chapter part,
// a new station), skipped by one tap on its skip button as a player does.
// False when none shows.
bool TapToSkipNewItemPopup(TapDriver& driver);

// Takes the chests the main screen offers in the lootbox as a player does,
// after skipping the chapter part and new station popups that cover the
// main screen (a first run completes a chapter part): once a held chest's
// lootbox shows (within a few hundred frames), taps on
// its window about every half second until the main screen is back. The
// taps made, or -1 when the lootbox still shows after `maxFrames`.
// `afterFrame` runs after every frame.
int TapThroughLootBox(ClientApp& client, int maxFrames, const std::function<void()>& afterFrame);

// How the first run's spice step clears the spice storage's table, which
// holds the starting crate's spices: the storage cannot be closed before.
enum class SpiceTableClearing {
  // The whole table is exchanged for gold (the atomize button).
  Atomize,
  // Box 2 is unlocked for gems, the first stack dragged into it, and the
  // rest exchanged for gold.
  StoreThenAtomize,
  // Nothing: the step ends in the storage with the table as it came.
  Leave,
};

// The first run's spice step, as a player plays it: when spices wait on
// the table, waits for the main screen's spice tip, taps its button, and
// in the spice storage clears the table by taps as `how` says, then taps
// close until the main screen is back (with Leave it ends once the storage
// shows its table). Each step is written to `out` as "player: spices: ...".
// The taps made (0 when no spices wait), or -1 when a step did not finish
// within `maxFrames` (written to `out` too). `afterFrame` runs after every
// frame.
int TapThroughSpiceStorage(ClientApp& client,
                           int maxFrames,
                           SpiceTableClearing how,
                           std::ostream* out,
                           const std::function<void()>& afterFrame);

// The first story, as a player plays it, once its cutscene runs: frames
// until the tablet shows, a tap on its quest line (the main screen comes
// back, and first offers a new profile's chests and then its spices, which
// the player takes as TapThroughLootBox and TapThroughSpiceStorage with
// `spices` do), a tap on the story guest's bubble, taps on the conversation
// until the answers show, a tap on the second answer, a tap on the character
// card that opens, then frames until no cutscene runs. With Leave the story
// stops in the spice storage, its table as it came, the story waiting for a
// tap on her bubble. Each step is written to `out` as "player: story: ...".
// The taps made (0 when no story is due: the model holds no story stage
// with its task to do), or -1 when a step did not finish within `maxFrames`
// frames of its own, a due story's included (written to `out` too).
// `afterFrame` runs after every frame.
int TapThroughFirstStory(ClientApp& client,
                         int maxFrames,
                         std::ostream* out,
                         const std::function<void()>& afterFrame,
                         SpiceTableClearing spices = SpiceTableClearing::Atomize);

class ScriptedSession {
 public:
  using Result = ScriptedPlayer::Step;

  struct Options {
    // Customers served to the end before the chest and the event.
    int32_t orders = 1;
    bool openChestAndEvent = true;
    // Which customers are served (see ScriptedPlayer); none: every one.
    ScriptedPlayer::AskingTest isAsking;
    // Only those a customer on the level asks for (the road log saw it
    // ordering); overrides isAsking.
    bool onlyAskingCustomers = false;
    // Last, this lot is bought for real money through the store: each
    // store step printed, then the request's result with the gems before
    // and after (not counted in the session's success); empty: none.
    // With taps, the lot is bought in the bank: the HUD's bank button, then
    // the lot's buy button.
    std::string realMoneyLot;
    // After the orders (and the chest), this decoration lot is bought in the
    // shop and placed, by taps: the HUD's shop button, the decoration tab,
    // the lot's buy button, then the editor HUD's purchase; the object is
    // placed by itself. When the tip says there is no room for it (a saved
    // game that placed it before), the player follows the tip's OK to the
    // furniture that makes room, buys and places that, and then the lot;
    // with no such furniture to buy or pay for, the step is passed over (the
    // tip and the shop closed). Empty, or without taps: none.
    std::string shopDecorationLot;
    // The player serves through taps on the screens (the tap driver).
    bool taps = false;
    // How the first run's spice step clears the storage's table.
    SpiceTableClearing spices = SpiceTableClearing::StoreThenAtomize;
  };

  // The session the client's --session plays, headless and in a window
  // alike: by taps, serving the customers who ask, then the vase bought in
  // the shop and placed, and gems bought for real money in the bank.
  static Options ClientSession();
  // Frames each phase of that session gets at least.
  static constexpr int cClientSessionPhaseFrames = 60 * 60 * 2;

  explicit ScriptedSession(ClientApp& client);
  ScriptedSession(ClientApp& client, Options options);
  ~ScriptedSession();

  // Plays the session within `maxFrames` frames per phase; false when a
  // phase did not finish or a step did not succeed. The client is then
  // stepped until idle, so the saved game holds the answers.
  bool Run(int maxFrames);
  // Steps frames, the player deciding after each, until `done` (tested
  // first and after every frame, before the player decides) or `maxFrames`
  // passed; false then.
  bool PlayUntil(const std::function<bool()>& done, int maxFrames);
  // Options::realMoneyLot. With taps, the player then closes the store's
  // verdict (a refused purchase's box) and leaves the bank for the
  // restaurant.
  void BuyForRealMoney(int maxFrames);
  // Steps to frame `lastFrame` (the client's count), the player serving
  // every customer who asks, with no limit on how many.
  void KeepServing(int64_t lastFrame);
  // Options::shopDecorationLot, by taps; false when a step failed.
  bool BuyAndPlaceFromShop(int maxFrames);
  // A new profile's first tutorial, as a player plays it: once its mask
  // holds the oven, a tap on the oven; then frames until no cutscene runs.
  // True at once when no tutorial waits.
  bool PlayTutorial(int maxFrames);
  // The first story that follows the tutorial, as a player plays it
  // (TapThroughFirstStory with Options::spices, the chests and spices it
  // meets on the way included), its steps written to the client's output.
  // True at once when no story is due.
  bool PlayStory(int maxFrames);
  // The second story once the second level unlocks it, by taps: the
  // stage's button, the wait screen's skip, the guest's bubble and her talk,
  // the visitor she points at served, the rate request answered later. True
  // at once when it is not due.
  bool PlaySecondStory(int maxFrames);
  // A chest the main screen offers in the lootbox (as it does a new
  // profile's once the tutorial ends), as a player takes it: taps on the
  // window until the main screen is back. True at once when none shows.
  bool PlayLootBox(int maxFrames);
  // The spices the starting chests put on the storage's table, as a player
  // clears them (TapThroughSpiceStorage with Options::spices). True at once
  // when none wait.
  bool PlaySpiceStorage(int maxFrames);

  ScriptedPlayer& Player() { return *player_; }
  RestaurantRoadLog& Roads() { return *roads_; }
  // The player's steps, then the chest's and the event's.
  std::vector<Result> Results() const;

 private:
  // Follows a request the session made itself until answered or refused.
  bool Await(Result result, const std::shared_ptr<Requests::IRequest>& request, int maxFrames);
  void PassOver(const std::string& action, const std::string& why);
  // A step of the session's own that could not be played: written and
  // counted as failed.
  void Failed(const std::string& action, const std::string& why);
  enum class Placing { Placed, NoRoom, Failed };
  // The shop's content once it takes taps; null when it did not within
  // `maxFrames`.
  UI_ShopScreen* ShopOpen(int maxFrames);
  // In the shown shop, the buy button of `lotId` in the tab `tabOf` gives,
  // then the editor HUD's purchase, until the object is placed; NoRoom when
  // the no-room tip shows instead (it stays shown). Failures are written and
  // counted under `action`.
  Placing BuyAndPlace(UI_ShopScreen& shop,
                      UI_ShopTab* (*tabOf)(UI_ShopScreen&),
                      const std::string& lotId,
                      const std::string& action,
                      int maxFrames);
  // The shown tip that says there is no room for an object, or null.
  Client::View::UI::Widgets::UI_TipsMessage* NoRoomTip();
  // Taps that tip's OK (or Cancel) button; true once it is gone.
  bool TapTipButton(bool ok, int maxFrames);
  bool LeaveTheShop(int maxFrames);
  // Skips the cards that cover the screen (CoverCardSkipTags), each as it
  // comes: after a skip, the next gets half a second to show.
  void SkipCoverCards();
  // Taps the bottom HUD's button `name`, the covering cards skipped first;
  // true once screen `screen` is current, else false with `why` (when
  // given) naming what went wrong.
  bool TapHudButton(const std::string& name,
                    eScreenType screen,
                    int maxFrames,
                    std::string* why = nullptr);
  void LeaveTheBank(int maxFrames);
  // The chest step: a held chest opened through its operation, or (with
  // taps) taken in the lootbox the main screen offers it in. Passed over
  // when no chest is held; false when it failed.
  bool OpenAChest(int maxFrames);
  bool TapToOpenAChest(int maxFrames);
  // The event step: the first available event started through the model,
  // or (with taps) through the event button on its area's floor and the
  // popup's start button. Passed over when none is available.
  bool StartTheEvent(int maxFrames);
  bool TapToStartTheEvent(int maxFrames);
  // The welcome screen a player back after a while meets first: its Collect
  // tapped, the gold written ("player: welcome: collected ..."). True at once
  // when it does not show; false when it still shows after `maxFrames`.
  bool CollectWelcome(int maxFrames);

  ClientApp& client_;
  Options options_;
  std::unique_ptr<TapDriver> taps_;
  std::unique_ptr<ScriptedPlayer> player_;
  std::unique_ptr<RestaurantRoadLog> roads_;
  std::vector<Result> own_;
};

}  // namespace CoreGame::App
