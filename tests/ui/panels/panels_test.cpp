/*
 * Drives panels through showing, hiding, failed loads and a scene change, and checks the order of
 * their hooks, callbacks and sounds. The overrides in Probe and Part and the callbacks of the
 * tests append words to one shared string, which is emptied when read, so an expectation covers
 * what was noted since the last read. The fixture builds its prefabs from JSON that names these
 * two types, and the tests move time on by hand.
 */
#include <utility>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/ui/panels/ui_panel_extension.h"
#include "korvane/ui/scenes/events/scene_events.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

using AnimationType = UIPanelBase::AnimationType;

std::string s_Trace;

// The string outlives a test, so one that checks it after other panel work first calls this and
// drops the result.
std::string Trace() { return std::exchange(s_Trace, {}); }
// Nothing is noted until the returned action runs, hence the second pair of parentheses where a
// hook notes at once. The word is captured by value because the action outlives this call.
Action<> Note(std::string word) {
  return [word] { s_Trace += word + " "; };
}

class Probe : public UIPanelBase {
 public:
  using UIPanelBase::OnHideAnimationEnded;
  using UIPanelBase::OnShowAnimationEnded;

  // Set on a live panel, so a test can let the show succeed and make just the hide fail.
  std::string failIn;

 private:
  void Hook(const std::string& name) const {
    // Noted before the throw, so a hook that fails still leaves its word.
    Note(name)();
    if (name == failIn) throw InvalidOperationException(name + " failed");
  }
  void OnShowAnimationStarted() override { Hook("ShowAnim"); }
  void OnHideAnimationStarted() override { Hook("HideAnim"); }
  void OnRefresh() override { Hook("Refresh"); }
};

class Part : public UISubPanelBase {
  void OnAwake() override { Note("Awake")(); }
  void OnShow() override { Note("Show")(); }
  void OnHide() override { Note("Hide")(); }
};

class PanelsTest : public PanelTest {
 protected:
  PanelsTest() {
    // The JSON refers to both types by name, so they are registered before a prefab is built from
    // it.
    ComponentTypes::Register<Probe, Part>();
    StartUi({
        {"Probe.prefab", R"({"rect": {}, "components": [{"type": "Probe"}, {"type": "Animator", "states": [
            {"name": "Show", "length": 0.25, "behaviours": ["UIShowEndedBehaviour"]},
            {"name": "Hide", "length": 0.25, "next": "Rest", "behaviours": ["UIHideEndedBehaviour"]}, {"name": "Rest"}]}],
          "children": [{"name": "Window", "rect": {}}, {"name": "Tip", "rect": {}, "components": [{"type": "Part"}]},
                       {"name": "Last"}]})"},
        {"Plain.prefab", R"({"active": false, "rect": {}, "components": [{"type": "UIPanelBase"}]})"},
        {"Other.prefab", R"({"from": {"asset": "Plain"}})"},
        {"NoPanel.prefab", "{}"},
    });
  }

  // Gives the panel before it is shown, so that a test can still set it up.
  Ref<Probe> Load() {
    UIManager::PreloadPanel<Probe>();
    return UIManager::FindPanel<Probe>();
  }
};

