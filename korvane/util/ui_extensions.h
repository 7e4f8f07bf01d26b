#pragma once

#include "korvane/platform/ui/input_field.h"
#include "korvane/platform/ui/scroll_rect.h"

namespace korvane {

/// Shortcuts for the controls.
class UIExtensions {
 public:
  /// Pass `forceRebuild` when the content has changed in this frame, so that its new size counts.
  static void ScrollToTop(ScrollRect& scrollRect, bool forceRebuild = false);
  static void ScrollToBottom(ScrollRect& scrollRect, bool forceRebuild = false);
  static void ForceRebuildContent(ScrollRect& scrollRect);

  static void FillParent(RectTransform& rectTransform);

  /// Gives the field the focus, with the caret behind its text.
  static void FocusInputField(InputField& inputField);
};

}  // namespace korvane
