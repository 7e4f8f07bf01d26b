#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvane/platform/ui/image.h"
#include "korvane/platform/ui/slider.h"
#include "korvane/platform/ui/text.h"
#include "korvane/ui/panels/ui_panel_base.h"

namespace korvane {

/// The loading screen. Each show resets its texts and its bar, and picks a background at random.
class LoadingPanel : public UIPanelBase {
 public:
  static void Describe(Type<LoadingPanel>& type);

  /// `progress` runs from 0 to 1. A move that is under way goes on.
  void SetProgress(float progress);
  /// Moves the bar there, the whole of it in half a second of scaled time.
  void LerpProgress(float progress);

  void SetContent(const std::string& content) { contentLabel->setText(content); }
  void SetSubContent(const std::string& content) { subContentLabel->setText(content); }

  /// Whether the bar has reached its end since the last show.
  bool loadingCompleted() const { return m_LoadingCompleted; }

  UILayer layer() const override { return UILayer::Top; }
  bool dontDestroyOnClean() const override { return true; }

  std::vector<std::shared_ptr<Sprite>> backgroudSprites;
  Ref<Image> backgroundImage;
  Ref<Slider> progressbar;
  Ref<Text> contentLabel;
  Ref<Text> subContentLabel;
  Ref<Text> progressLabel;

 private:
  void OnAwake() override;
  void OnShow() override;
  void ShowPercentage(float value);

  bool m_LoadingCompleted = false;
};

}  // namespace korvane
