#include <sys/wait.h>

#include <cstdlib>

#include "korvane/platform/core/files.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using PackToolTest = EngineTest;

TEST_F(PackToolTest, WarnsOfTranslationsThatAreNeverLoaded) {
  const std::string terms = R"({"terms": {"确定": {"en": "OK"}}})";
  for (const char* file :
       {"packaged/StartUpTexts.terms", "remote/Localization.terms", "remote/rules/Rules.terms"}) {
    Files::CreateFolder((tempFolder / "source" / file).parent_path());
    Files::Write(tempFolder / "source" / file, terms);
  }

  const std::string command = fmt::format("'{}' '{}/source' '{}/out' 2>'{}/log'", KORVANE_PACK,
                                          tempFolder.string(), tempFolder.string(), tempFolder.string());
  const int result = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 0);

  // One line, for the one file that the game would pass over, and the content is packed all the same.
  const std::string log = Files::ReadText(tempFolder / "log");
  EXPECT_THAT(log, AllOf(HasSubstr("warning: Rules.terms is never loaded"), Contains('\n').Times(1)));
  EXPECT_TRUE(std::filesystem::exists(tempFolder / "out/remote/catalog.json"));
}

}  // namespace
}  // namespace korvane::test
