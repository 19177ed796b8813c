/*
 * Runs fake containers through the static UpdatablesStorage and compares the order of the calls
 * they wrote down. A container registers in its constructor and withdraws in Dispose, and the
 * storage acts on both at the next PreProcess, so many tests run a full pass before the step they
 * are about. Pass() calls PreProcess, Process and PostProcess in that order, while other tests
 * call the stages one by one to look between them. The storage is static and outlives a test, so
 * the fixture empties it before and after. Containers hold a reference to the fixture's call list,
 * which outlives them because they are locals of the test body.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cycle/IGameCycleChangedObject.h"
#include "core/properties/IPropertyImpl.h"
#include "core/properties/UpdatablesStorage.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {
namespace {

using Calls = std::vector<std::string>;

// The id is whatever the test passes in, not one handed out by a cycle, so two owners can be given
// the same id on purpose.
class FakeOwner : public Engine::WeakReferenceable, public IGameCycleChangedObject {
 public:
  explicit FakeOwner(uint32_t id) : id_(id) {}
  uint32_t GetGameCycleUniqueId() const override { return id_; }
  void SetGameCycleUniqueId(uint32_t id) override { id_ = id; }
  void EmitChangeEvent() override {}

 private:
  uint32_t id_;
};

// A container that records every stage call it gets.
class FakeContainer : public Engine::WeakReferenceable, public IPropertyImpl {
 public:
  // With `changedOwner` false the container keeps its owner pointer but GameCicleParent still
  // answers null, which stands for an owner that is no changed object.
  FakeContainer(std::string name, Calls& calls, FakeOwner* owner, bool changedOwner = true)
      : name_(std::move(name)), calls_(calls), owner_(owner), changedOwner_(changedOwner) {
    // The life state is shared, so it can still be read after the owner is gone; owner_ by itself
    // would then dangle. Without an owner it stays empty.
    if (owner)
      ownerLife_ = owner->GetLifeToken().State();
    // Registration comes last, when the members that GameCicleParent reads are set.
    UpdatablesStorage::AddUpdatableProperty(*this);
  }
  // A container that was already disposed passes through here without a second withdrawal or a
  // second record.
  ~FakeContainer() override { Dispose(); }

  void Dispose() override {
    // Both the storage and the destructor may call Dispose; the flag keeps that to one "Dispose"
    // record and one withdrawal.
    if (disposed_)
      return;
    disposed_ = true;
    UpdatablesStorage::RemoveUpdatableProperty(*this);
    calls_.push_back(name_ + ".Dispose");
  }
  // Clearing the flag matters as much as registering: otherwise a later Dispose would return early
  // and the storage would keep a pointer to a dead container.
  void Reregister() {
    disposed_ = false;
    UpdatablesStorage::AddUpdatableProperty(*this);
  }
  IGameCycleChangedObject* GameCicleParent() const override {
    // The order of the tests counts: ownerLife_ is empty when there is no owner, so it may be read
    // only after owner_ was found non-null.
    if (!owner_ || !changedOwner_ || !ownerLife_->alive)
      return nullptr;
    return owner_;
  }
  void PreProcess() override { Record("Pre"); }
  void Process() override { Record("Proc"); }
  void PostProcess() override { Record("Post"); }

  std::function<void()> onProcess;

 private:
  void Record(const char* stage) {
    calls_.push_back(name_ + "." + stage);
    // The hook runs after the record is made, so "a.Proc" stands in the list before anything the
    // hook causes, even when it throws.
    if (onProcess && std::string(stage) == "Proc")
      onProcess();
  }

  std::string name_;
  Calls& calls_;
  FakeOwner* owner_;
  std::shared_ptr<const Engine::LifeState> ownerLife_;
  bool changedOwner_;
  bool disposed_ = false;
};

class UpdatablesStorageTest : public testing::Test {
 protected:
  // TearDown runs after the test's local containers are destroyed, so it also drops the
  // withdrawals their destructors have just queued.
  void SetUp() override { UpdatablesStorage::Dispose(); }
  void TearDown() override { UpdatablesStorage::Dispose(); }
  void Pass() {
    UpdatablesStorage::PreProcess();
    UpdatablesStorage::Process();
    UpdatablesStorage::PostProcess();
  }
  Calls calls;
};

TEST_F(UpdatablesStorageTest, ContainerIsFiledAtNextPreProcessWhichAlreadyCallsIt) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  EXPECT_FALSE(UpdatablesStorage::IsFiled(a));
  // Process and PostProcess do not take in waiting containers; that is left to PreProcess, so
  // nothing is called here.
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  EXPECT_TRUE(calls.empty());
  Pass();
  EXPECT_EQ(calls, (Calls{"a.Pre", "a.Proc", "a.Post"}));
  EXPECT_TRUE(UpdatablesStorage::IsFiled(a));
}

TEST_F(UpdatablesStorageTest, BuiltAndDisposedBeforePassIsNeverFiled) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  a.Dispose();
  // Dispose has written "a.Dispose" itself; clearing the list leaves just what the pass adds.
  calls.clear();
  Pass();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(UpdatablesStorage::FiledCount(), 0u);
}

TEST_F(UpdatablesStorageTest, DisposedThenRegisteredAgainStaysFiled) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  Pass();
  a.Dispose();
  // The withdrawal and the new registration fall between the same two passes, so the later one
  // wins and the container keeps being called.
  a.Reregister();
  calls.clear();
  Pass();
  EXPECT_EQ(calls, (Calls{"a.Pre", "a.Proc", "a.Post"}));
}

TEST_F(UpdatablesStorageTest, WithdrawnContainerLeavesItsEntry) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  FakeContainer b("b", calls, &owner);
  Pass();
  b.Dispose();
  calls.clear();
  Pass();
  EXPECT_EQ(calls, (Calls{"a.Pre", "a.Proc", "a.Post"}));
  a.Dispose();
  // PreProcess alone is enough here: it carries out the withdrawal and drops the entry that has
  // become empty.
  UpdatablesStorage::PreProcess();
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 0u);  // empty entry deleted
}

TEST_F(UpdatablesStorageTest, DisposingOwnerDisposesItsContainersInFilingOrder) {
  FakeOwner owner(1);
  // The declarators are constructed from left to right, so the filing order is a, b, c.
  FakeContainer a("a", calls, &owner), b("b", calls, &owner), c("c", calls, &owner);
  Pass();
  calls.clear();
  // The containers are disposed inside this call, and each of them queues its own withdrawal,
  // which the next PreProcess carries out.
  UpdatablesStorage::DisposeObjectProperties(owner);
  EXPECT_EQ(calls, (Calls{"a.Dispose", "b.Dispose", "c.Dispose"}));
  calls.clear();
  UpdatablesStorage::PreProcess();
  UpdatablesStorage::Process();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 0u);  // withdrawals emptied it already
  UpdatablesStorage::PostProcess();
  EXPECT_EQ(UpdatablesStorage::FiledCount(), 0u);
}

TEST_F(UpdatablesStorageTest, DisposedOwnerEntryForgottenAtNextPostProcess) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  Pass();
  // Dispose the entry without the container withdrawing itself first.
  calls.clear();
  UpdatablesStorage::DisposeObjectProperties(owner);
  // The container is now back in an entry whose owner counts as disposed. The withdrawal no longer
  // empties that entry, so it is left to PostProcess to remove it.
  a.Reregister();  // cancels the queued withdrawal
  UpdatablesStorage::PreProcess();
  UpdatablesStorage::Process();
  EXPECT_EQ(calls, (Calls{"a.Dispose"}));  // skipped by the stages
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 1u);
  UpdatablesStorage::PostProcess();
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 0u);
}

TEST_F(UpdatablesStorageTest, ContainersWithoutChangedOwnerAreNeverFiled) {
  FakeOwner owner(1);
  FakeContainer none("none", calls, nullptr);
  FakeContainer plain("plain", calls, &owner, /*changedOwner=*/false);
  auto gone = std::make_unique<FakeOwner>(2);
  // `orphan` is built while its owner lives and loses it before the first pass. The owner is
  // therefore asked for when the container is filed, and the life state makes it null by then.
  FakeContainer orphan("orphan", calls, gone.get());
  gone.reset();
  Pass();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(UpdatablesStorage::FiledCount(), 0u);
}

