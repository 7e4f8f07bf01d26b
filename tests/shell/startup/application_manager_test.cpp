/*
 * Starts the application manager on a game object and checks the frame rate it sets, the
 * developer's setting that overrides it, and the clamping of JSON numbers too wide for an int.
 */
#include "korvane/shell/startup/application_manager.h"

#include <limits>

#include "korvane/platform/core/files.h"
#include "korvane/scripthost/json/object_mapper.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

class ApplicationManagerTest : public EngineTest {
 protected:
  void StartManager() {
    GameObject::Create("Boot")->AddComponent<ApplicationManager>();
    // Gives the new component a frame to do its work, so a developer file has to be written before
    // this is called.
    Step();
  }
};

TEST_F(ApplicationManagerTest, SetsTheFrameRate) {
  StartManager();
  EXPECT_EQ(Application::vSyncCount, 0);
  EXPECT_EQ(Application::targetFrameRate, 40);
}

TEST_F(ApplicationManagerTest, TheDevelopersFrameRateWins) {
  Files::Write(app.dataFolder / "developer.json", R"({"targetFrameRate": 60})");
  StartManager();
  EXPECT_EQ(Application::targetFrameRate, 60);
}

TEST_F(ApplicationManagerTest, WideJsonNumbersAreClampedAndLogged) {
  StartManager();
  const auto read = [](std::int64_t value) {
    // The target type is given by name and the result comes back as std::any; the cast throws if
    // it holds anything but an int.
    return std::any_cast<int>(ObjectMapper::Import(value, "Int32"));
  };
  EXPECT_EQ(read(5'000'000'000), std::numeric_limits<int>::max());
  EXPECT_EQ(read(-5'000'000'000), std::numeric_limits<int>::min());
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(AllOf(HasSubstr("5000000000"), HasSubstr("2147483647")),
                                                AllOf(HasSubstr("-5000000000"), HasSubstr("-2147483648"))));
}

}  // namespace
}  // namespace korvane::test
