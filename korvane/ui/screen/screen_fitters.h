#pragma once

#include "korvane/platform/core/event.h"
#include "korvane/platform/core/rect_transform.h"

namespace korvane {

// Each of these adjusts when it is created and at every change after it, also while it is inactive.

/// Gives its rectangle the anchors of the safe area.
class SafeAreaFitter : public Component {
 private:
  void Awake() override;
  void OnDestroy() override;
  void Adjust();
};

/// Scales its object on screens that are wider than `maxRatio` or narrower than `minRatio`.
class AspectRatioScaler : public Component {
 public:
  static void Describe(Type<AspectRatioScaler>& type);

  float minRatio = 1.65f;
  float maxRatio = 20.f / 9;
  Vector3 minRatioScale{1.12f};
  Vector3 maxRatioScale{1};

 private:
  void Awake() override;
  void OnDestroy() override;
  void Adjust();

  Vector3 m_OriginScale{1};
};

/// Insets its rectangle so that it stays between two aspect ratios.
class RectAspectRatioFitter : public Component {
 public:
  static void Describe(Type<RectAspectRatioFitter>& type);

  float maxRatio = 20.f / 9;
  float minRatio = 1.6f;

  /// Each adjustment raises the first, one of the three in the middle, and the last.
  Event<> onBeforeAdjust;
  Event<> onGreaterThanMaxRatio;
  Event<> onLowerThanMinRaito;
  Event<> onSuitableRaito;
  Event<> onAfterAdjust;

 protected:
  virtual void OnInitBeforeAdjust() {}

 private:
  void Awake() override;
  void OnDestroy() override;
  void Adjust();
  void Inset(int axis, float inset);
  void SetAnchors(Vector2 min, Vector2 max);

  Vector2 m_OriginAnchorMin;
  Vector2 m_OriginAnchorMax;
};

}  // namespace korvane
