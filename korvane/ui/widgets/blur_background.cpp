/*
 * Renders the cameras once with depth of field on and shows the result as a still image. Generate
 * hides the raw image, picks a texture, turns the blur on just for that render, and then shows the
 * image in its tint. The blur switch sits on the UI camera's volume, so backdrops share it, as
 * they share the texture in OnEnable mode. The size is fitted separately, late in the frame, and
 * again when the screen size changes.
 */
#include "korvane/ui/widgets/blur_background.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {
namespace {

/// Keeps rounding from leaving a seam at the screen's edges.
constexpr float kOverlap = 2;

}  // namespace

void BlurBackground::Describe(Type<BlurBackground>& type) {
  type.Field("renderScale", &BlurBackground::renderScale)
      .Field("backgroundColor", &BlurBackground::backgroundColor)
      .Field("cameraType", &BlurBackground::cameraType)
      .Field("generateTiming", &BlurBackground::generateTiming)
      .Method("Generate", &BlurBackground::Generate);
}

void BlurBackground::Awake() {
  m_RawImage = GetComponent<RawImage>();
  m_RawImage->setColor(kClear);
  UIManager::OnScreenSizeChanged.Add({this, &BlurBackground::FitBackgroundSize});
  // With both anchors in the centre, sizeDelta is the size itself and not a difference from the
  // parent's.
  m_RawImage->rectTransform().setAnchorMin(Vector2(0.5f));
  m_RawImage->rectTransform().setAnchorMax(Vector2(0.5f));
  m_Volume = UIManager::worldCamera()->GetComponent<Volume>();
  SwitchBlur(false);
}

void BlurBackground::Start() {
  Generate();
  m_HasInited = true;
}

void BlurBackground::OnEnable() {
  // Until Start has run, this does nothing, so the first enabling makes the backdrop once and not
  // twice.
  if (generateTiming == GenerateTiming::OnEnable && m_HasInited) Generate();
}

void BlurBackground::OnDestroy() {
  if (m_RenderTexture) RenderTexture::ReleaseTemporary(std::move(m_RenderTexture));
  UIManager::OnScreenSizeChanged.Remove({this, &BlurBackground::FitBackgroundSize});
  SwitchBlur(false);
}

void BlurBackground::Generate() {
  // Clear during the render, so that the old picture is not drawn into the new one.
  m_RawImage->setColor(kClear);
  FitBackgroundSize();

  std::shared_ptr<RenderTexture>& texture =
      generateTiming == GenerateTiming::OnStart ? m_RenderTexture : s_SharedRenderTexture;
  texture = TryGetRenderTexture(texture, renderScale);
  m_RawImage->setTexture(texture);

  SwitchBlur(true);
  RenderCameraIntoRenderTexture(texture, cameraType);
  m_RawImage->setColor(backgroundColor);
  SwitchBlur(false);
}

std::shared_ptr<RenderTexture> BlurBackground::TryGetRenderTexture(std::shared_ptr<RenderTexture> tempRT,
                                                                   float renderScale) {
  // The cast rounds down: 1281 at 0.5 gives 640. The lower bound of 1 keeps a tiny scale from
  // asking for an empty texture.
  const int width = std::max(static_cast<int>(Screen::size().x * renderScale), 1);
  const int height = std::max(static_cast<int>(Screen::size().y * renderScale), 1);
  if (tempRT && tempRT->width() == width && tempRT->height() == height) return tempRT;
  if (tempRT) RenderTexture::ReleaseTemporary(std::move(tempRT));
  return RenderTexture::GetTemporary(width, height);
}

void BlurBackground::RenderCameraIntoRenderTexture(const std::shared_ptr<RenderTexture>& renderTexture,
                                                   CameraType cameraType) {
  const Ref<Camera> main = Camera::main();
  if (!renderTexture || !main) return;

  // The main camera draws the cameras of its stack that share its target.
  const Ref<Camera> ui = cameraType == CameraType::UICamera ? UIManager::worldCamera() : nullptr;
  main->setTargetTexture(renderTexture);
  if (ui) ui->setTargetTexture(renderTexture);
  main->Render();
  if (ui) ui->setTargetTexture(nullptr);
  main->setTargetTexture(nullptr);
}

Task<> BlurBackground::FitBackgroundSize() {
  // Held in a local because the component can be destroyed during the wait, when its members can
  // no longer be read.
  const Ref<RawImage> image = m_RawImage;
  co_await Tasks::Yield(FramePhase::Late);
  if (!image) co_return;

  Vector2 size = UIManager::rootCanvas()->gameObject().rectTransform().rect().size();
  // A scaled parent scales the image too, so a canvas width of 1920 under a scale of 0.5 needs
  // 3840, plus the overlap: 3842. A zero scale is skipped, as it cannot be divided by.
  const Vector2 parentScale = image->transform().parent()->localScale();
  if (parentScale.x != 0 && parentScale.y != 0) size /= parentScale;
  image->rectTransform().setSizeDelta({std::ceil(size.x) + kOverlap, std::ceil(size.y) + kOverlap});
}

void BlurBackground::SwitchBlur(bool on) const {
  if (DepthOfField* blur = m_Volume ? m_Volume->depthOfField() : nullptr) blur->active = on;
}

}  // namespace korvane
