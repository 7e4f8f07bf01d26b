#pragma once

#include "korvane/platform/core/event.h"
#include "korvane/platform/views/scroller.h"

namespace korvane::platform {

/// A pager: each child of `content` is a page as large as the pager. It needs a `Scroller` on its object,
/// which says whether the pages lie side by side or one below the other.
class ScrollSnap : public Component {
 public:
  static void Describe(Type<ScrollSnap>& type);

  int pageCount() const { return m_Content->childCount(); }
  /// From 0. It changes as a move begins.
  int currentPage() const { return m_CurrentPage; }

  /// All three keep within the pages. The first gets there at once.
  void JumpToPage(int page);
  void GoToPage(int page);
  void NextPage() { GoToPage(m_CurrentPage + 1); }

  Event<int> onPageChanged;

 private:
  void Awake() override;
  void LateUpdate() override;
  Scroller& scroller() const;
  void MoveToPage(int page, float seconds);
  void SetCurrentPage(int page);

  Ref<RectTransform> m_Content;
  /// An object whose children are toggles, one for each page. That of the current page is turned on.
  Ref<Transform> m_Pagination;

  int m_CurrentPage = 0;
};

}  // namespace korvane::platform
