#pragma once

#include "korvane/platform/core/transform.h"

namespace korvane::platform {

/// A transform with a rectangle, laid out against its parent's rectangle.
///
/// The anchors are two points of the parent, from (0, 0) at its lower left to (1, 1). The size is the
/// distance between them plus `sizeDelta`; the pivot lies `anchoredPosition` away from its place between
/// them.
class RectTransform : public Transform {
 public:
  static void Describe(Type<RectTransform>& type);

  Vector2 anchorMin() const { return m_AnchorMin; }
  void setAnchorMin(Vector2 anchor) { Change(m_AnchorMin, anchor); }
  Vector2 anchorMax() const { return m_AnchorMax; }
  void setAnchorMax(Vector2 anchor) { Change(m_AnchorMax, anchor); }
  Vector2 pivot() const { return m_Pivot; }
  void setPivot(Vector2 pivot) { Change(m_Pivot, pivot); }
  Vector2 anchoredPosition() const { return m_AnchoredPosition; }
  void setAnchoredPosition(Vector2 position) { Change(m_AnchoredPosition, position); }
  Vector2 sizeDelta() const { return m_SizeDelta; }
  void setSizeDelta(Vector2 size) { Change(m_SizeDelta, size); }

  /// From the lower left anchor to the lower left corner.
  Vector2 offsetMin() const { return m_AnchoredPosition - m_SizeDelta * m_Pivot; }
  void setOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
  /// From the upper right anchor to the upper right corner.
  Vector2 offsetMax() const { return m_AnchoredPosition + m_SizeDelta * (1.f - m_Pivot); }
  void setOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }

  /// In its own space, whose origin is the pivot.
  const Rect& rect() const { return m_Rect; }
  /// Gives the rectangle this size, whatever its anchors.
  void SetSize(Vector2 size);

  Vector3 localPosition() const override;
  void setLocalPosition(Vector3 position) override;

 private:
  void FollowParent() override;
  void Change(Vector2& field, Vector2 value);
  void SetOffsets(Vector2 min, Vector2 max);
  Rect ParentRect() const;
  Vector2 AnchorPoint() const;

  Vector2 m_AnchorMin{0.5f};
  Vector2 m_AnchorMax{0.5f};
  Vector2 m_Pivot{0.5f};
  Vector2 m_AnchoredPosition{0};
  Vector2 m_SizeDelta{0};
  Rect m_Rect;
};

}  // namespace korvane::platform
