/*
 * Runs the built program as a separate process with different flags and judges it by its exit
 * status, its log and the screenshot that it leaves. `RunSample` and `FinishSample` both block
 * until the process ends and then refill `log`, so expectations on `log` come after them. Two
 * parameterised suites repeat one check per scene and per signal.
 */
#include "tests/sample/sample_test.h"

#include "korvane/platform/render/texture.h"

namespace korvane::test {
namespace {

TEST_F(SampleTest, ReachesHomeOnItsOwnBackendAndWritesItsLastFrame) {
  ASSERT_EQ(RunSample("--headless --until-scene Home --seconds 120 --screenshot last.png"), 0) << log;
  EXPECT_THAT(log, AllOf(HasSubstr("Home is up"), Not(HasSubstr("[Error]"))));
  const auto picture = Texture::Decode(Files::ReadBytes(tempFolder / "last.png"));
  EXPECT_EQ(picture->size(), Vector2(1280, 720));
  // Counts the pixels of the middle column, x = 640 of 1280, that differ from the top left corner.
  // A picture of one flat colour gives 0 and fails.
  int drawn = 0;
  for (int y = 0; y < 720; ++y) drawn += picture->GetPixel(640, y) != picture->GetPixel(0, 0);
  EXPECT_GT(drawn, 50);
}

class SampleSceneTest : public SampleTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleSceneTest, ComesUpWithoutAnError) {
  ASSERT_EQ(RunSample(fmt::format("--headless --seconds 120 --scene {0} --until-scene {0}", GetParam())), 0)
      << log;
  EXPECT_THAT(log, Not(AnyOf(HasSubstr("[Error]"), HasSubstr("[Exception]"))));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SampleSceneTest,
                         testing::Values("Controls", "Widgets", "Effects", "Lists", "Online"),
                         [](const auto& test) { return test.param; });

class SampleSignalTest : public SampleTest, public testing::WithParamInterface<int> {};

TEST_P(SampleSignalTest, EndsTheGameAsClosingItsWindowWould) {
  const pid_t sample = StartSample("--headless --seconds 120 --screenshot last.png");
  const std::filesystem::path running = tempFolder / "log";
  // A timeout becomes a flag instead of leaving the test here, so that the process is still
  // signalled and waited for below and does not outlive the test.
  bool isHome = true;
  try {
    WaitFor([&] {
      return std::filesystem::exists(running) &&
             Files::ReadText(running).find("Home is up") != std::string::npos;
    });
  } catch (const TimeoutException&) {
    isHome = false;
  }
  // `StartSample` goes through `exec`, so this is the pid of the program and not that of a shell.
  kill(sample, GetParam());

  // Only the ordinary end writes the screenshot and exits with 0.
  ASSERT_EQ(FinishSample(sample), 0) << log;
  ASSERT_TRUE(isHome) << log;
  EXPECT_THAT(log, AllOf(HasSubstr(GetParam() == SIGINT ? "Quitting on SIGINT." : "Quitting on SIGTERM."),
                         Not(HasSubstr("[Error]")), Not(HasSubstr("[Exception]"))));
  EXPECT_TRUE(std::filesystem::exists(tempFolder / "last.png"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SampleSignalTest, testing::Values(SIGINT, SIGTERM),
                         [](const auto& test) { return test.param == SIGINT ? "SIGINT" : "SIGTERM"; });

TEST_F(SampleTest, FailsWhenTimeRunsOutBeforeTheScene) {
  EXPECT_EQ(RunSample("--headless --seconds 0.1 --until-scene Home"), 1);
  EXPECT_THAT(log, HasSubstr("before the scene Home"));
}

TEST_F(SampleTest, AnUnknownSceneEndsTheRunAndNamesTheScenesThatThereAre) {
  EXPECT_EQ(RunSample("--headless --seconds 120 --scene Nowhere"), 1);
  EXPECT_THAT(log, AllOf(HasSubstr("--scene: there is no scene Nowhere. The content has "),
                         HasSubstr("Controls"), HasSubstr("Online"), Not(HasSubstr("[Exception]"))));
}

TEST_F(SampleTest, ABadFlagGivesOneLine) {
  // In the last case `log` is the regular file that the shell redirects stderr to, so no picture
  // can be written beneath it.
  const std::pair<const char*, const char*> cases[] = {
      {"--fullscreen", "--fullscreen"},
      {"--seconds soon", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--headless --seconds 0 --screenshot log/last.png", "last.png"},
  };
  for (const auto& [flags, culprit] : cases) {
    EXPECT_EQ(RunSample(flags), 1) << flags;
    EXPECT_THAT(log, AllOf(HasSubstr(culprit), Contains('\n').Times(1)));
  }
}

}  // namespace
}  // namespace korvane::test
