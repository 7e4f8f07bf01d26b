/*
 * Spawns small objects from JSON whose components write their callbacks into one shared list, then
 * compares that list with the order expected from spawning, stepping frames, switching off,
 * destroying, loading scenes and shutting down. Reading the list through the fixture also empties
 * it, so a comparison covers what happened since the last reading. A component can also be told by
 * its data to switch its object off or throw inside a callback, which shows how the engine carries
 * on around it.
 */
#include <utility>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/type.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

std::vector<std::string> s_Calls;

/// Records its callbacks, and misbehaves in the one that it is told to.
class Probe : public Component {
 public:
  static void Describe(Type<Probe>& type) {
    type.Field("id", &Probe::id)
        .Field("deactivateIn", &Probe::deactivateIn)
        .Field("throwIn", &Probe::throwIn);
  }

  // The entry is written before any misbehaviour, so a callback that throws or switches its object
  // off still shows up ahead of what it sets off. With id "a", the call from Awake adds "a.Awake".
  // The event test binds this method directly as a handler, so the text may also be an event's
  // argument.
  void Record(const std::string& callback) {
    s_Calls.push_back(id + "." + callback);
    if (callback == deactivateIn) gameObject().SetActive(false);
    if (callback == throwIn) throw InvalidOperationException("out of " + callback);
  }

  // The last two hold a callback's bare name, such as "Update". Left out of the data they stay
  // empty and match no callback.
  std::string id, deactivateIn, throwIn;

 private:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
};

class LifecycleTest : public EngineTest {
 protected:
  // Must come before the first Spawn, since the JSON names the component by its type.
  LifecycleTest() { ComponentTypes::Register<Probe>(); }
  // Hands over the list and leaves an empty one, so a second call straight after gives nothing.
  static std::vector<std::string> Calls() { return std::exchange(s_Calls, {}); }
};

