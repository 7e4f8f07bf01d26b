#pragma once

#include <optional>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/tween/tween.h"
#include "korvane/platform/ui/scroll_rect.h"

namespace korvane::platform {

/// Turns drags and the wheel over its object into a position, counted in items, and leaves the drawing to
/// whoever listens. The position grows to the right or downwards. It runs on unscaled time.
class Scroller : public Component, public IDragHandler, public IScrollHandler {
 public:
  using MovementType = ScrollRect::MovementType;

  static void Describe(Type<Scroller>& type);

  float position() const { return m_Position; }
  /// Stops any movement.
  void setPosition(float position);
  /// Lets the position run from 0 to the last item.
  void SetTotalCount(int count);
  /// For a view whose last position is not its last item.
  void SetMaxPosition(float position);

  /// Each replaces the one before. The second gets the item at which a snap comes to rest.
  void OnValueChanged(Action<float> callback) { m_OnValueChanged = std::move(callback); }
  void OnSelectionChanged(Action<int> callback) { m_OnSelectionChanged = std::move(callback); }

  /// A drag calls it off.
  void ScrollTo(float position, float duration, Ease easing = Ease::OutCubic, Action<> onComplete = nullptr);

  /// The size of its rectangle along the way of scrolling.
  float viewportLength() const { return gameObject().rectTransform().rect().size()[axis()]; }
  int axis() const { return vertical ? 1 : 0; }
  bool isDragging() const { return m_Grip.has_value(); }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// The items that pass in a drag across the whole viewport.
  float scrollSensitivity = 1;
  bool inertia = true;
  /// Whether it comes to rest only at whole items.
  bool snap = false;
  bool draggable = true;

 private:
  void Update() override;
  void OnDisable() override { m_Grip.reset(); }
  void MoveTo(float position);
  void SnapTo(float position);
  float Limit(float position) const;
  /// The position under the pointer, were the list at 0.
  float PointerPlace(const PointerEventData& data) const;

  Action<float> m_OnValueChanged;
  Action<int> m_OnSelectionChanged;
  float m_Position = 0;
  float m_MaxPosition = 0;
  /// In items a second.
  float m_Velocity = 0;
  float m_LastPosition = 0;
  /// The position that the pointer holds.
  std::optional<float> m_Grip;
  Tween m_Move;
};

}  // namespace korvane::platform
