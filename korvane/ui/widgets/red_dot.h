#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/event.h"

namespace korvane {

/// A notification badge in a tree of badges: a parent shows while any of its children does. It finds its
/// parent once, when it is created, so a parent named by tag must have been created before it.
class RedDot : public Component {
 public:
  using RedDotStateChangedEvent = Event<Ref<RedDot>, bool>;

  static void Describe(Type<RedDot>& type);

  /// The first that was created with this tag.
  static Ref<RedDot> FindWithTag(const std::string& tag);

  bool isShow() const { return m_IsShow; }
  void setIsShow(bool isShow);
  /// The number on the badge. It has no say in whether the badge shows.
  int count() const { return m_Count; }
  void setCount(int count);

  /// Follows the child from its next change on. A destroyed child counts with its last state.
  void AddChild(const Ref<RedDot>& redDot);

  RedDotStateChangedEvent onStateChanged;

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnChildStateChanged(Ref<RedDot> child, bool state);

  static inline std::vector<Ref<RedDot>> s_TaggedRedDots;

  std::string m_Tag;
  /// Whether a badge without a tag takes its parent object's name.
  bool m_AutoTagged = false;
  Ref<RedDot> m_Parent;
  std::string m_ParentTag;
  /// What is shown and hidden.
  Ref<GameObject> m_RedDotObject;
  Event<bool> m_ExtraEvent;
  int m_Count = 0;
  bool m_IsShow = false;

  struct Child {
    Ref<RedDot> badge;
    bool lastState = false;
  };
  std::vector<Child> m_Children;
};

}  // namespace korvane
