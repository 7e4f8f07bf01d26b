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

using HostStartTest = EngineTest;

TEST_F(HostStartTest, ThePreviewerStartsTheHostFromContent) {
  RegisterScriptHostComponents();
  UseContent(tempFolder,
             {{"Korvane.HotUpdate.dll", std::string(AsText(Files::ReadBytes(KORVANE_TEST_SCRIPT)))}});
  Spawn(R"({"components": [{"type": "FXPreviewer"}]})");
  Spawn(Bridge("Bridged.NoConstructor"));
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(HasSubstr("initialised"), "bare"));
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