TEST_F(PanelsTest, HooksAndCallbacksComeInOrderForEachKindOfAnimation) {
  // With scaled time stopped, the animations below can end only by counting real time.
  Time::setTimeScale(0);
  const Ref<Probe> panel = Load();
  panel->OnShowing.Add(Note("Showing"));
  panel->OnHiding.Add(Note("Hiding"));

  for (const auto& [type, kind] : EnumMembers<AnimationType>()) {
    SCOPED_TRACE(kind);
    const bool isAnimated = type != AnimationType::None;
    panel->setAnimationType(type);
    // These callbacks are added anew in each pass, yet every trace holds them once: one show or
    // hide uses them up. The two added before the loop stay.
    UIPanelExtension::OnShowEnded(UIPanelExtension::OnShowStarted(panel, Note("started")), Note("ended"));
    UIPanelExtension::OnHideStarted(panel, Note("started"));
    UIPanelExtension::OnHideEnded(panel,
                                  [&] { Note(panel->isShow() ? "ended-active" : "ended-inactive")(); });

    UIManager::Show<Probe>();
    Advance(0.2f);
    // 0.2 s lies within the 0.25 s animation; the next 0.1 s goes past its end.
    EXPECT_EQ(panel->state(), isAnimated ? UIPanelBase::State::Showing : UIPanelBase::State::Show);
    Advance(0.1f);
    // A custom tween has no clip whose end could be noticed, so the test reports the end itself.
    if (type == AnimationType::CustomTween) panel->OnShowAnimationEnded();
    // Without an animation the show is over before its started callback runs, which puts "ended"
    // first.
    EXPECT_EQ(Trace(),
              isAnimated ? "ShowAnim started Showing Refresh ended " : "ended started Showing Refresh ");

    EXPECT_EQ(UIManager::Hide<Probe>(), panel);
    // Clicks stop reaching the panel when the hide begins, not when its animation is over.
    EXPECT_FALSE(panel->canvasGroup().blocksRaycasts());
    Advance(0.3f);
    if (type == AnimationType::CustomTween) panel->OnHideAnimationEnded();
    // After an animated hide the callback still finds the panel shown; without animation it is
    // already inactive.
    EXPECT_EQ(Trace(),
              isAnimated ? "started Hiding HideAnim ended-active " : "started Hiding ended-inactive ");
    EXPECT_FALSE(panel->isShow());
    EXPECT_THAT(sounds->TakeNames(), ElementsAre("Show01", "Hide01"));
  }
}

TEST_F(PanelsTest, OnlyAForcedShowInterruptsAHide) {
  const Ref<Probe> panel = Await(UIManager::ShowAsync<Probe>());
  // The forced pass comes first because it leaves the panel shown, as the next HideSelf needs.
  for (const bool isForced : {true, false}) {
    panel->setAllowForceShow(isForced);
    panel->HideSelf();
    Advance(0.1f);
    // Show gives the panel even when it does not interrupt the hide, so the result alone does not
    // tell whether it stays.
    EXPECT_EQ(UIManager::Show<Probe>(), panel);
    Advance(0.4f);
    EXPECT_EQ(panel->isShow(), isForced);
  }
}

TEST_F(PanelsTest, AShownPanelGoesOnTopOfItsLayer) {
  // Show does not load a panel that is not there yet; ShowAsync does.
  EXPECT_FALSE(UIManager::Show("Plain"));
  const auto plain = Await(UIManager::ShowAsync("Plain"));
  const auto other = Await(UIManager::ShowAsync("Other"));
  EXPECT_TRUE(plain->isShow());
  EXPECT_THAT(sounds->TakeNames(), IsEmpty());
  EXPECT_EQ(plain->gameObject().path(), "/UIRoot/Canvas/Panels/Normal/Plain");
  EXPECT_GT(other->transform().siblingIndex(), plain->transform().siblingIndex());

  // For this value the path has no layer part: the panel goes straight under Panels, with one
  // warning.
  Load()->setLayer(UILayer{9});
  EXPECT_EQ(UIManager::Show<Probe>()->gameObject().path(), "/UIRoot/Canvas/Panels/Probe");
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(1));
}

TEST_F(PanelsTest, FailuresLeaveNothingBehind) {
  const int objects = UIManager::rootPanel()->childCount();
  EXPECT_FALSE(Await(UIManager::ShowAsync("Unknown")));
  EXPECT_FALSE(Await(UIManager::PreloadPanelAsync("NoPanel")));

  const Ref<Probe> broken = Load();
  broken->failIn = "Refresh";
  EXPECT_FALSE(UIManager::Show<Probe>());
  // The count is compared a frame later, once the failed panel is gone.
  Step();
  EXPECT_EQ(UIManager::rootPanel()->childCount(), objects);

  Await(UIManager::ShowAsync<Probe>())->failIn = "HideAnim";
  // The throwing hook does not keep the panel from being hidden, so the second call finds nothing
  // to hide.
  EXPECT_TRUE(UIManager::Hide<Probe>());
  EXPECT_FALSE(UIManager::Hide<Probe>());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Refresh failed"), HasSubstr("HideAnim failed")));
}

