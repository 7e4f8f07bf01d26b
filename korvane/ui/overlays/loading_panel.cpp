/*
 * Keeps a loading bar on a scale of 0 to 100, while callers give progress from 0 to 1. Progress is
 * either set at once or moved there by a tween, and the bar's change event writes the percentage
 * label in both cases. The completed flag is raised when the bar gets to its end, and only a new
 * show lowers it.
 */
#include "korvane/ui/overlays/loading_panel.h"

#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/util/collection_extensions.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

constexpr float kFull = 100;
// At this speed a move from 0.25 to 0.75 covers 50 units and takes a quarter of a second.
constexpr float kUnitsASecond = 200;

}  // namespace

void LoadingPanel::Describe(Type<LoadingPanel>& type) {
  type.Base<UIPanelBase>()
      .Field("backgroudSprites", &LoadingPanel::backgroudSprites)
      .Field("backgroundImage", &LoadingPanel::backgroundImage)
      .Field("progressbar", &LoadingPanel::progressbar)
      .Field("contentLabel", &LoadingPanel::contentLabel)
      .Field("subContentLabel", &LoadingPanel::subContentLabel)
      .Field("progressLabel", &LoadingPanel::progressLabel);
}

void LoadingPanel::OnAwake() {
  UIPanelBase::OnAwake();
  progressbar->setMinValue(0);
  progressbar->setMaxValue(kFull);
  // Whole steps keep fractions out of the percentage label.
  progressbar->setWholeNumbers(true);
  progressbar->onValueChanged.Add({this, &LoadingPanel::ShowPercentage});
}

void LoadingPanel::OnShow() {
  UIPanelBase::OnShow();
  SetContent("");
  SetSubContent(StringExtensions::Translate("加载中"));
  // SetProgress can only raise the flag, so it has to be cleared here.
  m_LoadingCompleted = false;
  if (!backgroudSprites.empty())
    backgroundImage->setSprite(CollectionExtensions::RandomElement(backgroudSprites));
  SetProgress(0);
}

void LoadingPanel::SetProgress(float progress) {
  progressbar->setValue(progress * kFull);
  // Reads the rounded value back from the bar, so 0.996 becomes 100 and already counts as
  // complete.
  if (progressbar->value() >= kFull) m_LoadingCompleted = true;
}

void LoadingPanel::LerpProgress(float progress) {
  const float target = progress * kFull;
  // After a move to 0.996 the bar stands at 100 without the flag, because that target was 99.6. A
  // following call with 1 lands here, where no tween is needed, and raises it.
  if (target == progressbar->value()) {
    // The bar rounds, so it may have got here on its way to a little less.
    if (target >= kFull) m_LoadingCompleted = true;
    return;
  }
  // Drops the earlier move, so that two tweens do not pull the bar to different targets.
  Tweens::Kill(*progressbar);
  const Tween move = UITweens::Value(*progressbar, target, kUnitsASecond).SetSpeedBased();
  if (target >= kFull) move.OnComplete({this, [this] { m_LoadingCompleted = true; }});
}

void LoadingPanel::ShowPercentage(float value) { progressLabel->setText(fmt::format("{}%", value)); }

}  // namespace korvane
