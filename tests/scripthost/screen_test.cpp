/*
 * Exercises the border between C++ and scripts: wrappers and their lifetime, event handlers,
 * errors and traces, overrides, tasks and JSON. Each test gets its own script object of class
 * Screen and calls its methods by name, passing C++ objects or actions along. The script answers
 * with a result, with log lines or with an exception. Several tests force a garbage collection
 * between two calls, so that nothing passes merely because the collector had not run yet.
 */
#include "korvane/platform/core/transform.h"
#include "korvane/scripthost/domain/ilr_app.h"
#include "korvane/scripthost/json/object_mapper.h"
#include "korvane/ui/scenes/events/scene_events.h"
#include "tests/support/script/script_test.h"

namespace korvane::test {
namespace {

class ScreenTest : public ScriptTest {
 protected:
  const ScriptObject screen = NewScriptObject("Screen");
};

TEST_F(ScreenTest, ReachesTheEngineAndTheUtilities) {
  // No result is compared in this test, so a check that fails inside the script shows up only as
  // an exception leaving CallScript.
  CallScript(screen, "UseEngine");
  const Ref<GameObject> card = Spawn(
      R"({"name": "Card", "components": [{"type": "ILRComponent", "scriptName": "Bridged.Recorder"}]})");
  CallScript(screen, "UsePool", card->GetComponent<ILRComponentBridge>());
}

TEST_F(ScreenTest, AnObjectHasOneWrapperThatOutlastsCollectionsAndItsDestruction) {
  const Ref<GameObject> card = GameObject::Create("Card");
  CallScript(screen, "Keep", card->transform());
  ILRApp::app()->CollectGarbage();
  // The transform crosses to the script a second time, after a collection, and must still be
  // recognised as the object kept earlier.
  EXPECT_TRUE(CallScript<bool>(screen, "IsKept", card->transform()));

  card->Destroy();
  Step();
  CallScript(screen, "UseDestroyed");

  // Nothing destroys these cards, so the low wrapper count below has to come from the collector
  // and not from the end of the objects.
  for (int i = 0; i < 1000; ++i) CallScript(screen, "Keep", GameObject::Create("Card")->transform());
  ILRApp::app()->CollectGarbage();
  // The collector reads the stack conservatively, so a stale slot may keep a few.
  EXPECT_LT(ILRApp::app()->wrapperCount(), 10);
}

TEST_F(ScreenTest, AHandlerIsRemovedByAnEqualFunction) {
  CallScript(screen, "Listen");
  // No C++ handle to this second Screen remains after the statement, yet its handler survives the
  // collection. "Home" is therefore logged twice. StopListening then removes the first object's
  // handler only, which leaves one line for "Match".
  CallScript(NewScriptObject("Screen"), "Listen");
  ILRApp::app()->CollectGarbage();
  SceneEvents::onLoaded().Invoke("Home");
  CallScript(screen, "StopListening");
  SceneEvents::onLoaded().Invoke("Match");
  EXPECT_THAT(TakeLines(), ElementsAre("loaded Home", "loaded Home", "loaded Match"));
}

TEST_F(ScreenTest, ErrorsCrossBothWaysAndComeBackAsThemselves) {
  try {
    CallScript(screen, "Throw");
    FAIL();
  } catch (const ScriptException& error) {
    // Summary takes no argument and describes the exception being handled, so it has to be called
    // inside the handler.
    EXPECT_EQ(Errors::Summary(),
              "System.Collections.Generic.KeyNotFoundException: outer ---> System.Exception: inner");
    EXPECT_THAT(error.trace(), HasSubstr("Screen.Throw"));
  }
  // A C++ exception that passes through script code arrives with its own type, not as a
  // ScriptException. The next call goes the other way: the script's error crosses a C++ action and
  // is caught by the script itself, so nothing reaches this test.
  EXPECT_THROW(CallScript(screen, "Run", Action<>([] { throw TimeoutException("slow"); })), TimeoutException);
  CallScript(screen, "CatchOwnError", Action<>([this] { CallScript(screen, "Throw"); }));
}

// Turns a failure into its full text so that two failures can be compared as strings. Work that
// does not throw gives "nothing".
std::string FailureOf(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    return Errors::FullText();
  }
  return "nothing";
}

TEST_F(ScreenTest, AMethodWithoutParametersFailsAlikeWhetherInvokedOrCalled) {
  const auto run = [&](const char* name, bool isInvoked) {
    const ScriptMethod& method = *screen.type().GetMethod(name, 0);
    isInvoked ? method.Invoke(screen) : method.Call(screen);
  };
  // Through a host function, the script throws the error anew, and its trace goes on below the inner call's.
  const auto runNested = [&](const char* name, bool isInvoked) {
    CallScript(screen, "Run", Action<>([&] { run(name, isInvoked); }));
  };
  for (const char* name : {"Throw", "ThrowFromHost"}) {
    EXPECT_EQ(FailureOf([&] { run(name, true); }), FailureOf([&] { run(name, false); })) << name;
    EXPECT_EQ(FailureOf([&] { runNested(name, true); }), FailureOf([&] { runNested(name, false); })) << name;
  }
  // Two equally poor traces would also be equal, so one is examined: it must name both script
  // frames and the join between them, and show no wrapper frame.
  EXPECT_THAT(FailureOf([&] { runNested("Throw", true); }),
              AllOf(HasSubstr("Screen.Throw"), HasSubstr("End of stack trace from previous location"),
                    HasSubstr("Screen.Run"), Not(HasSubstr("(wrapper"))));
}

TEST_F(ScreenTest, AMethodFoundOnABaseClassRunsTheTargetsOverrideWhetherInvokedOrCalled) {
  const ScriptType& shape = *ILRApp::app()->FindType("Shape");
  const ScriptMethod& draw = *shape.GetMethod("Draw", 0);
  const ScriptMethod& name = *shape.GetMethod("Name", 0);
  // Square comes round again after Circle, so an override remembered from the previous target
  // would be noticed.
  for (const auto& [className, text] :
       {std::pair{"Square", "square"}, {"Circle", "circle"}, {"Square", "square"}}) {
    const ScriptObject target = NewScriptObject(className);
    draw.Invoke(target);
    draw.Call(target);
    name.Invoke(target);
    EXPECT_EQ(name.Call<std::string>(target), text);
  }
  // Draw runs twice on each of the three targets, which makes six lines. Circle's Draw gives "a
  // shape" although its Name gives "circle", so the two methods are resolved separately.
  EXPECT_THAT(TakeLines(), ElementsAre("a square", "a square", "a shape", "a shape", "a square", "a square"));

  // Neither way runs a method on an object of another class, whose fields are not where it reads them.
  for (const ScriptMethod* method : {&draw, &name}) {
    for (const bool isInvoked : {true, false}) {
      EXPECT_THAT([&] { isInvoked ? method->Invoke(screen) : method->Call(screen); },
                  ThrowsMessage<ArgumentException>(HasSubstr("on an object of Screen")));
    }
  }
  // The refused calls must leave the method usable on a proper target.
  EXPECT_EQ(name.Call<std::string>(NewScriptObject("Square")), "square");
}

TEST_F(ScreenTest, ATraceNamesTheFileAndLineOfTheScriptsFrames) {
  const ScriptMethod& method = *screen.type().GetMethod("ThrowAtALine", 0);
  for (const bool isInvoked : {true, false}) {
    try {
      isInvoked ? method.Invoke(screen) : method.Call(screen);
      FAIL();
    } catch (const ScriptException& error) {
      EXPECT_THAT(error.trace(),
                  testing::ContainsRegex(fmt::format(R"(at Screen\.ThrowAtALine \(\) \[0x[0-9a-f]+\] in )"
                                                     R"(\./tests/scripthost/Screen\.cs:{}( |$))",
                                                     error.what())));
    }
  }
}

TEST_F(ScreenTest, AwaitsTheFrameworkAndResumesOnTheMainThread) {
  const Task<int> task = CallScript<Task<int>>(screen, "Animate", GameObject::Create("Card")->transform());
  // Collects while the task is still pending; what it needs to resume has to survive this.
  ILRApp::app()->CollectGarbage();
  Advance(0.3f);
  EXPECT_THAT(TakeLines(), ElementsAre("waited 5", "scaled"));
  EXPECT_EQ(Await(task), 2);
  EXPECT_THROW(Await(CallScript<Task<>>(screen, "Cancel")), OperationCanceledException);
}

TEST_F(ScreenTest, ErrorsThatNobodyCatchesAreLogged) {
  for (const auto& [method, message] : {std::pair{"FailLater", "late"}, {"FailOnThread", "elsewhere"}}) {
    CallScript(screen, method);
    std::vector<std::string> errors;
    // TakeErrors hands over an error once, so the condition itself stores what it took. Taking
    // again after the wait would find nothing. The wait is needed because these errors come after
    // the call has returned.
    WaitFor([&] { return !(errors = TakeErrors()).empty(); }, 10);
    EXPECT_THAT(errors, ElementsAre(HasSubstr(message)));
  }
}

TEST_F(ScreenTest, TheSerializerWritesScriptObjectsAsTheMapperDoes) {
  const std::string deck =
      R"({"name":"龙\n","cards":[1,5000000000],"odds":{"7":0.1},"at":{"x":1,"y":2},"more":0})";
  // 5000000000 is above the int limit of 2147483647, and with no importer for that conversion the
  // call fails. This has to be checked before the importer is registered below.
  EXPECT_THAT([&] { CallScript(screen, "Json", deck); },
              ThrowsMessage<ScriptException>(HasSubstr("5000000000")));

  ObjectMapper::RegisterImporter<std::int64_t, int>([](std::int64_t) { return 99; });
  // With the importer the wide number becomes 99, while 1 fits an int and stays as it is. The
  // unknown key "more" is dropped, and whole floats are written with a decimal, so 1 comes back as
  // 1.0.
  EXPECT_EQ(CallScript<std::string>(screen, "Json", deck), R"([
  {"name":"龙\n","cards":[1,99],"odds":{"7":0.1},"at":{"x":1.0,"y":2.0}},
  {
    "x": 1.0,
    "y": 1.0
  }
])");
}

}  // namespace
}  // namespace korvane::test
