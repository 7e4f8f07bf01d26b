#include "korvane/ui/screen/keyboard_avoider.h"

#include <algorithm>
#include <cmath>

#include "korvane/platform/device/device.h"
#include "korvane/platform/ui/event_system.h"
#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/rect_utility.h"

namespace korvane {

void KeyboardAvoider::Update(const Ref<RectTransform>& rootPanel, const PanelFinder& findPanel) {
  if (!Device::current().isKeyboardVisible()) return PutBack();

  MeasureKeyboard();
  if (!m_Field) RememberFocusedField(findPanel);
  if (m_Field && m_Panel) Lift(rootPanel->rect().height);
}

void KeyboardAvoider::MeasureKeyboard() {
  try {
    if (const auto activity = Device::current().activity()) {
      m_KeyboardHeight = Screen::height() - activity->visibleFrameHeight();
    }
  } catch (...) {
    // A host that cannot answer leaves the last height in use.
  }
}

void KeyboardAvoider::RememberFocusedField(const PanelFinder& findPanel) {
  const Ref<GameObject> selected = EventSystem::currentSelectedGameObject();
  const Ref<InputField> field = selected ? selected->GetComponent<InputField>() : nullptr;
  if (!field) return;
  m_Field = selected->rectTransform();
  m_Panel = findPanel(*field);
}

void KeyboardAvoider::Lift(float rootHeight) const {
  const float centre = RectUtility::BoundsIn(*m_Panel, *m_Field).center().y;
  const float keyboard = rootHeight * static_cast<float>(m_KeyboardHeight) / Screen::size().y;
  const float offset = keyboard - (rootHeight * 0.5f + centre) + m_Field->rect().height;

  // The way through world space leaves the centre a hair off, which must not cost a whole unit.
  constexpr float kRounding = 0.01f;
  m_Panel->setAnchoredPosition({0, std::max(std::trunc(offset + kRounding), 0.f)});
}

void KeyboardAvoider::PutBack() {
  if (m_Panel) m_Panel->setAnchoredPosition({0, 0});
  m_KeyboardHeight = 0;
  m_Field = m_Panel = nullptr;
}

}  // namespace korvane
