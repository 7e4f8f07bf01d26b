/*
 * Checks how script components behave from spawning to destruction, and how the script host
 * starts. The tests spawn small JSON templates that hold an `ILRComponent`, let frames pass with
 * `Step`, and compare the lines and errors logged since the last take with exact lists, so an
 * extra call fails as much as a missing one. `TracedTest` and `HostStartTest` also listen to the
 * log for the traces of exceptions. `HostStartTest` brings the host up itself, from whole, missing
 * and damaged assemblies and symbols.
 */
#include <sstream>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/media/components.h"
#include "korvane/scripthost/components.h"
#include "korvane/scripthost/ilr_manager.h"
#include "tests/support/content/test_content.h"
#include "tests/support/script/script_test.h"
#include "tests/support/script/symbol_forgery.h"

namespace korvane::test {
namespace {

using namespace std::literals;

// The name is pasted into the JSON unescaped, so it must hold no quote or backslash.
std::string Bridge(const std::string& scriptName) {
  return R"({"name": "Card", "components": [{"type": "ILRComponent", "scriptName": ")" + scriptName +
         R"("}]})";
}

using BridgeTest = ScriptTest;

// Spawning alone constructs the script object and calls Init and OnEnable, while OnStart waits for
// the first step. The null element appears as the empty entry after the comma in `[Face,]`.
TEST_F(BridgeTest, CallsTheScriptInOrderAndSwallowsErrorsOfItsOptionalMethods) {
  const Ref<GameObject> card = Spawn(R"({"name": "Card", "children": [{"name": "Face"}], "components": [
      {"type": "ILRComponent", "scriptName": "Bridged.Recorder", "elements": ["Face", null],
       "variables": [{"type": "Int", "name": "cost", "intValue": 3, "vector2Value": [1, 2.5]}]}]})");
  EXPECT_THAT(TakeLines(), ElementsAre("new", "Init Card [Face,] cost=3(1, 2.5)", "OnEnable"));

  // Nothing in the test refers to the script object itself, so the calls that follow show that the
  // component keeps it alive through a collection.
  ILRApp::app()->CollectGarbage();
  Step(2);
  card->SetActive(false);
  card->SetActive(true);
  card->Destroy();
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("OnStart", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"));
  // The handle of the script object must be given up with the component, although `card` still
  // refers to the destroyed object.
  EXPECT_EQ(ScriptObject::liveCount(), 0);
}

// Both objects are spawned before the one step, so the two OnEnable lines come first and the two
// OnStart lines follow.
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

// Each name fails in its own way, from a script that does not exist to an Init that throws.
// Whatever the cause, the whole life of the object may log just one error and no line of the
// script.
TEST_F(BridgeTest, TurnsInertWithOneError) {
  const std::pair<const char*, const char*> cases[] = {
      {"Bridged.Nobody", "[Bridged.Nobody]热更脚本不存在 (in Spawned, at /Card)"},
      {"Korvane.Transform", "InvalidCastException"},
      {"Bridged.Base",
       "MissingObjectException: The script Bridged.Base has no method Init with 3 parameters to call (in "
       "Spawned, "
       "at /Card)."},
      {"Bridged.TwoParameters",
       "The script Bridged.TwoParameters has no method Init with 3 parameters to call"},
      {"Bridged.WrongTypes", "InvalidCastException"},
      {"Bridged.Fails", "NullReferenceException"},
  };
  // The object is destroyed before the errors are taken, so that an error from a later call, such
  // as OnDestroy on a script that never came up, would count as a second one.
  for (const auto& [scriptName, error] : cases) {
    const Ref<GameObject> card = Spawn(Bridge(scriptName));
    Step();
    card->Destroy();
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error))) << scriptName;
    EXPECT_THAT(TakeLines(), IsEmpty()) << scriptName;
  }
}

/// Of each exception logged, the frames of its trace that lie in the Animator's source or in the script's.
class TracedTest : public BridgeTest {
 protected:
  TracedTest() {
    // Frames of other sources are dropped, so that the expected traces do not depend on how the
    // calls in between are built.
    Log::onMessage.Add([this](const std::string&, const std::string& trace, LogType type) {
      if (type != LogType::Exception) return;
      std::vector<std::string> frames;
      std::istringstream lines(trace);
      for (std::string frame; std::getline(lines, frame);) {
        if (frame.find("(animator.cpp:") != frame.npos || frame.find(".cs:") != frame.npos)
          frames.push_back(frame);
      }
      m_Traces.push_back(std::move(frames));
    });
  }