TEST_F(UpdatablesStorageTest, OwnerDisposedBeforeFirstPassStillTakesPartOnce) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  // The container is still waiting at this point. The next PreProcess files it, it goes through
  // all three stages once, and the PostProcess of the same pass forgets it.
  UpdatablesStorage::DisposeObjectProperties(owner);
  EXPECT_TRUE(calls.empty());  // not filed yet: not disposed by the storage
  Pass();
  EXPECT_EQ(calls, (Calls{"a.Pre", "a.Proc", "a.Post"}));
  EXPECT_FALSE(UpdatablesStorage::IsFiled(a));  // forgotten by that PostProcess
  calls.clear();
  Pass();
  EXPECT_TRUE(calls.empty());
}

TEST_F(UpdatablesStorageTest, DisposeForgetsEverythingWithoutDisposing) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner);
  Pass();
  // `a` is filed and `b` still waits for its first PreProcess, so the Dispose below has to clear
  // both kinds. `c` then shows that the storage works as usual afterwards.
  FakeContainer b("b", calls, &owner);
  calls.clear();
  UpdatablesStorage::Dispose();
  EXPECT_TRUE(calls.empty());
  Pass();
  EXPECT_TRUE(calls.empty());
  FakeContainer c("c", calls, &owner);
  Pass();
  EXPECT_EQ(calls, (Calls{"c.Pre", "c.Proc", "c.Post"}));
}