TEST_F(PanelsTest, ASceneChangeReleasesWhatWasLookedUpAndIsNotKept) {
  UIManager::PreloadPanel("Other");
  const auto kept = Await(UIManager::ShowAsync("Plain"));
  kept->setDontDestroyOnClean(true);
  const Ref<Probe> shown = Await(UIManager::ShowAsync<Probe>());
  shown->gameObject().SetActive(false);
  Trace();

  // "Other" was preloaded but not yet looked up, "Plain" is marked to be kept, and Probe was
  // shown, so only Probe goes, although it is inactive.
  SceneEvents::onPreload().Invoke("Next");
  EXPECT_FALSE(UIManager::Hide<Probe>());
  Step();
  // This FindPanel is itself the lookup that lets the second scene change release "Other".
  EXPECT_TRUE(kept && !shown && UIManager::FindPanel("Other"));
  // A panel released by a scene change gets no hide hooks.
  EXPECT_EQ(Trace(), "");

  SceneEvents::onPreload().Invoke("Next");
  EXPECT_FALSE(UIManager::FindPanel("Other"));
}

TEST_F(PanelsTest, ASubPanelShowsFirstAtItsStartAndThenAtEachActivation) {
  const Ref<Probe> panel = Await(UIManager::ShowAsync<Probe>());
  Trace();
  EXPECT_FALSE(panel->ShowSubPanel("Last"));
  const Ref<Part> tip = panel->ShowSubPanel<Part>();
  // The first OnShow waits for the start of the component, a frame later.
  EXPECT_EQ(Trace(), "Awake ");
  Step();
  panel->ShowSubPanel("Tip");
  EXPECT_EQ(Trace(), "Show Show ");
  // Of the three children, Window, Tip and Last, the shown one has moved from index 1 to the end.
  EXPECT_EQ(tip->transform().siblingIndex(), 2);

  panel->HideSubPanel("Tip");
  // OnHide runs at once, while isShow() stays true until the hide is over.
  EXPECT_EQ(Trace(), "Hide ");
  EXPECT_TRUE(tip->isShow());
  Advance(0.26f);
  EXPECT_FALSE(tip->isShow());
}

TEST_F(PanelsTest, ALoaderCountsItsDelaysFromOneFrameAndSkipsDesktopEntries) {
  Spawn(R"({"components": [{"type": "UILoader", "panelInfos": [{"panelName": "Probe", "loadDelay": 100},
    {"panelName": "Other", "platform": "Standalone"}, {"panelName": "Plain", "platform": "Mobile", "preloadOnly": true}]}]})");
  WaitFor([] { return static_cast<bool>(UIManager::FindPanel("Plain")); });
  EXPECT_FALSE(UIManager::IsPanelShow("Plain") || UIManager::FindPanel("Probe"));
  // The delay counts scaled time, so 100 shrinks to 100 / 1000 = 0.1.
  Time::setTimeScale(1000);
  WaitFor([] { return UIManager::IsPanelShow<Probe>(); });
  EXPECT_FALSE(UIManager::FindPanel("Other"));
}

TEST_F(PanelsTest, AShowThatGivesNullSaysWhyWithTheKey) {
  EXPECT_FALSE(Await(UIManager::ShowAsync("AuthPanle")));
  EXPECT_FALSE(Await(UIManager::ShowAsync("NoPanel")));
  EXPECT_THAT(
      Logged(LogType::Warning),
      ElementsAre("UIManager.ShowAsync(\"AuthPanle\") gives null: the content has no such key.",
                  "UIManager.ShowAsync(\"NoPanel\") gives null: that template has no panel component."));
}

using NoManagerTest = PanelTest;

// StartUi is not called here, so there is no UIManager: the awaited show gives null, while the
// direct calls throw.
TEST_F(NoManagerTest, LoadsGiveNothingOrAClearError) {
  EXPECT_FALSE(Await(UIManager::ShowAsync("Plain")));
  EXPECT_THAT([] { UIManager::PreloadPanel("Plain"); },
              ThrowsMessage<MissingObjectException>(HasSubstr("no UIManager")));
  EXPECT_THROW(UIManager::GetLayerRectTransform(UILayer::Top), MissingObjectException);
}

}  // namespace
}  // namespace korvane::test