  // One entry per exception, in the order logged, with the innermost frame first. An exception
  // without a matching frame still adds an empty entry.
  std::vector<std::vector<std::string>> m_Traces;
};

// The script logs the outer call's line number first, while a trace lists the inner frame first,
// so the two are matched crosswise. If the script logs 12 and then 20, the PlayWrong frame must
// end in `:20 ` and the frame below it in `:12 `.
TEST_F(TracedTest, AnErrorOfTheFrameworkThatNoScriptCatchesIsLoggedWithTheScriptsFramesAndTheHosts) {
  RegisterMediaComponents();
  const std::pair<std::string, std::string> cases[] = {{"Traced.InInit", "Init (Korvane.Transform transform"},
                                                       {"Traced.AfterAWait", "OnEnable ()"}};
  for (const auto& [scriptName, method] : cases) {
    m_Traces.clear();
    Spawn(
        R"({"name": "Deck", "components": [{"type": "Animator"}, {"type": "ILRComponent", "scriptName": ")" +
        scriptName + R"("}]})");
    // The errors are taken only after these steps, so one that is thrown later than the spawn is
    // caught too.
    Step(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(R"(ArgumentException: /Deck has no state "Plse".)")) << scriptName;
    // The line of the call of PlayWrong, and then that of PlayWrong's call of the host.
    const std::vector<std::string> lines = TakeLines();
    // An assertion and not an expectation, as `lines[0]` and `lines[1]` are read below.
    ASSERT_EQ(lines.size(), 2u) << scriptName;
    const auto at = [](const std::string& frame, const std::string& line) {
      return AllOf(HasSubstr("at " + frame),
                   testing::EndsWith(" in ./tests/scripthost/Bridged.cs:" + line + " "));
    };
    EXPECT_THAT(m_Traces, ElementsAre(ElementsAre(HasSubstr("korvane::platform::Animator::Play("),
                                                  at("Traced.PlaysAMissingState.PlayWrong () ", lines[1]),
                                                  at(scriptName + "." + method, lines[0]))))
        << scriptName;
  }
}

// Three nested calls must give three frames, innermost first. A call folded into its caller would
// leave its frame out and fail the exact list.
TEST_F(TracedTest, ATraceHasTheFramesOfMethodsSmallEnoughToBeInlined) {
  Spawn(Bridge("Traced.Shuffles"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("IndexOutOfRangeException")));
  EXPECT_THAT(m_Traces, ElementsAre(ElementsAre(HasSubstr("at Traced.Shuffles.Top () "),
                                                HasSubstr("at Traced.Shuffles.Shuffle () "),
                                                HasSubstr("at Traced.Shuffles.Init ("))));
}

// The later build's generator binds `Animator.Rewind` on top of the framework's bindings. A script
// built against those calls a method that this program does not have, and the error has to name
// the script, the template and the path besides the method.
TEST_F(BridgeTest, AScriptBuiltAgainstTheBindingsOfAnotherBuildIsNamedWithItsTemplateAndPath) {
  RegisterMediaComponents();
  StartScriptHost(KORVANE_LATER_SCRIPT);
  Spawn(R"({"name": "Deck", "components": [
      {"type": "Animator"}, {"type": "ILRComponent", "scriptName": "Later.Rewinder"}]})");
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre("MissingBindingException: The script Later.Rewinder needs bindings that this program "
                  "lacks, as it was built against those of another build (in Spawned, at /Deck). ---> "
                  "System.MissingMethodException: Method not found: void Korvane.Animator.Rewind()"));
}

TEST_F(BridgeTest, ObjectsOfAnEarlierDomainGoOnWorking) {
  const Ref<GameObject> old = Spawn(Bridge("Bridged.Recorder"));
  // Kept only to be compared as an address with the new domain; it is not dereferenced.
  const ScriptDomain* first = ILRApp::app();
  StartScriptHost(KORVANE_TEST_SCRIPT);
  EXPECT_NE(ILRApp::app(), first);
  Spawn(Bridge("Bridged.Recorder"));
  // Drops the lines of both spawns, so that the list below holds only what the destruction and the
  // step cause.
  TakeLines();

  // `old` has not started yet when it is destroyed. It still gets OnStart in the step, like the
  // newer object, and only then OnDisable and OnDestroy, all in the domain that has been replaced.
  old->Destroy();
  Step();
  EXPECT_THAT(TakeLines(), ElementsAre("OnStart", "OnStart", "OnDisable", "OnDestroy"));
}

