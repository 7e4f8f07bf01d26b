/*
 * Badges register their tags and join their parents in Awake, and a change then climbs the tree. A
 * child's setIsShow raises onStateChanged, its parent works out its own state from all its
 * children, and calls setIsShow in turn. The climb ends at the first badge whose state stays the
 * same.
 */
#include "korvane/ui/widgets/red_dot.h"

#include <algorithm>

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/text.h"

namespace korvane {

void RedDot::Describe(Type<RedDot>& type) {
  type.Field("tag", &RedDot::m_Tag)
      .Field("autoTagged", &RedDot::m_AutoTagged)
      .Field("parent", &RedDot::m_Parent)
      .Field("parentTag", &RedDot::m_ParentTag)
      .Field("redDotObject", &RedDot::m_RedDotObject)
      .Field("extraEvent", &RedDot::m_ExtraEvent)
      .Field("count", &RedDot::m_Count)
      .Field("isShow", &RedDot::m_IsShow)
      .Method("setIsShow", &RedDot::setIsShow)
      .Method("setCount", &RedDot::setCount);
}

Ref<RedDot> RedDot::FindWithTag(const std::string& tag) {
  for (const Ref<RedDot>& badge : s_TaggedRedDots) {
    if (badge->m_Tag == tag) return badge;
  }
  return nullptr;
}

void RedDot::Awake() {
  if (m_AutoTagged && m_Tag.empty()) m_Tag = transform().parent()->name();
  if (!m_Tag.empty()) s_TaggedRedDots.emplace_back(this);

  if (!m_IsShow) {
    // A hidden start is announced here, because setIsShow(false) would find no change and return.
    m_ExtraEvent.Invoke(false);
    if (m_RedDotObject) m_RedDotObject->SetActive(false);
  }
  if (const Ref<RedDot> parent = m_Parent ? m_Parent : FindWithTag(m_ParentTag)) parent->AddChild(this);
}

void RedDot::OnDestroy() { std::erase(s_TaggedRedDots, Ref(this)); }

void RedDot::AddChild(const Ref<RedDot>& redDot) {
  if (!redDot) return;
  redDot->onStateChanged.Add({this, &RedDot::OnChildStateChanged});
  m_Children.push_back({redDot, redDot->m_IsShow});
}

void RedDot::setIsShow(bool isShow) {
  if (std::exchange(m_IsShow, isShow) == isShow) return;
  if (m_RedDotObject) m_RedDotObject->SetActive(isShow);
  onStateChanged.Invoke(this, isShow);
  m_ExtraEvent.Invoke(isShow);
}

void RedDot::setCount(int count) {
  m_Count = count;
  if (const Ref<Text> label = m_RedDotObject->GetComponentInChildren<Text>())
    label->setText(std::to_string(count));
}

// The children's states are read afresh, while a destroyed one keeps its last. If one of two shown
// children hides, `state` is false but the other's lastState is true, so the parent stays shown.
void RedDot::OnChildStateChanged(Ref<RedDot>, bool state) {
  for (Child& child : m_Children) {
    if (child.badge) child.lastState = child.badge->m_IsShow;
  }
  setIsShow(state || std::ranges::any_of(m_Children, &Child::lastState));
}

}  // namespace korvane
