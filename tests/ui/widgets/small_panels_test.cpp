/*
 * Shows the agreement, privacy, debug and blurred dialog panels through UIManager and checks what
 * a player would see, then tests the small scene components on one sprite. Panels are awaited
 * before they are touched, and Advance gives their transitions time to finish before a click or a
 * pixel is read. Language, platform and the quitting flag are shared application state, so the
 * order of steps within a test matters.
 */
#include "korvane/ui/widgets/small_panels.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/ui/settings/internal_settings_manager.h"
#include "korvane/ui/widgets/blur_background.h"
#include "tests/support/panels/panel_test.h"

namespace korvane::test {
namespace {

class SmallPanelsTest : public PanelTest {
 protected:
  SmallPanelsTest() {
    // Lost is the agreement panel with a content key that has no file, which makes its first load
    // fail.
    StartUi(
        {{"Lost.prefab",
          R"({"from": {"asset": "AgreementPanel"}, "components": [{"type": "AgreementPanel", "chineseContentFileKey": "Gone"}]})"}});
  }
};

TEST_F(SmallPanelsTest, TheAgreementFollowsTheLanguageEvenAfterAFailedLoad) {
  const auto label = At<Text>(Await(UIManager::ShowAsync("Lost")), "Window/Scroll/Viewport/Content/Text");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Gone")));
  // The failed panel is still open and must still react to the language, so the change alone fills
  // its label.
  InternalSettingsManager::ChangeLanguage(LanguageType::English);
  EXPECT_THAT(label->text(), HasSubstr("About this sample"));

  UIManager::ReleasePanel(UIManager::FindPanel("Lost"));
  const auto panel = Await(UIManager::ShowAsync<AgreementPanel>());
  Step();
  // Traditional Chinese gets the Chinese text too, here in simplified characters.
  InternalSettingsManager::ChangeLanguage(LanguageType::繁體中文);
  EXPECT_THAT(At<Text>(panel, "Window/Scroll/Viewport/Content/Text")->text(), HasSubstr("关于本示例"));
}

TEST_F(SmallPanelsTest, ThePrivacyNoticeIsConfirmedAnewOrQuitsTheGame) {
  const auto panel = Await(UIManager::ShowAsync<UserInfoProtectHintPanel>());
  Advance(0.3f);
  Click(At(panel, "Window/Buttons/Confirm"));
  Advance(0.3f);
  EXPECT_TRUE(panel->isConfirmed() && !panel->isShow());

  // The same panel object is shown again, and its earlier confirmation must not survive a Cancel.
  UIManager::Show<UserInfoProtectHintPanel>();
  Advance(0.3f);
  Click(At(panel, "Window/Buttons/Cancel"));
  EXPECT_TRUE(!panel->isConfirmed() && Application::isQuitting());
}

TEST_F(SmallPanelsTest, FiveFingersOpenTheConsoleWhoseHistoryIsBounded) {
  Await(UIManager::ShowAsync<DebugPanel>());
  const auto console = SceneManager::Find("DebugConsole")->GetComponent<DebugConsole>();
  // All fingers go down in one frame and up in the next, so they count as a single touch by that
  // many fingers.
  const auto tap = [&](int fingers) {
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
      for (int finger = 0; finger < fingers; ++finger) Input::Push({.kind = kind, .pointerId = finger});
      Step();
    }
  };
  // This logs 101 lines, 0 to 100. The oldest must have been dropped by the time the console shows
  // the newest.
  for (int line = 0; line <= 100; ++line) Log::Info("line {}.", line);
  tap(4);
  EXPECT_FALSE(console->isLogWindowVisible());
  tap(5);
  EXPECT_THAT(console->GetComponentInChildren<Text>()->text(),
              AllOf(HasSubstr("line 100."), Not(HasSubstr("line 0."))));

  tap(5);
  Click(At(console, "Window/Close"));
  EXPECT_TRUE(At(console, "Popup")->activeSelf());
}

TEST_F(SmallPanelsTest, ABackdropIsABlurredPictureOfWhatLayBehindIt) {
  // A graphic over the left half of the screen gives the picture one vertical edge, at x = 640.
  Spawn(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]}, "components": [{"type": "Graphic"}]})",
        UIManager::GetLayerRectTransform(UILayer::Fixed));
  const auto backdrop = At<RawImage>(Await(UIManager::ShowAsync("BlurDialog")), "Backdrop");
  Advance(0.4f);

  EXPECT_EQ(backdrop->texture()->size(), Vector2(640, 360));
  EXPECT_EQ(backdrop->rectTransform().rect().size(), Vector2(1282, 722));
  EXPECT_THAT(Pixel({20, 50}), IsColor(Color::FromBytes(180, 180, 180)));
  // Four pixels beyond that edge a sharp picture would be black. A red between 0.1 and 0.4 shows
  // that the blur has spread across it, while x = 1200 is too far away to be reached.
  EXPECT_NEAR(Pixel({644, 50}).r, 0.25f, 0.15f);
  EXPECT_THAT(Pixel({1200, 50}), IsColor(kBlack));
  EXPECT_FALSE(UIManager::worldCamera()->GetComponent<Volume>()->depthOfField()->active);
}

TEST_F(SmallPanelsTest, SceneHelpersMoveSortAndDressSprites) {
  // The platform must be a mobile one before the sprite is spawned, as the material swap below is
  // expected there.
  app.isMobilePlatform = true;
  Application::Configure(app);
  AddAsset("Costly.mat", "{}");
  const auto cheap = AddAsset("Cheap.mat", "{}");
  const auto hero = Spawn(R"({"transform": {"position": [0, -0.35]}, "components": [
    {"type": "SpriteRenderer", "sharedMaterial": {"asset": "Costly"}}, {"type": "DungeonPlayerController"}, {"type": "SortingOrderByY"},
    {"type": "CameraColorModifier", "color": "#0000FF"},
    {"type": "MobileSpriteRendererMaterialReplacer", "sourceMaterials": [{"asset": "Costly"}], "targetMaterial": {"asset": "Cheap"}}]})")
                        ->GetComponent<SpriteRenderer>();
  Step();
  // The order is -10 times y, cut towards zero: -0.35 gives 3.5 and so 3.
  EXPECT_EQ(hero->sortingOrder(), 3);

  for (const KeyCode key : {KeyCode::W, KeyCode::A})
    Input::Push({.kind = InputEvent::Kind::KeyDown, .key = key});
  // The keys stay down for 0.4 seconds, moving the hero 1.6 left. The same distance up takes y
  // from -0.35 to 1.25, and -12.5 is cut to -12.
  Advance(0.4f);
  EXPECT_NEAR(hero->transform().position().x, -1.6f, 1e-3);
  EXPECT_EQ(hero->sortingOrder(), -12);
  EXPECT_EQ(hero->sharedMaterial(), cheap);
  EXPECT_EQ(Camera::main()->backgroundColor(), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace korvane::test
