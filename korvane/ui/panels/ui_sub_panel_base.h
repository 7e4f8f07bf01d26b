#pragma once

#include "korvane/platform/core/component.h"

namespace korvane {

class UIPanelBase;

/// A part of a panel that is shown and hidden inside it. It is inactive until its first `Show`.
class UISubPanelBase : public Component {
 public:
  static void Describe(Type<UISubPanelBase>& type);

  /// Showing one that is shown begins the show again.
  void Show();
  void Hide();
  void ToggleDisplay() { isShow() ? Hide() : Show(); }

  /// True during the hide animation too.
  bool isShow() const { return gameObject().activeSelf(); }
  /// The nearest panel above it.
  Ref<UIPanelBase> parent();

  bool useAnimation = true;
  /// Whether a show puts it over its siblings.
  bool autoPopUpToTop = true;

 protected:
  virtual void OnAwake() {}
  /// The first time just before its first frame; from then on at each activation.
  virtual void OnShow() {}
  /// As the hide begins.
  virtual void OnHide() {}

 private:
  void Awake() final { OnAwake(); }
  void Start() final;
  void OnEnable() final;

  Ref<UIPanelBase> m_Parent;
  bool m_IsInit = false;
};

}  // namespace korvane
