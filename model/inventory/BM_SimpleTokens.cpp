/*
 * Turns the bit set of a player document into per-token flags and lets callers listen to a
 * condition over several tokens. The constructor builds the tokens from config and files each
 * under its name and its integer id, both maps sharing one object. UpdateData finds the flipped
 * bits and writes them into the tokens by id; a token's change event then moves it into or out of
 * the available map. Listeners hang on the same flags, but their answers pass through a detector
 * property, so callers hear of changed answers and not of each token change.
 */
#include "model/inventory/BM_SimpleTokens.h"

#include <algorithm>

#include "config_game/config_simple_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

using CoreGameImpl::GameConfigsAccessor;
using CoreGameImpl::Requests::Handlers::WAHBitArray;

// What one AddListener_OnCheck call shares between its subscriptions.
struct CheckState {
  // Last answer of the check; going through a property drops rechecks that give the same answer.
  CoreGame::EventedProperty<BM_SimpleTokens, bool> detector;
  BM_SimpleTokens::Names names;
  BM_SimpleTokens::CheckDelegate check;
  CoreGame::Callback<bool> changeCallback;
};

}  // namespace

BM_SimpleTokens::BM_SimpleTokens() : availableSimpleTokens{this, false} {
  using Arg = CoreGame::IEventedProperty<BM_SimpleToken, bool>::EventArg;
  for (const auto& [name, config] : GameConfigsAccessor::Instance()->SimpleTokens()) {
    auto token = std::make_shared<BM_SimpleToken>(name, config);
    token->IsSet().ChangeEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<Arg>(this, [this, held = token](Arg isSet) {
          const std::string& key = held->SimpleToken();
          if (isSet->Value()) {
            if (!availableSimpleTokens.Elements().contains(key))
              availableSimpleTokens.Add(key, held);
          } else {
            availableSimpleTokens.Remove(key);
          }
        }));
    const int32_t index = static_cast<int32_t>(config.inttokentypeid());
    // Two entries with one id would share a bit in UpdateData, so the document could not tell them
    // apart.
    if (tokensByIndex.contains(index)) {
      throw CoreGame::ArgumentException(
          "Please, check file 'kelvra/game_config/item_defs/simple_tokens.json', config file have "
          "issue in 'IntTokenTypeID', there are repetitions in the value: " +
          std::to_string(config.inttokentypeid()));
    }
    // Copied here and moved on the next line; the other order would store an empty pointer under
    // the name.
    simpleTokens.emplace(name, token);
    tokensByIndex.emplace(index, std::move(token));
  }
}

BM_SimpleTokens::~BM_SimpleTokens() {
  KillLifeToken();
}

void BM_SimpleTokens::UpdateData(const pdata::PDataGameBase& document) {
  const auto& words = document.simpletokens().bitarraysimpletokens();
  // The size test comes first because std::equal with three iterators would read past heldWords if
  // the document had more words.
  if (static_cast<size_t>(words.size()) == heldWords.size() &&
      std::equal(words.begin(), words.end(), heldWords.begin()))
    return;
  WAHBitArray next(WAHBitArray::TYPE::WAH, std::vector<uint32_t>(words.begin(), words.end()));
  // XOR leaves the bits that flipped: held {1, 4} against next {1, 6} gives 4 and 6, and next then
  // says 4 is off and 6 is on.
  WAHBitArray differ = heldArray.Xor(next);
  for (uint32_t index : differ.GetBitIndexes()) {
    const int32_t key = static_cast<int32_t>(index);
    CoreGame::StandardContainersExtension::Find(tokensByIndex, key)->UpdateData(next.Get(key));
  }
  // Stored after the loop, so if an index without a token throws, the old state stays and the next
  // pass compares against it again.
  heldArray = std::move(next);
  heldWords.assign(words.begin(), words.end());
}

BM_SimpleToken& BM_SimpleTokens::Token(std::string_view name) const {
  auto it = simpleTokens.find(name);
  if (it == simpleTokens.end())
    throw CoreGame::NullReferenceException("Element with " + std::string(name) + " not found.");
  return *it->second;
}

void BM_SimpleTokens::AddListener_AllAvailable(Names names,
                                               CoreGame::WeakCallbacksStorage& callbacksStorage,
                                               CoreGame::Callback<bool> changeCallback,
                                               bool isInstantChangeEvent) {
  AddListener_OnCheck(
      std::move(names), callbacksStorage, std::move(changeCallback),
      [this](const Names& list) { return IsAllAvailable(list); }, isInstantChangeEvent);
}

void BM_SimpleTokens::AddListener_AnyAvailable(Names names,
                                               CoreGame::WeakCallbacksStorage& callbacksStorage,
                                               CoreGame::Callback<bool> changeCallback,
                                               bool isInstantChangeEvent) {
  AddListener_OnCheck(
      std::move(names), callbacksStorage, std::move(changeCallback),
      [this](const Names& list) { return IsAnyAvailable(list); }, isInstantChangeEvent);
}

void BM_SimpleTokens::AddListener_OnCheck(Names names,
                                          CoreGame::WeakCallbacksStorage& callbacksStorage,
                                          CoreGame::Callback<bool> changeCallback,
                                          CheckDelegate checkDelegate,
                                          bool isInstantChangeEvent) {
  if (names.empty()) {
    if (changeCallback)
      changeCallback(true);
    return;
  }
  // Held by the subscriptions' records in the caller's storage, so it lives
  // exactly as long as they do.
  auto state = std::make_shared<CheckState>();
  state->names = std::move(names);
  state->check = std::move(checkDelegate);
  state->changeCallback = std::move(changeCallback);

  using Arg = CoreGame::IEventedProperty<BM_SimpleToken, bool>::EventArg;
  const auto& configTokens = GameConfigsAccessor::Instance()->SimpleTokens();
  for (const std::string& name : state->names) {
    const config_game::SimpleTokenType& config = configTokens.Find(name);
    BM_SimpleToken& token = *CoreGame::StandardContainersExtension::Find(
        tokensByIndex, static_cast<int32_t>(config.inttokentypeid()));
    // The handler rechecks the whole list, whichever token changed. With two unset tokens under
    // the all-check, setting the first keeps the answer false and calls nobody; setting the second
    // turns the detector true and gives one call.
    CoreGame::Callback<Arg> handler(
        this, [state](Arg) { state->detector.SetValue(state->check(state->names)); });
    if (isInstantChangeEvent)
      token.IsSet().InstantChangeEvent().AddListener(callbacksStorage, std::move(handler), false);
    else
      token.IsSet().ChangeEvent().AddListener(callbacksStorage, std::move(handler), false);
  }
  // Runs before the caller's callback is attached, so the first report carries the real answer and
  // not the initial value of the detector.
  state->detector.SetValue(state->check(state->names));

  using DetectorArg = CoreGame::IEventedProperty<BM_SimpleTokens, bool>::EventArg;
  // Instant, so the detector adds no delay of its own to the timing chosen for the tokens.
  state->detector.InstantChangeEvent().AddListener(
      callbacksStorage, CoreGame::Callback<DetectorArg>(this, [state](DetectorArg detector) {
        if (state->changeCallback)
          state->changeCallback(detector->Value());
      }));
}

}  // namespace GameModels
