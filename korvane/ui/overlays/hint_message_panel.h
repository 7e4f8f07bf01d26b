#pragma once

#include <string>
#include <vector>

#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

namespace platform {
class Text;
}

enum class HintLevel { Info, Warning, Error };

/// One line of `HintMessagePanel`.
class HintMessageItem : public Component {
 public:
  static void Describe(Type<HintMessageItem>& type);

  HintMessageItem& SetContent(const std::string& content, Color color);
  /// Added when it is missing.
  CanvasGroup& canvasGroup();

  Ref<Text> contentLabel;
};

/// Toasts: short lines that pop in, stay a while and fade, on scaled time. It loads itself on first use.
class HintMessagePanel : public UIPanelBase {
 public:
  static constexpr float DEFAULT_DURATION = 3;

  static void Describe(Type<HintMessagePanel>& type);

  /// An empty text is ignored.
  static void Show(const std::string& content, HintLevel hintLevel = HintLevel::Info);

  UILayer layer() const override { return UILayer::Top; }
  AnimationType animationType() const override { return AnimationType::None; }
  bool allowForceShow() const override { return true; }
  bool dontDestroyOnClean() const override { return true; }

  Ref<RectTransform> container;
  Ref<HintMessageItem> msgItemPrefab;

 private:
  void OnAwake() override;
  void OnHide() override;
  HintMessageItem& TakeFreeLine();
  HintMessageItem& AddLine();
  void FreeAllLines();
  Color ColorOf(HintLevel level) const;

  static inline Ref<HintMessagePanel> s_Instance;

  Color m_InfoColor = Color::FromBytes(255, 212, 88);
  Color m_WarningColor = Color::FromBytes(255, 222, 48);
  Color m_ErrorColor{1, 0, 0, 1};
  /// A line is free while it is inactive.
  std::vector<Ref<HintMessageItem>> m_MsgItemList;
};

}  // namespace korvane
