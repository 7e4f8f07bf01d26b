/*
 * Sets scroll views, rectangles and input fields to common states, directly on the control that is
 * passed in.
 */
#include "korvane/util/ui_extensions.h"

#include <limits>

namespace korvane {

void UIExtensions::ScrollToTop(ScrollRect& scrollRect, bool forceRebuild) {
  // The rebuild has to come before the position, which is relative to the content's size.
  if (forceRebuild) ForceRebuildContent(scrollRect);
  // The normalized position runs from 0 at the bottom to 1 at the top.
  scrollRect.setVerticalNormalizedPosition(1);
}

void UIExtensions::ScrollToBottom(ScrollRect& scrollRect, bool forceRebuild) {
  if (forceRebuild) ForceRebuildContent(scrollRect);
  scrollRect.setVerticalNormalizedPosition(0);
}

void UIExtensions::ForceRebuildContent(ScrollRect& scrollRect) { Layout::RebuildNow(*scrollRect.content()); }

void UIExtensions::FillParent(RectTransform& rectTransform) {
  // With the anchors in the parent's corners, zero offsets leave no margin.
  rectTransform.setAnchorMin({0, 0});
  rectTransform.setAnchorMax({1, 1});
  rectTransform.setOffsetMin({0, 0});
  rectTransform.setOffsetMax({0, 0});
}

void UIExtensions::FocusInputField(InputField& inputField) {
  inputField.ActivateInputField();
  // Larger than any text's length, so the length need not be known.
  inputField.setCaretPosition(std::numeric_limits<int>::max());
}

}  // namespace korvane
