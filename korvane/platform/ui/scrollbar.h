#pragma once

#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/track.h"

namespace korvane::platform {

/// A value from 0 to 1, shown by a handle that travels along its parent's rectangle. A press beside the
/// handle brings it there.
class Scrollbar : public Selectable, public IDragHandler {
 public:
  static void Describe(Type<Scrollbar>& type);

  float value() const { return m_Value; }
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  /// The handle's share of the length.
  float size() const { return m_Size; }
  void setSize(float size);
  Direction direction() const { return m_Direction; }

  void OnPointerDown(const PointerEventData& data) override;
  bool usesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& data) override;

  Event<float> onValueChanged;

 protected:
  void OnEnable() override;

 private:
  Ref<RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  float m_Value = 0;
  float m_Size = 0.2f;
  /// How far from its start the handle was taken.
  float m_Grip = 0;
};

}  // namespace korvane::platform
