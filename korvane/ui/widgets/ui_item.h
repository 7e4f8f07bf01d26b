#pragma once

#include <string>

#include "korvane/platform/ui/selectable.h"
#include "korvane/ui/widgets/red_dot.h"

namespace korvane {

/// An item of a list, which may have a badge.
class UIItem : public Component {
 public:
  static void Describe(Type<UIItem>& type);

  Ref<RedDot> redDot() const { return m_RedDot; }
  bool showRedDot() const { return m_ShowRedDot; }
  void setShowRedDot(bool show);
  Ref<Selectable> selectable() const { return GetComponent<Selectable>(); }

 private:
  Ref<RedDot> m_RedDot;
  bool m_ShowRedDot = false;
};

/// An item that, while it is locked, is grey, shows its lock and answers a click with a toast.
class LockableUIItem : public UIItem, public IPointerClickHandler {
 public:
  static void Describe(Type<LockableUIItem>& type);

  virtual bool isLocked() const { return m_IsLocked; }
  /// Only this changes the item's look; the value in scene data does not.
  virtual void setIsLocked(bool isLocked);

  /// Shown as it is, in place of `GetLockedInfo`.
  LockableUIItem& SetLockedInfo(std::string lockedInfo);
  virtual std::string GetLockedInfo() const;

  void OnPointerClick(const PointerEventData&) override { isLocked() ? OnLockedClick() : OnNormalClick(); }

 protected:
  virtual void OnNormalClick() {}
  virtual void OnLockedClick();

 private:
  Ref<GameObject> m_LockObject;
  bool m_IsLocked = false;
  std::string m_LockedInfo;
};

}  // namespace korvane
