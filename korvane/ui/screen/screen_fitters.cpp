#include "korvane/ui/screen/screen_fitters.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/ui/screen/screen_adapter.h"

namespace korvane {
namespace {

float ScreenRatio() { return Screen::size().x / Screen::size().y; }

}  // namespace

void SafeAreaFitter::Awake() {
  ScreenAdapter::OnSafeAreaChanged.Add({this, &SafeAreaFitter::Adjust});
  Adjust();
}

void SafeAreaFitter::OnDestroy() { ScreenAdapter::OnSafeAreaChanged.Remove({this, &SafeAreaFitter::Adjust}); }

void SafeAreaFitter::Adjust() {
  const Ref<RectTransform> rect = GetComponent<RectTransform>();
  if (!rect) return;
  rect->setAnchorMin(ScreenAdapter::safeAreaAnchorMin());
  rect->setAnchorMax(ScreenAdapter::safeAreaAnchorMax());
}

void AspectRatioScaler::Describe(Type<AspectRatioScaler>& type) {
  type.Field("minRatio", &AspectRatioScaler::minRatio)
      .Field("maxRatio", &AspectRatioScaler::maxRatio)
      .Field("minRatioScale", &AspectRatioScaler::minRatioScale)
      .Field("maxRatioScale", &AspectRatioScaler::maxRatioScale);
}

void AspectRatioScaler::Awake() {
  m_OriginScale = transform().localScale();
  Adjust();
  ScreenAdapter::OnScreenSizeChanged.Add({this, &AspectRatioScaler::Adjust});
}

void AspectRatioScaler::OnDestroy() {
  ScreenAdapter::OnScreenSizeChanged.Remove({this, &AspectRatioScaler::Adjust});
}

void AspectRatioScaler::Adjust() {
  const float ratio = ScreenRatio();
  transform().setLocalScale(m_OriginScale * (ratio > maxRatio   ? maxRatioScale
                                             : ratio < minRatio ? minRatioScale
                                                                : Vector3(1)));
}

void RectAspectRatioFitter::Describe(Type<RectAspectRatioFitter>& type) {
  type.Field("maxRatio", &RectAspectRatioFitter::maxRatio)
      .Field("minRatio", &RectAspectRatioFitter::minRatio)
      .Field("onBeforeAdjust", &RectAspectRatioFitter::onBeforeAdjust)
      .Field("onGreaterThanMaxRatio", &RectAspectRatioFitter::onGreaterThanMaxRatio)
      .Field("onLowerThanMinRaito", &RectAspectRatioFitter::onLowerThanMinRaito)
      .Field("onSuitableRaito", &RectAspectRatioFitter::onSuitableRaito)
      .Field("onAfterAdjust", &RectAspectRatioFitter::onAfterAdjust);
}

void RectAspectRatioFitter::Awake() {
  m_OriginAnchorMin = gameObject().rectTransform().anchorMin();
  m_OriginAnchorMax = gameObject().rectTransform().anchorMax();
  OnInitBeforeAdjust();
  Adjust();
  ScreenAdapter::OnScreenSizeChanged.Add({this, &RectAspectRatioFitter::Adjust});
}

void RectAspectRatioFitter::OnDestroy() {
  ScreenAdapter::OnScreenSizeChanged.Remove({this, &RectAspectRatioFitter::Adjust});
}

void RectAspectRatioFitter::Adjust() {
  onBeforeAdjust.Invoke();
  const float ratio = ScreenRatio();
  if (ratio > maxRatio) {
    Inset(0, (1 - maxRatio / ratio) * 0.5f);
    onGreaterThanMaxRatio.Invoke();
  } else if (ratio < minRatio) {
    Inset(1, (1 - ratio / minRatio) * 0.5f);
    onLowerThanMinRaito.Invoke();
  } else {
    SetAnchors(m_OriginAnchorMin, m_OriginAnchorMax);
    onSuitableRaito.Invoke();
  }
  onAfterAdjust.Invoke();
}

void RectAspectRatioFitter::Inset(int axis, float inset) {
  if (m_OriginAnchorMin[axis] >= inset) return;
  Vector2 min = m_OriginAnchorMin;
  Vector2 max = m_OriginAnchorMax;
  min[axis] = inset;
  max[axis] = 1 - inset;
  SetAnchors(min, max);
}

void RectAspectRatioFitter::SetAnchors(Vector2 min, Vector2 max) {
  gameObject().rectTransform().setAnchorMin(min);
  gameObject().rectTransform().setAnchorMax(max);
}

}  // namespace korvane
