#pragma once

#include "korvane/platform/core/component.h"

namespace korvane::platform {

/// Fades, disables or makes unclickable everything on and below its object.
class CanvasGroup : public Component {
 public:
  static void Describe(Type<CanvasGroup>& type);

  /// False when a group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);

  float alpha() const { return m_Alpha; }
  /// Clamps to the range from 0 to 1.
  void setAlpha(float alpha);
  bool interactable() const { return m_Interactable; }
  void setInteractable(bool interactable);
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void setBlocksRaycasts(bool blocks);

 protected:
  void OnEnable() override;
  void OnDisable() override { OnEnable(); }

 private:
  void RefreshControls() const;

  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
};

}  // namespace korvane::platform
