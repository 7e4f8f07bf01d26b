#include <sys/wait.h>

#include <cstdlib>

#include "korvane/platform/core/files.h"
#include "korvane/platform/render/texture.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class SampleTest : public EngineTest {
 protected:
  /// Runs the program in the test's folder, without a display, and gives its exit status.
  int RunSample(const std::string& flags) {
    const std::string command =
        fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY '{}' --data-dir data {} 2>log",
                    tempFolder.string(), KORVANE_SAMPLE, flags);
    const int result = std::system(command.c_str());
    log = Files::ReadText(tempFolder / "log");
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  std::string log;
};

TEST_F(SampleTest, WritesItsLastFrameAndQuits) {
  ASSERT_EQ(RunSample("--headless --seconds 0.2 --screenshot last.png"), 0) << log;
  const auto picture = Texture::Decode(Files::ReadBytes(tempFolder / "last.png"));
  EXPECT_EQ(picture->size(), Vector2(1280, 720));
  EXPECT_NE(picture->GetPixel(640, 200), picture->GetPixel(0, 0));
}

TEST_F(SampleTest, ABadFlagGivesOneLine) {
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
