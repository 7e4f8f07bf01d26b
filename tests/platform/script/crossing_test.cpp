/*
 * Runs methods of a compiled script assembly against the test bindings, to check that values,
 * callbacks, tasks and tokens cross between the two sides. The fixture creates a domain with the
 * assembly and the bindings, and Run calls a method on a new script object. Adaptors, convertors
 * and delegate shapes are left to the tests, since one of them checks what happens without them.
 */
#include "korvane/platform/core/files.h"
#include "korvane/platform/script/generator/api_generator.h"
#include "tests/platform/script/api/test_api.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

// Built once and never freed, so that domains may refer to it until the process ends.
const ScriptApi& TestApi() {
  static const ScriptApi& s_Api = *new ScriptApi(BindTestApi());
  return s_Api;
}

class CrossingTest : public EngineTest {
 protected:
  CrossingTest() {
    domain.LoadAssembly(Files::ReadBytes(KORVANE_TEST_SCRIPT));
    domain.RegisterAsyncAdaptor();
    domain.ApplyBindings(TestApi());
  }

  template <class R = void>
  R Run(const char* method) {
    const ScriptObject script = domain.Instantiate("Crossings");
    return script.type().GetMethod(method, 0)->Call<R>(script);
  }

  void ExpectRefusal(const char* method, const char* reason) {
    EXPECT_THAT([&] { Run(method); }, ThrowsMessage<InvalidOperationException>(HasSubstr(reason)));
  }

  ScriptDomain& domain = ScriptDomain::Create(KORVANE_TEST_API);
};

TEST_F(CrossingTest, ValuesComeBackUnchanged) { Run("Values"); }

TEST_F(CrossingTest, AHandOverNeedsItsRegistrations) {
  // A registration moves the refusal on to the next one that is missing: first the adaptor, then
  // the convertor, then the delegate shape.
  ExpectRefusal("Sort", "No adaptor");
  domain.RegisterAdaptor(std::make_unique<ScriptAdaptorFor<Item, ScriptItem>>());
  ExpectRefusal("Sort", "System.Comparison<Korvane.Item>: no convertor");
  domain.RegisterConvertor<ItemOrder>();
  ExpectRefusal("Sort", "no delegate shape");
  domain.RegisterDelegate<int(Item&, Item&)>();
  Run("Sort");

  ExpectRefusal("KeepFunction", "System.Action<int>");
  domain.RegisterDelegate<void(int)>();
  Run("KeepFunction");
}

TEST_F(CrossingTest, TasksAndTokensCrossBothWays) {
  domain.RegisterAdaptor(std::make_unique<ScriptAdaptorFor<Item, ScriptItem>>());
  Await(Run<Task<>>("TasksAndTokens"));
}

TEST_F(CrossingTest, MismatchedBindingsAreRefused) {
  ScriptApi other = BindTestApi();
  // The domain's API does not have this method, so applying the bindings must fail. Its int also
  // has no name, which the generator needs.
  other.StaticClass("Mirror").Static("Unnamed", [](int) {});
  EXPECT_THROW(domain.ApplyBindings(other), InvalidOperationException);
  EXPECT_THAT([&] { ApiGenerator::Generate(other); },
              ThrowsMessage<ArgumentException>(HasSubstr("Mirror.Unnamed")));
  EXPECT_THROW(ScriptDomain::Create(tempFolder / "Missing.dll"), IOException);
}

}  // namespace
}  // namespace korvane::test
