/*
 * Renders small scenes and compares single pixels of the result. The fixture sets up a camera over
 * a blue background and AddSquare puts coloured squares before it; a test then changes the order,
 * projection, material or camera stack and reads a pixel where the outcome differs. The centre of
 * the screen is (640, 360), y grows upwards, and one world unit is 72 pixels until the projection
 * changes.
 */
#include "korvane/platform/render/camera.h"
#include "korvane/platform/render/display.h"
#include "korvane/platform/render/sprite_renderer.h"
#include "korvane/platform/render/volume.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class RenderTest : public UiTest {
 protected:
  /// One world unit across, which the camera shows as 72 pixels.
  Ref<SpriteRenderer> AddSquare(Color color, Vector3 position = {}) {
    const auto texture = std::make_shared<Texture>(100, 100);
    // White and opaque, so that the square shows exactly the colour it is given.
    std::ranges::fill(texture->EditPixels(), 255);
    const auto square =
        Spawn(R"({"components": [{"type": "SpriteRenderer"}]})")->GetComponent<SpriteRenderer>();
    square->setSprite(std::make_shared<Sprite>(texture));
    square->setColor(color);
    square->transform().setPosition(position);
    return square;
  }

  // The depthOfField is present but has no effect until a test sets it active.
  const Ref<Camera> camera = Spawn(R"({"transform": {"position": [0, 0, -10]}, "components": [
      {"type": "Camera", "backgroundColor": "#0000FF"}, {"type": "Volume", "depthOfField": {}}]})")
                                 ->GetComponent<Camera>();
};

TEST_F(RenderTest, SpritesFollowTheirSortingOrderAndTheProjection) {
  const auto red = AddSquare(kRed, {2, 1, 0});
  AddSquare(kGreen, {2, 1, 0});
  // Both squares have the same place and order, so the one added later covers the other. The point
  // mirrored below the centre stays blue.
  EXPECT_THAT(Pixel({640 + 144, 360 + 72}), IsColor(kGreen));
  EXPECT_THAT(Pixel({640 + 144, 360 - 72}), IsColor(kBlue));
  red->setSortingOrder(1);
  EXPECT_THAT(Pixel(red), IsColor(kRed));

  camera->setOrthographic(false);
  red->transform().setPosition({8, 0, 10});  // 20 units away, where 60 degrees span 23.1 units.
  // The height of 720 pixels over 23.1 units gives 31.2 pixels a unit, and 8 units are 249 pixels.
  EXPECT_THAT(Pixel({640 + 249, 360}), IsColor(kRed));
}

TEST_F(RenderTest, MaterialsGreyAndTint) {
  const auto square = AddSquare(kWhite);
  const auto tinted =
      std::static_pointer_cast<Material>(AddAsset("Tint.mat", R"({"colors": {"_MainColor": "#FF0000"}})"));
  const auto copy = tinted->Clone();
  copy->SetColor(Material::PropertyToID("_MainColor"), kGreen);
  // Drawn after the copy was turned green, so red here proves that the two do not share their
  // colours.
  square->setSharedMaterial(tinted);
  EXPECT_THAT(Pixel(square), IsColor(kRed));
  square->setSharedMaterial(copy);
  EXPECT_THAT(Pixel(square), IsColor(kGreen));

  const std::span<std::uint8_t> pixels = square->sprite()->texture()->EditPixels();
  // Clears red and blue in each group of four bytes and leaves green, whose weight in the grey is
  // 0.587.
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 2] = 0;
  square->setSharedMaterial(
      std::static_pointer_cast<Material>(AddAsset("Grey.mat", R"({"shading": "Grey"})")));
  EXPECT_THAT(Pixel(square), IsColor({0.587f, 0.587f, 0.587f}));
}

TEST_F(RenderTest, AStackedCameraDrawsItsCanvasOverTheWorld) {
  AddSquare(kRed);
  const auto overlay = Spawn(R"({"components": [{"type": "Camera", "isOverlay": true}], "children": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ".."}],
       "children": [{"name": "Box", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image", "color": "#00FF00"}]}]}]})");
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_THAT(Pixel({640, 360}), IsColor(kRed));

  camera->cameraStack()->push_back(overlay->GetComponent<Camera>());
  // The box of 20 pixels reaches 10 from the centre, so 649 is inside it and 651 outside.
  EXPECT_THAT(Pixel({649, 369}), IsColor(kGreen));
  EXPECT_THAT(Pixel({651, 371}), IsColor(kRed));
}

TEST_F(RenderTest, DepthOfFieldBlursARenderingIntoATexture) {
  AddSquare(kRed);
  const auto target = RenderTexture::GetTemporary(320, 180);
  camera->setTargetTexture(target);
  camera->Render();
  // At 180 pixels high a unit is 18 pixels, so the square reaches 9 from the centre at 160: column
  // 168 is its last and 169 the first of the background, where a blur shows best.
  EXPECT_THAT(target->GetPixel(168, 90), IsColor(kRed));
  EXPECT_THAT(target->GetPixel(169, 90), IsColor(kBlue));

  camera->GetComponent<Volume>()->depthOfField()->active = true;
  camera->Render();
  EXPECT_NEAR(target->GetPixel(169, 90).r, 0.45f, 0.1f);
  EXPECT_THAT(target->GetPixel(160, 90), IsColor(kRed));

  RenderTexture::ReleaseTemporary(target);
  // A released texture is handed out again for its exact size alone, and comes back cleared.
  EXPECT_NE(RenderTexture::GetTemporary(320, 181), target);
  EXPECT_EQ(RenderTexture::GetTemporary(320, 180), target);
  EXPECT_EQ(target->GetPixel(160, 90), kClear);
}

TEST_F(RenderTest, PicturesSurviveAPngAndDamagedOnesNameTheirFile) {
  AddSquare(kRed, {0, 2, 0});
  const Bytes png = Display::Capture()->EncodePng();
  // Off the centre, so that a picture flipped on its way through the PNG would be noticed.
  EXPECT_THAT(Texture::Decode(png)->GetPixel(640, 360 + 144), IsColor(kRed));

  for (const char* file : {"Logo.png", "Logo.ttf", "Logo.sprite"}) {
    EXPECT_THAT([&] { AddAsset(file, AsText(png).substr(0, 100)); },
                ThrowsMessage<FormatException>(HasSubstr(file)));
  }
}

}  // namespace
}  // namespace korvane::test