// Starts without a script host, so that each test decides what the host is loaded from.
class HostStartTest : public EngineTest {
 protected:
  HostStartTest() {
    Log::onMessage.Add([this](const std::string& message, const std::string& trace, LogType type) {
      if (type == LogType::Exception) m_Failures.push_back(message + "\n" + trace);
    });
  }

  /// Spawns a bridge whose script fails in Init at a line that it logs, and tells whether the trace of the
  /// error names that file and line. The error must have a trace either way.
  bool NamesTheLineOfAFailedInit(std::string_view file = "./tests/scripthost/Bridged.cs") {
    // Only the exception of this spawn may count, as the tests call this several times.
    m_Failures.clear();
    Spawn(Bridge("Bridged.FailsAtALine"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NullReferenceException")));
    EXPECT_THAT(m_Failures, ElementsAre(HasSubstr("at Bridged.FailsAtALine.Init (")));
    // The script's last logged line is the number of the line that fails. With 88 this looks for
    // `in ./tests/scripthost/Bridged.cs:88 `, where the closing space keeps 88 from matching 880.
    const std::string where = fmt::format("in {}:{} ", file, Logged(LogType::Log).back());
    // The size is tested again because a failed expectation does not stop the function, and
    // `back()` needs an element.
    return m_Failures.size() == 1 && m_Failures.back().find(where) != std::string::npos;
  }

  /// The warnings logged since the last call.
  std::vector<std::string> TakeWarnings() {
    std::vector<std::string> warnings = Logged(LogType::Warning);
    // `Logged` returns the earlier warnings as well, so those already handed out are cut from the
    // front. With 2 taken and 3 logged, one is returned and the count becomes 3.
    warnings.erase(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(m_WarningsTaken));
    m_WarningsTaken += warnings.size();
    return warnings;
  }

 private:
  std::vector<std::string> m_Failures;
  std::size_t m_WarningsTaken = 0;
};

/// The assembly and its symbols, as a game ships them.
ContentFiles ScriptContent(const Bytes& symbols) {
  return {{"Korvane.HotUpdate.dll", std::string(AsText(Files::ReadBytes(KORVANE_TEST_SCRIPT)))},
          {"Korvane.HotUpdate.mdb.bytes", std::string(AsText(symbols))}};
}

// Spawning the previewer is what starts the host, so it must come before the bridge. The log shows
// that order: first the host's line, then the script's.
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
  // Flips one bit and keeps the size, so only the hash can give the change away.
  forged.back() ^= 1;
  // The stored file is named by the hash of its bytes. Writing the forged bytes under the hash of
  // the real ones makes name and content disagree.
  Files::Write(tempFolder / "packed/packaged" / Catalog::HashOf(symbols), forged);

  ILRManager::Init();
  EXPECT_TRUE(ILRApp::isLoaded());
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("Korvane.HotUpdate.mdb is damaged")));
  EXPECT_FALSE(NamesTheLineOfAFailedInit());
}

