#pragma once

#include <vector>

#include "korvane/platform/ui/toggle.h"
#include "korvane/platform/views/scroll_snap.h"

namespace korvane {

/// A row of toggles that show and select a pager's page. On its object it needs a toggle group, and a
/// `PrefabSpawner` whose template is a toggle.
class ScrollSnapPagination : public Component {
 public:
  static void Describe(Type<ScrollSnapPagination>& type);

  int pageCount() const { return m_PageCount; }
  void setPageCount(int count);
  /// 0 without a pager.
  int currentPage() const { return m_ScrollSnap ? m_ScrollSnap->currentPage() : 0; }

  /// As if the page's indicator had been clicked. Keeps the index among the indicators.
  void JumpToPage(int pageIndex);

 private:
  void Awake() override;
  void BuildIndicators();
  void OnClick(const PointerEventData& data);

  /// Unless it is given, the nearest pager above.
  Ref<ScrollSnap> m_ScrollSnap;
  int m_PageCount = 3;
  std::vector<Ref<Toggle>> m_Toggles;
};

/// Turns the pages of the pager on its object, and goes from the last back to the first.
class ScrollSnapAutoPager : public Component {
 public:
  static void Describe(Type<ScrollSnapAutoPager>& type);

  /// In seconds of scaled time. The player's own swipes do not restart it.
  float interval = 5;

 private:
  void Update() override;

  float m_Timer = 0;
};

}  // namespace korvane
