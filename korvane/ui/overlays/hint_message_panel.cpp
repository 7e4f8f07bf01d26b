/*
 * Shows short messages on a pool of reusable lines. Show takes an inactive line or adds one, pops
 * it in, fills it and starts a timer that fades it away. The end of the fade deactivates the line,
 * and that alone returns it to the pool. The active state is thus the only record of which lines
 * are in use.
 */
#include "korvane/ui/overlays/hint_message_panel.h"

#include "korvane/platform/tween/tween.h"
#include "korvane/platform/ui/canvas_group.h"
#include "korvane/platform/ui/text.h"
#include "korvane/platform/ui/ui_tweens.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/game_object_extensions.h"

namespace korvane {
namespace {

// A minimum made at load: a template with one line gets two more. The pool grows when all lines
// are busy and does not shrink.
constexpr std::size_t kLinesKeptReady = 3;
constexpr float kPopSeconds = 0.25f;
constexpr float kFadeSeconds = 0.5f;

void FadeAway(HintMessageItem& line) {
  UITweens::Fade(line.canvasGroup(), 0, kFadeSeconds).OnComplete({&line, [&line] {
                                                                    line.gameObject().SetActive(false);
                                                                  }});
}

}  // namespace

void HintMessageItem::Describe(Type<HintMessageItem>& type) {
  type.Field("contentLabel", &HintMessageItem::contentLabel);
}

HintMessageItem& HintMessageItem::SetContent(const std::string& content, Color color) {
  contentLabel->setText(content);
  contentLabel->setColor(color);
  return *this;
}

CanvasGroup& HintMessageItem::canvasGroup() {
  return *GameObjectExtensions::CheckComponent<CanvasGroup>(gameObject());
}

void HintMessagePanel::Describe(Type<HintMessagePanel>& type) {
  type.Base<UIPanelBase>()
      .Field("container", &HintMessagePanel::container)
      .Field("msgItemPrefab", &HintMessagePanel::msgItemPrefab)
      .Field("infoColor", &HintMessagePanel::m_InfoColor)
      .Field("warningColor", &HintMessagePanel::m_WarningColor)
      .Field("errorColor", &HintMessagePanel::m_ErrorColor);
}

void HintMessagePanel::Show(const std::string& content, HintLevel hintLevel) {
  if (content.empty()) return;
  if (!s_Instance) UIManager::PreloadPanel<HintMessagePanel>();
  s_Instance = UIManager::Show<HintMessagePanel>();

  HintMessageItem& line = s_Instance->TakeFreeLine();
  // The line starts twice as wide and a tenth as high, then springs to its normal size, slightly
  // past it at first.
  Tweens::Scale(line.transform(), Vector3(1), kPopSeconds).From(Vector3(2, 0.1f, 1)).SetEase(Ease::OutBack);
  line.SetContent(content, s_Instance->ColorOf(hintLevel));
  // The wait counts from the show, pop included, so a line is busy for 3 + 0.5 = 3.5 seconds. With
  // three lines, a fourth message inside that time adds a line.
  CommonUtils::DelaySecondDoAction(DEFAULT_DURATION, {&line, [&line] { FadeAway(line); }});
}

void HintMessagePanel::OnAwake() {
  UIPanelBase::OnAwake();
  m_MsgItemList = GetComponentsInChildren<HintMessageItem>();
  while (m_MsgItemList.size() < kLinesKeptReady) AddLine();
  // New lines may come out of the prefab active, which would make them count as taken.
  FreeAllLines();
  transform().SetAsFirstSibling();
}

void HintMessagePanel::OnHide() {
  UIPanelBase::OnHide();
  // Without this, lines cut off by the hide would still be there at the next show.
  FreeAllLines();
}

HintMessageItem& HintMessagePanel::TakeFreeLine() {
  const auto isFree = [](const Ref<HintMessageItem>& each) {
    return each && !each->gameObject().activeSelf();
  };
  const auto free = std::ranges::find_if(m_MsgItemList, isFree);
  HintMessageItem& line = free == m_MsgItemList.end() ? AddLine() : **free;
  // The last fade left a reused line at alpha 0.
  line.canvasGroup().setAlpha(1);
  // Lines are reused in list order, so the newest has to be moved to the end of the container to
  // keep messages in order of arrival.
  line.transform().SetAsLastSibling();
  line.gameObject().SetActive(true);
  return line;
}

HintMessageItem& HintMessagePanel::AddLine() {
  // The reference is to the component and not to the list's entry, so it stays valid when the list
  // grows.
  return *m_MsgItemList.emplace_back(Instantiate(*msgItemPrefab, container));
}

void HintMessagePanel::FreeAllLines() {
  for (const Ref<HintMessageItem>& line : m_MsgItemList) line->gameObject().SetActive(false);
}

Color HintMessagePanel::ColorOf(HintLevel level) const {
  if (level == HintLevel::Info) return m_InfoColor;
  if (level == HintLevel::Warning) return m_WarningColor;
  // A value outside the three levels falls back to white.
  return level == HintLevel::Error ? m_ErrorColor : kWhite;
}

}  // namespace korvane