TEST_F(HostStartTest, SymbolsAreOptionalAndThoseThatDoNotFitAreLeftOutWithAWarningBeforeTheRuntimeSeesThem) {
  using F = SymbolForgery;
  // Far beyond the end of the file, yet still positive when read as a signed 32-bit number.
  constexpr std::uint32_t kFar = 0x7ffffff0;
  // The trace of the failed Init reads the line table of its method, and the name of its source file.
  const auto everyMethod = [](F& file, int field, std::uint32_t value) {
    for (std::uint32_t i = 0; i < file[F::kMethodCount]; ++i) file.Put(file.Method(i, field), value);
  };
  // Records are indexed from 0 here but counted from 1 in the warnings, so `Source(0, 1)` belongs
  // to source file 1.
  const auto everySource = [](F& file, std::uint32_t value) {
    for (std::uint32_t i = 0; i < file[F::kSourceCount]; ++i) file.Put(file.Source(i, 1), value);
  };
  // Besides those of the header, which come first.
  const SymbolLie records[] = {
      {"none", nullptr, nullptr},
      {"of another format", [](F& file) { file.bytes.assign(999, 'x'); }, "not symbols"},
      {"cut short", [](F& file) { file.bytes.resize(file.bytes.size() / 2); }, "They are cut short."},
      {"line tables far out", [&](F& file) { everyMethod(file, 2, kFar); },
       "lies outside their data section"},
      {"source records far out", [&](F& file) { everySource(file, kFar); },
       "lies outside their data section"},
      {"a source name longer than the section",
       [](F& file) { file.Write(file.U32(file.Source(0, 1)), F::Number(kFar)); },
       "record of their source file 1 reaches beyond their data section"},
      {"lines of a source file beyond the table",
       [&](F& file) { everyMethod(file, 2, file.Append("\x04\x7f\x01\x00\x01\x01\x00"sv)); },
       "names the source file 127 of"},
      {"lines with an unknown opcode",
       [&](F& file) { everyMethod(file, 2, file.Append("\x05\x00\x01\x01"sv)); }, "has the unknown opcode 5"},
  };
  std::vector<SymbolLie> cases = HeaderLies();
  cases.insert(cases.end(), std::begin(records), std::end(records));
  RegisterScriptHostComponents();
  const Bytes assembly = Files::ReadBytes(KORVANE_TEST_SCRIPT);
  // A null `forge` stands for no symbols at all, and a null `warning` for a start that must log
  // none.
  for (const auto& [what, forge, warning] : cases) {
    // Read anew for each case, as `forge` changes the bytes in place and lies must not add up.
    F symbols{Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb")};
    if (forge) forge(symbols);
    // Googletest allows one capture of stderr at a time, so each pass has to reach
    // `GetCapturedStderr` below before the next begins.
    testing::internal::CaptureStderr();
    ILRManager::InitFrom([&](const std::string& key) -> std::shared_ptr<Asset> {
      if (key == ILRManager::kAssemblyKey) return std::make_shared<TextAsset>(assembly);
      return forge ? std::make_shared<TextAsset>(symbols.bytes) : nullptr;
    });
    EXPECT_TRUE(ILRApp::isLoaded()) << what;
    if (warning) {
      EXPECT_THAT(TakeWarnings(), ElementsAre(AllOf(HasSubstr("symbols of the script assembly are left out"),
                                                    HasSubstr(warning))))
          << what;
    } else {
      EXPECT_THAT(TakeWarnings(), IsEmpty()) << what;
    }
    // The script runs and fails as usual, but without symbols its trace cannot name the line.
    EXPECT_FALSE(NamesTheLineOfAFailedInit()) << what;
    // The runtime has nothing to say of symbols that it never saw.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                AllOf(Not(HasSubstr("Symbol file")), Not(HasSubstr("LNT"))))
        << what;
  }
}

TEST_F(HostStartTest, ATraceShowsAQuestionMarkForWhatTheLogWouldNotShowOfASourceFilesName) {
  // Both names take 29 bytes, the override being three of them in UTF-8, so the length stored with
  // the name stays true and nothing behind it moves.
  SymbolForgery symbols{Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb")};
  // As long as the name was, with an escape sequence, a new line and an override from right to left.
  symbols.Write(symbols.Find("./tests/scripthost/Bridged.cs"),
                "./\n[Warning] ab\x1b\u202e"
                "Bridged.cs");
  RegisterScriptHostComponents();
  ILRManager::InitFrom([&](const std::string& key) {
    return std::make_shared<TextAsset>(key == ILRManager::kAssemblyKey ? Files::ReadBytes(KORVANE_TEST_SCRIPT)
                                                                       : symbols.bytes);
  });
  // The new line, the escape and the override each become one question mark, however many bytes
  // they take.
  EXPECT_TRUE(NamesTheLineOfAFailedInit("./?[Warning] ab??Bridged.cs"));
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(HostStartTest, ABadAssemblyGivesOneLineAndEarlyBridgesStayInert) {
  RegisterScriptHostComponents();
  // The first 300 bytes of a real assembly begin as they should but break off, unlike the 999
  // bytes of `x`, which fail from the start.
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

  // This bridge meets no host and reports so at once. The host that starts afterwards does not
  // revive it: the step adds no line of the script, and the only ordinary line in the log is the
  // host's own.
  Spawn(Bridge("Bridged.Recorder"));
  EXPECT_THAT(TakeErrors(), ElementsAre("[Bridged.Recorder]初始化失败"));
  StartScriptHost(KORVANE_TEST_SCRIPT);
  Step();
  EXPECT_THAT(Logged(LogType::Log), ElementsAre(HasSubstr("initialised")));
}

}  // namespace
}  // namespace korvane::test
