#pragma once

#include "korvane/platform/ui/selectable.h"
#include "korvane/platform/ui/track.h"

namespace korvane::platform {

/// A number within a range. Its fill and its handle, each optional, travel along their parents' rectangles.
class Slider : public Selectable, public IDragHandler {
 public:
  static void Describe(Type<Slider>& type);

  float value() const { return m_Value; }
  /// Keeps it within the range, and with `wholeNumbers` takes the nearest.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  /// From 0 at the minimum to 1 at the maximum.
  float normalizedValue() const;

  float minValue() const { return m_MinValue; }
  void setMinValue(float value);
  float maxValue() const { return m_MaxValue; }
  void setMaxValue(float value);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void setWholeNumbers(bool whole);

  void OnPointerDown(const PointerEventData& data) override;
  bool usesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& data) override;

  Event<float> onValueChanged;

 protected:
  void OnEnable() override;

 private:
  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  /// How far from its middle the handle was taken, so that it does not jump.
  float m_Grip = 0;
};

}  // namespace korvane::platform
