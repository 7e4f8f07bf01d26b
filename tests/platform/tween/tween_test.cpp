/*
 * Tweens the x scale of one object, advances time by set amounts and checks the value, the number
 * of completions and how the tween ends. Completions add up within a test, so a later tween is
 * judged against the count that an earlier one left.
 */
#include "korvane/platform/tween/tween.h"

#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class TweenTest : public EngineTest {
 protected:
  float scale() const { return object->transform().localScale().x; }
  Tween ScaleTo(float x, float duration) {
    return Tweens::Scale(object->transform(), {x, 1, 1}, duration).OnComplete([this] { ++completions; });
  }

  const Ref<GameObject> object = GameObject::Create("Target");
  int completions = 0;
};

TEST_F(TweenTest, RunsFromItsStartValueToItsEndAndCompletesOnce) {
  Time::setTimeScale(0);
  const Task<> stopped = ScaleTo(2, 1).From(Vector3(0, 1, 1)).SetUnscaled().WhenStopped();
  EXPECT_EQ(scale(), 0);

  Advance(0.5f);
  // Half of the time but three quarters of the way from 0 to 2, as the default ease starts fast.
  EXPECT_NEAR(scale(), 1.5f, 1e-3);
  Advance(0.5f);
  EXPECT_EQ(scale(), 2);
  Step();
  EXPECT_TRUE(stopped.isDone());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MovesAtAFixedSpeedOrThereAndBack) {
  // The 2 is a speed here: from 1 to 5 at 2 a second takes 2 seconds.
  ScaleTo(5, 2).SetSpeedBased();
  Advance(1);
  EXPECT_NEAR(scale(), 3, 1e-3);
  Advance(1);
  EXPECT_EQ(completions, 1);

  ScaleTo(7, 0.5f).SetEase(Ease::Linear).SetYoyoLoops(Tween::kForever);
  Advance(10.9f);
  // 21 legs of 0.5 seconds take 10.5. The 22nd runs back from 7 and is 0.4 / 0.5 done, so the
  // scale is 7 - 0.8 * 2 = 5.4.
  EXPECT_NEAR(scale(), 5.4f, 1e-3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NeverCompletesWhenKilledOrLeftWithoutItsTarget) {
  // This ease first dips below its start value, so a tween killed at 0.2 seconds leaves the scale
  // under 1.
  ScaleTo(2, 1).SetEase(Ease::InBack);
  Advance(0.2f);
  Tweens::Kill(object->transform());
  Advance(1);
  EXPECT_LT(scale(), 1);

  const Tween orphan = ScaleTo(2, 1);
  object->Destroy();
  Advance(2);
  EXPECT_FALSE(orphan.isPlaying());
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace korvane::test