TEST_F(UpdatablesStorageTest, EachStageVisitsOneOwnerCompletelyBeforeTheNext) {
  FakeOwner first(1), second(2);
  // Registration alternates between the owners, yet the calls come out grouped by owner: a1, a2,
  // then b1, b2.
  FakeContainer a1("a1", calls, &first);
  FakeContainer b1("b1", calls, &second);
  FakeContainer a2("a2", calls, &first);
  FakeContainer b2("b2", calls, &second);
  UpdatablesStorage::PreProcess();
  EXPECT_EQ(calls, (Calls{"a1.Pre", "a2.Pre", "b1.Pre", "b2.Pre"}));
}

TEST_F(UpdatablesStorageTest, OwnerDisposedDuringStageIsSkippedForTheRest) {
  FakeOwner first(1), second(2);
  FakeContainer a("a", calls, &first);
  FakeContainer b1("b1", calls, &second);
  FakeContainer b2("b2", calls, &second);
  // The hook fires in the middle of the Process stage, while the second owner's entry is still to
  // come. Its containers are disposed on the spot and get no "Proc".
  a.onProcess = [&] { UpdatablesStorage::DisposeObjectProperties(second); };
  UpdatablesStorage::PreProcess();
  calls.clear();
  UpdatablesStorage::Process();
  EXPECT_EQ(calls, (Calls{"a.Proc", "b1.Dispose", "b2.Dispose"}));
}

TEST_F(UpdatablesStorageTest, ErrorLeavesTheStageAndReachesTheCaller) {
  FakeOwner owner(1);
  FakeContainer a("a", calls, &owner), b("b", calls, &owner);
  a.onProcess = [] { throw std::runtime_error("boom"); };
  UpdatablesStorage::PreProcess();
  calls.clear();
  // The exception passes straight through the stage, so `b`, next in the same entry, does not get
  // its turn.
  EXPECT_THROW(UpdatablesStorage::Process(), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"a.Proc"}));
}

TEST_F(UpdatablesStorageTest, DestroyedContainerIsNeverCalled) {
  FakeOwner owner(1);
  auto a = std::make_unique<FakeContainer>("a", calls, &owner);
  FakeContainer b("b", calls, &owner);
  Pass();
  // The storage holds a pointer to freed memory until the next PreProcess, which must drop it
  // without calling through it.
  a.reset();  // withdraws from its destructor
  calls.clear();
  Pass();
  EXPECT_EQ(calls, (Calls{"b.Pre", "b.Proc", "b.Post"}));
  EXPECT_EQ(UpdatablesStorage::FiledCount(), 1u);
}

// A client shutting down destroys its model with no pass after it; the next
// run's cycle hands out ids from 1 again, and its objects may land where the
// old ones were.
TEST_F(UpdatablesStorageTest, ANewOwnerWithAFreedOnesIdAndAddressIsUpdated) {
  // An optional builds its value in its own storage, so the second emplace puts the new owner and
  // container at exactly the old addresses, without relying on the allocator.
  std::optional<FakeOwner> owner;
  std::optional<FakeContainer> container;
  owner.emplace(1);
  container.emplace("old", calls, &*owner);
  Pass();
  // No pass follows, so the disposed entry and the queued withdrawal are both still pending when
  // the new pair registers under the same id and addresses.
  UpdatablesStorage::DisposeObjectProperties(*owner);
  container.reset();
  owner.reset();

  owner.emplace(1);
  container.emplace("new", calls, &*owner);
  calls.clear();
  Pass();
  // The second pass is the telling one: a container filed under the old, disposed entry could be
  // called once and then be forgotten by the first PostProcess.
  Pass();
  EXPECT_EQ(calls, (Calls{"new.Pre", "new.Proc", "new.Post", "new.Pre", "new.Proc", "new.Post"}));
  EXPECT_TRUE(UpdatablesStorage::IsFiled(*container));
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 1u);  // the old entry is forgotten
}

}  // namespace
}  // namespace CoreGame
