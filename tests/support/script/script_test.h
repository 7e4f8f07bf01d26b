#pragma once

#include "korvane/platform/script/crossing.h"
#include "korvane/scripthost/bridges/ilr_component_bridge.h"
#include "tests/support/engine_test.h"

namespace korvane::test {

/// Starts the script host with an assembly, and its symbols when they are beside it. `korvane_test_script` in
/// a folder's CMakeLists.txt compiles the folder's C# files, and names the result `KORVANE_TEST_SCRIPT`.
void StartScriptHost(const std::filesystem::path& assembly);

/// A new object of a class of the running script.
ScriptObject NewScriptObject(const std::string& className);

/// Calls a method of a script object. Errors reach the test.
template <class R = void, class... Args>
R CallScript(const ScriptObject& target, const std::string& name, Args&&... args) {
  const ScriptMethod* method = target.type().GetMethod(name, sizeof...(Args));
  if (!method) throw ArgumentException("The script has no method " + name);
  return method->Call<R>(target, std::forward<Args>(args)...);
}

#ifdef KORVANE_TEST_SCRIPT
/// Any fixture, with the script host running the test's own script. Scripts report through `Log.Info`, and
/// check with `Check.That`, `Check.Equal` and `Check.Throws`.
template <class Fixture = EngineTest>
class WithScript : public Fixture {
 protected:
  WithScript() {
    StartScriptHost(KORVANE_TEST_SCRIPT);
    TakeLines();
  }

  /// The plain lines logged since the last call.
  std::vector<std::string> TakeLines() {
    const std::vector<std::string> all = this->Logged(LogType::Log);
    return {all.begin() + std::exchange(m_LinesTaken, all.size()), all.end()};
  }

 private:
  std::size_t m_LinesTaken = 0;
};

using ScriptTest = WithScript<>;
#endif

}  // namespace korvane::test
