/*
 * Drives the pool through loads and give-backs and compares its counts, the parent and active
 * state of instances, and the engine errors. AddToPoolControl puts a path under pooling, a load
 * then takes a stored instance or makes a fresh one, and BaseUtils::Destroy or TryFreeEntity sends
 * it back under the manager object, inactive. The tests rely on loads being served inside the
 * call, except where Queued() is called first; there, frames must run before results appear.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/shell/resources/ResourcesFixture.h"
#include "tests/support/CountingAllocator.h"

namespace ShellResourcesTest {
namespace {

using CoreGameImpl::ResourceManager;
using Engine::SceneObject;

class PoolManagerTest : public ResourcesFixture {
 protected:
  // The callback writes to a local by reference, so it must run before this returns. Use it where
  // the load is served inside the call, not for a request that has to wait for a frame.
  SceneObject* LoadOne(const std::string& path, SceneObject* parent = nullptr) {
    SceneObject* got = nullptr;
    ResourceManager::Load<SceneObject>(
        path, storage, [&](SceneObject* go) { got = go; }, parent);
    return got;
  }
  // Stored instances are parked as inactive direct children of the manager object, so an active
  // child or a deeper object is not counted.
  size_t StoredUnderManager() {
    size_t count = 0;
    for (size_t i = 0; i < ManagerObject().ChildCount(); ++i)
      if (!ManagerObject().Child(i).ActiveSelf())
        ++count;
    return count;
  }
};

TEST_F(PoolManagerTest, PrefillWhileLoadingStoresInactiveInstancesUnderTheManager) {
  Pools().AddToPoolControl("Prefabs/Card", 3, 0);
  const auto* pool = Pools().FindPool("Prefabs/Card");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->PreparedCount(), 3u);
  EXPECT_EQ(pool->PendingPrefillCount(), 0u);
  EXPECT_EQ(StoredUnderManager(), 3u);
  EXPECT_EQ(Manager().LoadedCount(), 1u);  // one template load
  // Pre-fills are stored straight away, never initialised.
  EXPECT_TRUE(journal.empty());

  // After these two calls the pool stands as before, with three prepared and a preferred count of
  // 0. Asking for 5 afterwards adds just the missing two: 3 + 2 = 5.
  Pools().AddToPoolControl("Prefabs/Card", 3, 5);
  Pools().AddToPoolControl("Prefabs/Card", 1, 0);
  EXPECT_EQ(pool->PreparedCount(), 3u);
  EXPECT_EQ(pool->PreferablyCount(), 0);
  Pools().AddToPoolControl("Prefabs/Card", 5, 2);
  EXPECT_EQ(pool->PreparedCount(), 5u);
  EXPECT_EQ(pool->MinCount(), 5);
}

TEST_F(PoolManagerTest, HandOutReinitialisesAndRestartsThenFreshInstancesJoinTheStore) {
  Pools().AddToPoolControl("Prefabs/Card", 1, 0);
  SceneObject& parent = NewObject("parent");
  SceneObject* first = LoadOne("Prefabs/Card", &parent);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), &parent);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(first->Find("Fx")->ActiveSelf());  // as the template is
  // Prefilling left the journal empty, so all four entries come from the hand-out. Create runs
  // over the whole tree before the first Construct, the inactive Fx child included.
  EXPECT_EQ(journal, (std::vector<std::string>{"card.Create", "fx.Create", "card.Construct",
                                               "fx.Construct"}));
  auto* fx = first->Find("Fx")->GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  // Play is the last recorded call and the time is 0, which shows a restart from the beginning
  // rather than a resumed effect.
  EXPECT_EQ(fx->History().back().call, Engine::ParticleCall::Play);
  EXPECT_EQ(fx->PlaybackTime(), 0.0f);

  // The one prepared instance is already out, so the store is empty and a new object is made. It
  // joins the pool too, which gives two in work.
  SceneObject* second = LoadOne("Prefabs/Card", &parent);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  const auto* pool = Pools().FindPool("Prefabs/Card");
  EXPECT_EQ(pool->InWorkCount(), 2u);
  EXPECT_TRUE(Pools().IsUnderPoolControl(*second));
}

TEST_F(PoolManagerTest, GiveBackDespawnsPausesAndStoresOnceAndComesBackLastInFirstOut) {
  Pools().AddToPoolControl("Prefabs/Card", 0, 0);
  SceneObject& parent = NewObject("parent");
  SceneObject* a = LoadOne("Prefabs/Card", &parent);
  SceneObject* b = LoadOne("Prefabs/Card", &parent);
  ASSERT_TRUE(a && b);
  // The card template lists no such component, so finding it shows that pooled instances get the
  // marker at run time.
  auto* marker = a->GetComponent<CoreGameImpl::PoolInstanceBehaviour>();
  ASSERT_NE(marker, nullptr);
  int despawns = 0;
  marker->OnDespawnEvent().AddListener(storage, [&] { ++despawns; });
  // Drops the Create and Construct entries of both hand-outs, so the next comparison sees the
  // give-back alone.
  journal.clear();

  // For a pooled object this is a give-back, not a destruction, which is why a can still be used
  // below.
  CoreGame::BaseUtils::Destroy(a);
  EXPECT_TRUE(a->IsAlive());
  EXPECT_EQ(despawns, 1);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), &ManagerObject());
  EXPECT_EQ(journal, (std::vector<std::string>{"card.Despawn", "fx.Despawn"}));
  auto* fx = a->Find("Fx")->GetComponent<Engine::ParticleSystem>();
  EXPECT_TRUE(fx->IsPaused());
  EXPECT_EQ(fx->PlaybackTime(), 0.0f);

  journal.clear();
  // True says that the object belongs to a pool, not that this call stored it. An object no pool
  // knows gets false, as at the end of this test.
  EXPECT_TRUE(Pools().TryFreeEntity(*a));  // second give-back: nothing happens
  EXPECT_EQ(despawns, 1);
  EXPECT_TRUE(journal.empty());

  CoreGame::BaseUtils::Destroy(b);
  EXPECT_EQ(Pools().FindPool("Prefabs/Card")->PreparedCount(), 2u);
  // The store was filled with a and then b, so b comes out first and a second.
  EXPECT_EQ(LoadOne("Prefabs/Card", &parent), b);
  EXPECT_EQ(LoadOne("Prefabs/Card", &parent), a);

  SceneObject& loose = NewObject("loose");
  EXPECT_FALSE(Pools().TryFreeEntity(loose));
}

TEST_F(PoolManagerTest, QueuedRequestServedFreshCancelsTheNewestPendingPrefill) {
  Queued();
  Pools().AddToPoolControl("Prefabs/Plain", 2, 0);
  const auto* pool = Pools().FindPool("Prefabs/Plain");
  EXPECT_EQ(pool->PendingPrefillCount(), 2u);
  // Loaded and one pre-fill made; the other is still waiting its frame.
  while (pool->TotalCount() == 0)
    Frame();
  EXPECT_EQ(pool->PendingPrefillCount(), 1u);
  SceneObject* got = nullptr;
  auto handle = ResourceManager::Load<SceneObject>("Prefabs/Plain", storage,
                                                   [&](SceneObject* go) { got = go; });
  // A stored instance of a cached template comes inside the call.
  EXPECT_FALSE(handle.has_value());
  ASSERT_NE(got, nullptr);
  // The stored instance went to got, so this request needs a new object. It takes the place of the
  // prefill still waiting, and the total ends at 2 instead of 3.
  SceneObject* fresh = nullptr;
  ResourceManager::Load<SceneObject>("Prefabs/Plain", storage,
                                     [&](SceneObject* go) { fresh = go; });
  // Four frames leave time for a prefill that was not cancelled to show up as a third object.
  Frame(4);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pool->PendingPrefillCount(), 0u);
  EXPECT_EQ(pool->TotalCount(), 2u);  // no extra object
  EXPECT_EQ(pool->InWorkCount(), 2u);
}

TEST_F(PoolManagerTest, DestroyedBehindThePoolsBackIsReportedUnlessMarkedCorrect) {
  Pools().AddToPoolControl("Prefabs/Plain", 0, 0);
  SceneObject& parent = NewObject("parent");
  SceneObject* inUse = LoadOne("Prefabs/Plain", &parent);
  ASSERT_NE(inUse, nullptr);
  // Destroying the parent through the scene manager takes the pooled child with it, without
  // passing through the pool.
  Scenes().DestroyImmediate(parent);
  ASSERT_EQ(rt.Runtime().EngineErrors().size(), 1u);
  EXPECT_NE(rt.Runtime().EngineErrors()[0].find("Poolable object 'Plain' was destroyed incorrect."),
            std::string::npos);
  // Its pool makes new instances instead.
  SceneObject& other = NewObject("other");
  EXPECT_NE(LoadOne("Prefabs/Plain", &other), nullptr);
  // The destroyed instance still counts as in work, so the new one brings the number to 2.
  EXPECT_EQ(Pools().FindPool("Prefabs/Plain")->InWorkCount(), 2u);

  // After this call the destruction of pooled objects is expected, so the error count stays at the
  // one from above.
  Pools().PrepareToDestroyPollableObjects();
  Scenes().DestroyImmediate(other);
  EXPECT_EQ(rt.Runtime().EngineErrors().size(), 1u);
}

// A plain object carrying pooled instances (a character and its HUD, say),
// destroyed pool-aware: the instances at any depth go back to their pool
// first, so nothing is destroyed behind the pool's back.
TEST_F(PoolManagerTest, APlainCarrierDestroyedPoolAwareGivesItsPooledPartsBackFirst) {
  Pools().AddToPoolControl("Prefabs/Plain", 0, 0);
  SceneObject& carrier = NewObject("carrier");
  SceneObject& middle = carrier.CreateChild("middle");
  // One instance hangs directly under the carrier and the other a level deeper, so looking at
  // direct children alone would miss the second.
  SceneObject* direct = LoadOne("Prefabs/Plain", &carrier);
  SceneObject* deep = LoadOne("Prefabs/Plain", &middle);
  ASSERT_TRUE(direct && deep);
  ASSERT_EQ(deep->Parent(), &middle);

  CoreGame::BaseUtils::Destroy(&carrier);
  EXPECT_FALSE(carrier.IsAlive());
  Frame();
  EXPECT_TRUE(rt.Runtime().EngineErrors().empty())
      << ::testing::PrintToString(rt.Runtime().EngineErrors());
  for (SceneObject* part : {direct, deep}) {
    ASSERT_TRUE(part->IsAlive());
    EXPECT_EQ(part->Parent(), &ManagerObject());
    EXPECT_FALSE(part->ActiveSelf());
  }
  EXPECT_EQ(Pools().FindPool("Prefabs/Plain")->InWorkCount(), 0u);
  EXPECT_EQ(Pools().FindPool("Prefabs/Plain")->PreparedCount(), 2u);
}

// The pool's own work (bookkeeping, parenting, activity, particles, the
// marker's event) allocates nothing; re-initialising game behaviours is the
// core lifecycle's cost and is left out here.
TEST_F(PoolManagerTest, TakingAndGivingBackAllocatesNothingInTheSteadyState) {
  // The template has a particle system but no probe, so no journal strings are built inside the
  // measured cycle.
  rt.WriteResource("Prefabs/Fx.json", R"({ "name": "Fx", "children": [
    { "name": "Burst", "components": [ { "type": "ParticleSystem" } ] } ] })");
  Pools().AddToPoolControl("Prefabs/Fx", 1, 0);
  SceneObject& parent = NewObject("parent");
  // Built once outside the cycle, so that creating the delegate is not part of the measurement.
  CoreGame::WeakDelegateArgs1<SceneObject*> request(storage, [](SceneObject*) {});
  // An ASSERT that fails in here leaves the lambda, not the test, so the loops below would carry
  // on with the next cycle.
  auto cycle = [&] {
    auto* entry = Pools().TryGetInstanceFromPool("Prefabs/Fx", request, &parent);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->ChildParticles().size(), 1u);
    // The particle system records its calls. Clearing the record each time keeps its growth from
    // being counted as an allocation of the pool.
    for (const auto& fx : entry->ChildParticles())
      fx.Target()->ClearHistory();
    ASSERT_TRUE(Pools().TryFreeEntity(*entry->EntityInstance()));
  };
  // Three warm-up cycles let containers reach their working size before the counter starts, so the
  // 100 cycles after it measure the steady state.
  for (int i = 0; i < 3; ++i)
    cycle();
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int i = 0; i < 100; ++i)
    cycle();
  EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace ShellResourcesTest
