#include "korvane/platform/content/catalog.h"
#include "korvane/platform/core/files.h"
#include "korvane/scripthost/components.h"
#include "korvane/scripthost/ilr_manager.h"
#include "tests/support/content/test_content.h"
#include "tests/support/script/script_test.h"

namespace korvane::test {
namespace {

std::string Bridge(const std::string& scriptName) {
  return R"({"name": "Card", "components": [{"type": "ILRComponent", "scriptName": ")" + scriptName +
         R"("}]})";
}

using BridgeTest = ScriptTest;

TEST_F(BridgeTest, CallsTheScriptInOrderAndSwallowsErrorsOfItsOptionalMethods) {
  const Ref<GameObject> card = Spawn(R"({"name": "Card", "children": [{"name": "Face"}], "components": [
      {"type": "ILRComponent", "scriptName": "Bridged.Recorder", "elements": ["Face", null],
       "variables": [{"type": "Int", "name": "cost", "intValue": 3, "vector2Value": [1, 2.5]}]}]})");
  EXPECT_THAT(TakeLines(), ElementsAre("new", "Init Card [Face,] cost=3(1, 2.5)", "OnEnable"));

  ILRApp::app()->CollectGarbage();
  Step(2);
  card->SetActive(false);
  card->SetActive(true);
  card->Destroy();
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("OnStart", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"));
  EXPECT_EQ(ScriptObject::liveCount(), 0);
}

TEST_F(BridgeTest, CallsTheMethodsOfAGenericBaseClass) {
  Spawn(Bridge("Bridged.OfText"));
  Spawn(Bridge("Bridged.OfNumber"));
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("OnEnable of String", "OnEnable of Int32", "OnStart", "OnStart"));
}

TEST_F(BridgeTest, CallsStaticMethodsToo) {
  const Ref<GameObject> card = Spawn(Bridge("Bridged.Statics"));
  Step();
  card->SetActive(false);
  card->SetActive(true);
  EXPECT_THAT(TakeLines(), ElementsAre("static OnEnable 1", "OnDisable of Statics", "static OnEnable 2"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BridgeTest, CreatesAnObjectThatHasNoParameterlessConstructor) {
  Spawn(Bridge("Bridged.NoConstructor"));
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("bare"));
}

TEST_F(BridgeTest, TurnsInertWithOneError) {
  const std::pair<const char*, const char*> cases[] = {
      {"Bridged.Nobody", "[Bridged.Nobody]热更脚本不存在"}, {"Korvane.Transform", "InvalidCastException"},
      {"Bridged.TwoParameters", "no method Init"},          {"Bridged.WrongTypes", "InvalidCastException"},
      {"Bridged.Fails", "NullReferenceException"},
  };
  for (const auto& [scriptName, error] : cases) {
    const Ref<GameObject> card = Spawn(Bridge(scriptName));
    Step();
    card->Destroy();
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error))) << scriptName;
    EXPECT_THAT(TakeLines(), IsEmpty()) << scriptName;
  }
}

TEST_F(BridgeTest, ObjectsOfAnEarlierDomainGoOnWorking) {
  const Ref<GameObject> old = Spawn(Bridge("Bridged.Recorder"));
  const ScriptDomain* first = ILRApp::app();
  StartScriptHost(KORVANE_TEST_SCRIPT);
  EXPECT_NE(ILRApp::app(), first);
  Spawn(Bridge("Bridged.Recorder"));
  TakeLines();

  old->Destroy();
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("OnStart", "OnStart", "OnDisable", "OnDestroy"));
}

class HostStartTest : public EngineTest {
 protected:
  HostStartTest() {
    Log::onMessage.Add([this](const std::string& message, const std::string& trace, LogType type) {
      if (type == LogType::Exception) m_Failures.push_back(message + "\n" + trace);
    });
  }

