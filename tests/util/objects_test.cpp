/*
 * Exercises the object pool, child removal, delayed actions, random helpers, singletons, cloning
 * and folder traversal against a running engine. Destruction, pool filling and delays take effect
 * as frames pass, so the tests call Step or Advance between an action and its check, and sometimes
 * check beforehand to show that nothing has happened yet.
 */
#include <set>

#include "korvane/platform/core/files.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/file_utils.h"
#include "korvane/util/game_object_extensions.h"
#include "korvane/util/prefab_pool.h"
#include "korvane/util/singleton.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using ObjectsTest = EngineTest;

class Card : public MonoSingleton<Card> {};

struct Deck : Singleton<Deck> {
  static void Describe(Type<Deck>& type) { type.Field("title", &Deck::title).Field("odds", &Deck::odds); }
  // Reads instance() while it is being initialised, so the object must already be registered by
  // then. A second run would append the text twice and show up in the JSON.
  void OnInit() override { instance().title += "\"new\""; }

  std::string title;
  std::vector<float> odds;
};

TEST_F(ObjectsTest, APoolReusesTheOldestAndPassesOverTheDestroyed) {
  const auto table = GameObject::Create("Table");
  // Three cards are prepared, two per frame: two after the first Step, and the third later.
  PrefabPool<Card> pool(GameObjectExtensions::CheckComponent<Card>(*GameObject::Create("Card")), nullptr, 3,
                        2);
  const Transform& container = SceneManager::Find("CardPool")->transform();
  Step();
  EXPECT_EQ(container.childCount(), 2);
  Step(3);
  EXPECT_EQ(container.childCount(), 3);

  // Taken before its elder sibling is destroyed, because the index shifts afterwards.
  const Ref<Transform> second = container.GetChild(1);
  second->setLocalScale(Vector3(3));
  container.GetChild(0)->gameObject().Destroy();
  Step();
  const Ref<Card> card = pool.Spawn(table->transform());
  // The first card is gone, so the next oldest is handed out, with its scale set back from 3 to 1.
  EXPECT_EQ(second.get(), &card->transform());
  EXPECT_TRUE(card->isActiveAndEnabled() && second->localScale() == Vector3(1));

  pool.Despawn(card);
  // Returning a card twice must not store it twice, and a card that the pool did not make is not
  // accepted. The two idle ones are this card and the third.
  pool.Despawn(card);
  pool.Despawn(GameObject::Create("Stranger")->AddComponent<Card>());
  EXPECT_EQ(pool.count(), 2);
  EXPECT_EQ(Card::instance()->name(), "Stranger");

  // Two spawns use up the idle cards and the third makes a new one. After one is destroyed,
  // DespawnAll brings back the remaining two.
  for (int i = 0; i < 3; ++i) pool.Spawn(table->transform());
  table->transform().GetChild(0)->gameObject().Destroy();
  Step();
  pool.DespawnAll();
  EXPECT_EQ(pool.count(), 2);
  EXPECT_EQ(table->transform().childCount(), 0);
}

TEST_F(ObjectsTest, RemovedChildrenLeaveAtOnceAndDieAtTheEndOfTheFrame) {
  const auto parent = Spawn(R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
  const Ref<Transform> child = parent->transform().GetChild(1);
  TransformExtensions::RemoveChildren(parent->transform());
  // The children are detached at once but stay alive until the frame ends, so a reference remains
  // usable until the Step.
  EXPECT_TRUE(child && parent->transform().childCount() == 0);
  Step();
  EXPECT_FALSE(child);
}

TEST_F(ObjectsTest, DelayedActionsFollowTheirClock) {
  std::string ran;
  Time::setTimeScale(0);
  CommonUtils::DelaySecondDoAction(0.1f, [&] { ran += "scaled "; });
  CommonUtils::DelaySecondDoAction(0.1f, [&] { ran += "unscaled "; }, true);
  // Disposing of the returned handle cancels the action. The null action on the next line must be
  // harmless.
  CommonUtils::DelaySecondDoAction(0.1f, [&] { ran += "cancelled "; }, true).Dispose();
  CommonUtils::DelaySecondDoAction(0.1f, nullptr, true);
  CommonUtils::DelayFrameDoAction(3, [&] { ran += "frames "; });
  Step(2);
  EXPECT_EQ(ran, "");
  // With the time scale at 0, five frames in all have passed, enough for the three-frame action.
  // The unscaled delay has been counting meanwhile, so it finishes ahead of the scaled one, which
  // only starts to count at scale 1.
  Step(3);
  Time::setTimeScale(1);
  Advance(1);
  EXPECT_EQ(ran, "frames unscaled scaled ");
}

TEST_F(ObjectsTest, ChanceIsFair) {
  constexpr int kDraws = 200'000;
  std::map<float, int> hits;
  std::set<std::vector<int>> orders;
  std::set<LogType> members;
  for (int i = 0; i < kDraws; ++i) {
    for (const float prob : {0.f, 30.f, 100.f}) hits[prob] += CommonUtils::HitProbability(prob);
  }
  for (int i = 0; i < 200; ++i) {
    std::vector order{1, 2, 3};
    CollectionExtensions::RandomSort(order);
    orders.insert(order);
    members.insert(CommonUtils::RandomEnum<LogType>());
  }
  EXPECT_EQ(hits[0], 0);
  // The standard deviation for 200,000 draws at 30 percent is about 0.1 points, so a tolerance of
  // 0.5 almost never fails by chance.
  EXPECT_NEAR(100.0 * hits[30] / kDraws, 30, 0.5);
  EXPECT_EQ(hits[100], kDraws);
  // Three elements have 3! = 6 orders, and 200 shuffles are ample to meet them all.
  EXPECT_THAT(orders, SizeIs(6));
  EXPECT_THAT(members, SizeIs(5));
  EXPECT_EQ(CollectionExtensions::RandomElement(std::vector<int>()), 0);
}

TEST_F(ObjectsTest, ASingletonIsInitialisedOnceAndARecordClonesThroughJson) {
  Deck::instance().odds = {0.1f, 2};
  // The clone has the suffix once, so it was not initialised anew, and 0.1f is written in its
  // short form.
  EXPECT_EQ(JsonUtility::ToJson(CommonUtils::DeepClone(Deck::instance())),
            R"({"title":"\"new\"","odds":[0.1,2]})");
}

TEST_F(ObjectsTest, TraversalVisitsFilesBeforeSubFolders) {
  const auto root = tempFolder / "tree";
  FileUtils::CheckDirectory(root / "a");
  for (const char* file : {"a/inner.txt", "b.txt", "plain"}) Files::Write(root / file, "");
  std::string seen;
  const auto note = [&](const std::filesystem::path& file) { seen += file.filename().string() + " "; };

  FileUtils::TraversalDirectory(root, note);
  FileUtils::TraversalDirectory(root, "*.txt", note, false);
  FileUtils::TraversalDirectory(root / "missing", note);
  // The first call gives "b.txt plain inner.txt", the second stays in the top folder and adds
  // "b.txt", and the missing folder adds nothing.
  EXPECT_EQ(seen, "b.txt plain inner.txt b.txt ");
}

}  // namespace
}  // namespace korvane::test