TEST_F(LifecycleTest, CallbacksComeInOrder) {
  const auto object = Spawn(
      R"({"components": [{"type": "Probe", "id": "a"}, {"type": "Probe", "id": "off", "enabled": false}],
    "children": [{"name": "Child", "components": [{"type": "Probe", "id": "b"}]},
                 {"name": "Asleep", "active": false, "components": [{"type": "Probe", "id": "never"}]}]})");
  // A disabled component is still awakened but not enabled, while one on an inactive object gets
  // neither call. The parent is awakened and enabled before its child is awakened.
  EXPECT_THAT(Calls(), ElementsAre("a.Awake", "off.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

  Step();
  EXPECT_THAT(Calls(),
              ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));

  // The step in between adds no Update, as the object is inactive. Switching it on again repeats
  // neither Awake nor, in the next step, Start.
  object->SetActive(false);
  Step();
  object->SetActive(true);
  EXPECT_THAT(Calls(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"));

  const auto probe = object->GetComponent<Probe>();
  // Destruction waits for the end of the frame: the references still hold here, and the next step
  // runs both updates before OnDisable and OnDestroy. "off" was never enabled, so it gets
  // OnDestroy alone; "never" was not awakened and gets nothing.
  object->Destroy();
  EXPECT_TRUE(object && probe);
  Step();
  EXPECT_THAT(Calls(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                                   "b.OnDisable", "a.OnDestroy", "off.OnDestroy", "b.OnDestroy"));
  EXPECT_TRUE(object == nullptr && !probe);
  EXPECT_THAT([&] { probe->name(); },
              ThrowsMessage<MissingObjectException>(HasSubstr("The Probe is missing")));
}

TEST_F(LifecycleTest, AnObjectThatDeactivatesItselfIsStillCreatedWholeAndFindsItsParts) {
  const auto object = Spawn(
      R"({"components": [{"type": "Probe", "id": "a", "deactivateIn": "Awake"}, {"type": "Probe", "id": "b"}],
    "children": [{"name": "Child", "components": [{"type": "Probe", "id": "c"}]}]})");
  // "b" is awakened although "a" has just switched their object off, but nothing is enabled. The
  // child's "c" waits for its Awake until the object becomes active.
  EXPECT_THAT(Calls(), ElementsAre("a.Awake", "b.Awake"));
  EXPECT_THAT(object->GetComponentsInChildren<Probe>(), SizeIs(3));

  object->SetActive(true);
  EXPECT_THAT(Calls(), ElementsAre("a.OnEnable", "b.OnEnable", "c.Awake", "c.OnEnable"));
}

TEST_F(LifecycleTest, AnErrorIsLoggedAndTheFrameGoesOn) {
  Spawn(
      R"({"components": [{"type": "Probe", "id": "a", "throwIn": "Update"}, {"type": "Probe", "id": "b"}]})");
  Step();
  EXPECT_THAT(Calls(), Contains("b.Update"));
  EXPECT_THAT(TakeErrors(), ElementsAre("InvalidOperationException: out of Update"));
}

TEST_F(LifecycleTest, ASingleLoadReplacesAllButKeptObjects) {
  const auto scene = std::static_pointer_cast<SceneAsset>(AddAsset(
      "Home.scene", R"({"objects": [{"name": "New", "components": [{"type": "Probe", "id": "new"}]}]})"));
  const auto old = Spawn(R"({"components": [{"type": "Probe", "id": "old"}]})");
  const auto kept = GameObject::Create("Kept");
  kept->DontDestroyOnLoad();

  SceneManager::Load(*scene, LoadSceneMode::Additive);
  EXPECT_TRUE(old);
  EXPECT_EQ(SceneManager::activeScene().name(), "");
  // Drops the entries of "old" and of the additive "new", so that the next comparison starts at
  // the single load.
  Calls();

  SceneManager::Load(*scene);
  // No step is needed: the load takes down both earlier objects, one after the other, before it
  // awakens the new one.
  EXPECT_THAT(Calls(), ElementsAre("new.OnDisable", "new.OnDestroy", "old.OnDisable", "old.OnDestroy",
                                   "new.Awake", "new.OnEnable"));
  EXPECT_EQ(SceneManager::activeScene().name(), "Home");
  EXPECT_EQ(SceneManager::Find("Kept"), kept);
}

TEST_F(LifecycleTest, ARaiseRunsOverTheHandlersAsTheyWereAndSkipsTheDestroyed) {
  const auto probe = Spawn(R"({"components": [{"type": "Probe", "id": "a"}]})")->GetComponent<Probe>();
  const auto empty = std::static_pointer_cast<SceneAsset>(AddAsset("Empty.scene", R"({"objects": []})"));
  Event<const std::string&> event;
  Calls();

  // The handler is removed while the event is being raised, yet "first" still reaches it. "second"
  // no longer does, and removing it once more is harmless.
  event.Add([&](const std::string&) { event.Remove({probe.get(), &Probe::Record}); });
  event.Add({probe.get(), &Probe::Record});
  event.Invoke("first");
  event.Invoke("second");
  EXPECT_THAT(Calls(), ElementsAre("a.first"));

  event.Clear();
  // This load destroys the probe before its own handler's turn, so "third" must not be recorded on
  // it.
  event.Add([&](const std::string&) { SceneManager::Load(*empty); });
  event.Add({probe.get(), &Probe::Record});
  event.Invoke("third");
  Step();
  event.Invoke("fourth");
  EXPECT_THAT(Calls(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, StartUpAndQuitKeepTheirOrder) {
  // The first hook's error is logged, and the second hook and the scene still run.
  Application::Start({
      .beforeFirstScene = {[] { throw IOException("a hook failed"); }, [] { s_Calls.push_back("before"); }},
      .loadFirstScene = [this] { Spawn(R"({"components": [{"type": "Probe", "id": "a"}]})"); },
      .afterFirstScene = {[] { s_Calls.push_back("after"); }},
  });
  Application::onQuit.Add([] { s_Calls.push_back("quit"); });
  Application::AtShutdown([] { s_Calls.push_back("clean-up"); });
  Application::Shutdown();
  Application::Shutdown();

  // Quit handlers run while the scene's objects still live, and the clean-up after they are
  // destroyed. The second Shutdown adds nothing.
  EXPECT_THAT(Calls(), ElementsAre("before", "a.Awake", "a.OnEnable", "after", "quit", "a.OnDisable",
                                   "a.OnDestroy", "clean-up"));
  EXPECT_THAT(TakeErrors(), SizeIs(1));
}

}  // namespace
}  // namespace korvane::test
