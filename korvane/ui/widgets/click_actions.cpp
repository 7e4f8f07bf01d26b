/*
 * Turns pointer clicks into opening a panel or a web link. OnClickBehaviour settles whether a
 * click counts and hands it to the subclass; the link classes handle the click themselves and go
 * by the link that LinkUnderPointer finds, without asking whether a control is interactable.
 */
#include "korvane/ui/widgets/click_actions.h"

#include <optional>

#include "korvane/platform/core/type.h"
#include "korvane/platform/device/device.h"
#include "korvane/platform/render/camera.h"
#include "korvane/platform/ui/text.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/util/string_extensions.h"

namespace korvane {
namespace {

// Takes the name by value, since the caller's string might not outlive the wait.
Task<> ShowOrApologise(std::string panelName) {
  if (co_await UIManager::ShowAsync(panelName)) co_return;
  HintMessagePanel::Show(StringExtensions::Translate("该功能尚未开放，敬请期待！"));
}

std::optional<std::string> LinkUnderPointer(const Component& owner, const PointerEventData& data) {
  const Text& label = *owner.GetComponent<Text>();
  const int index = label.FindIntersectingLink(data.position, data.pointerPressRaycast.camera);
  return index < 0 ? std::nullopt : std::optional(label.GetLinkId(index));
}

}  // namespace

void OnClickBehaviour::OnPointerClick(const PointerEventData&) {
  // An object without a control counts as interactable.
  !m_Selectable || m_Selectable->IsInteractable() ? OnClick() : OnError();
}

void ShowPanelOnClick::Describe(Type<ShowPanelOnClick>& type) {
  type.Field("panelName", &ShowPanelOnClick::panelName);
}

void ShowPanelOnClick::OnClick() { ShowOrApologise(panelName); }

void ShowPanelOnClickTMPLink::Describe(Type<ShowPanelOnClickTMPLink>& type) {
  type.Field("linkId", &ShowPanelOnClickTMPLink::linkId)
      .Field("panelName", &ShowPanelOnClickTMPLink::panelName);
}

void ShowPanelOnClickTMPLink::OnPointerClick(const PointerEventData& data) {
  // An empty optional equals no string, so a click beside the links does nothing, even if linkId
  // is empty.
  if (LinkUnderPointer(*this, data) == linkId) UIManager::ShowAsync(panelName);
}

void OpenURLOnClickTMPLink::OnPointerClick(const PointerEventData& data) {
  const std::string link = LinkUnderPointer(*this, data).value_or("");
  if (link.find(LINK_URL_PREFIX_NAME) == std::string::npos) return;
  Device::current().OpenUrl(link.substr(LINK_URL_PREFIX_NAME.size()));
}

}  // namespace korvane