  /// Spawns a bridge whose script fails in Init at a line that it logs, and tells whether the trace of the
  /// error names that file and line.
  bool NamesTheLineOfAFailedInit() {
    Spawn(Bridge("Bridged.FailsAtALine"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NullReferenceException")));
    const std::string where = "in ./tests/scripthost/Bridged.cs:" + Logged(LogType::Log).back() + " ";
    return !m_Failures.empty() && m_Failures.back().find(where) != std::string::npos;
  }

 private:
  std::vector<std::string> m_Failures;
};

/// The assembly and its symbols, as a game ships them.
ContentFiles ScriptContent(const Bytes& symbols) {
  return {{"Korvane.HotUpdate.dll", std::string(AsText(Files::ReadBytes(KORVANE_TEST_SCRIPT)))},
          {"Korvane.HotUpdate.mdb.bytes", std::string(AsText(symbols))}};
}

TEST_F(HostStartTest, ThePreviewerStartsTheHostFromContentWithTheSymbols) {
  RegisterScriptHostComponents();
  UseContent(tempFolder, ScriptContent(Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb")));
  Spawn(R"({"components": [{"type": "FXPreviewer"}]})");
  Spawn(Bridge("Bridged.NoConstructor"));
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(HasSubstr("initialised"), "bare"));

  EXPECT_TRUE(NamesTheLineOfAFailedInit());
  EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
}

TEST_F(HostStartTest, SymbolsThatFailTheirCheckAreLeftOutAndTheScriptRuns) {
  RegisterScriptHostComponents();
  const Bytes symbols = Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb");
  UseContent(tempFolder, ScriptContent(symbols));
  // Bytes that the runtime would take, and read its tables by.
  Bytes forged = symbols;
  forged.back() ^= 1;
  Files::Write(tempFolder / "packed/packaged" / Catalog::HashOf(symbols), forged);

  ILRManager::Init();
  EXPECT_TRUE(ILRApp::isLoaded());
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("Korvane.HotUpdate.mdb is damaged")));
  EXPECT_FALSE(NamesTheLineOfAFailedInit());
}

TEST_F(HostStartTest, SymbolsAreOptionalAndThoseThatDoNotFitAreLeftOutWithAWarning) {
  RegisterScriptHostComponents();
  const Bytes assembly = Files::ReadBytes(KORVANE_TEST_SCRIPT);
  const Bytes symbols = Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb");
  Bytes otherBuild = symbols;
  otherBuild[16] ^= 1;  // In the id of the assembly that they are for.
  Bytes cut = symbols;
  cut.resize(symbols.size() / 2);

  const std::tuple<const char*, std::optional<Bytes>, const char*> cases[] = {
      {"none", std::nullopt, nullptr},
      {"of another build", otherBuild, "another build"},
      {"of another format", Bytes(999, 'x'), "not symbols"},
      {"cut short", cut, "cut short"},
  };
  for (const auto& [what, given, warning] : cases) {
    const std::size_t earlierWarnings = Logged(LogType::Warning).size();
    ILRManager::InitFrom([&](const std::string& key) -> std::shared_ptr<Asset> {
      if (key == ILRManager::kAssemblyKey) return std::make_shared<TextAsset>(assembly);
      return given ? std::make_shared<TextAsset>(*given) : nullptr;
    });
    EXPECT_TRUE(ILRApp::isLoaded()) << what;
    std::vector<std::string> warnings = Logged(LogType::Warning);
    warnings.erase(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(earlierWarnings));
    if (warning) {
      EXPECT_THAT(warnings, ElementsAre(HasSubstr(warning))) << what;
    } else {
      EXPECT_THAT(warnings, IsEmpty()) << what;
    }
    EXPECT_FALSE(NamesTheLineOfAFailedInit()) << what;
  }
}

TEST_F(HostStartTest, ABadAssemblyGivesOneLineAndEarlyBridgesStayInert) {
  RegisterScriptHostComponents();
  Bytes truncated = Files::ReadBytes(KORVANE_TEST_SCRIPT);
  truncated.resize(300);
  const std::shared_ptr<Asset> assemblies[] = {nullptr, std::make_shared<TextAsset>(Bytes()),
                                               std::make_shared<TextAsset>(Bytes(999, 'x')),
                                               std::make_shared<TextAsset>(truncated)};
  for (const auto& assembly : assemblies) {
    ILRManager::InitFrom([&](const std::string&) { return assembly; });
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("script runtime (Mono) failed")));
    EXPECT_FALSE(ILRApp::isLoaded());
  }

  Spawn(Bridge("Bridged.Recorder"));
  EXPECT_THAT(TakeErrors(), ElementsAre("[Bridged.Recorder]初始化失败"));
  StartScriptHost(KORVANE_TEST_SCRIPT);
  Step();
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(HasSubstr("initialised")));
}

}  // namespace
}  // namespace korvane::test
