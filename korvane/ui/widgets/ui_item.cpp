/*
 * Gives list items a badge and, in the derived class, a lock. Setting the lock updates the stored
 * state, the control, its graphic and the lock object together, while a click asks isLocked()
 * which of two handlers to run.
 */
#include "korvane/ui/widgets/ui_item.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/effects/effect_factory.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/util/string_extensions.h"

namespace korvane {

void UIItem::Describe(Type<UIItem>& type) {
  type.Field("redDot", &UIItem::m_RedDot)
      .Field("showRedDot", &UIItem::m_ShowRedDot)
      .Method("setShowRedDot", &UIItem::setShowRedDot);
}

void UIItem::setShowRedDot(bool show) {
  m_ShowRedDot = show;
  if (m_RedDot) m_RedDot->setIsShow(show);
}

void LockableUIItem::Describe(Type<LockableUIItem>& type) {
  type.Base<UIItem>()
      .Field("lockObject", &LockableUIItem::m_LockObject)
      .Field("isLocked", &LockableUIItem::m_IsLocked)
      .Field("lockedInfo", &LockableUIItem::m_LockedInfo)
      .Method("setIsLocked", &LockableUIItem::setIsLocked);
}

void LockableUIItem::setIsLocked(bool isLocked) {
  m_IsLocked = isLocked;
  if (const Ref<Selectable> control = selectable()) {
    // This does not silence a locked item, since it handles the click itself in OnPointerClick.
    control->setInteractable(!isLocked);
    // Unlocking clears the material, so one that the graphic had before is not brought back.
    control->targetGraphic()->setMaterial(isLocked ? EffectFactory::UIGrayscale() : nullptr);
  }
  if (m_LockObject) m_LockObject->SetActive(isLocked);
}

LockableUIItem& LockableUIItem::SetLockedInfo(std::string lockedInfo) {
  m_LockedInfo = std::move(lockedInfo);
  return *this;
}

std::string LockableUIItem::GetLockedInfo() const { return StringExtensions::Translate("该功能尚未解锁"); }

void LockableUIItem::OnLockedClick() {
  HintMessagePanel::Show(m_LockedInfo.empty() ? GetLockedInfo() : m_LockedInfo);
}

}  // namespace korvane
