#pragma once

#include <string>

#include "korvane/platform/ui/selectable.h"

namespace korvane {

/// The base of the click actions. A click reaches `OnClick` unless a control on the object is not
/// interactable.
class OnClickBehaviour : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData& data) final;

 protected:
  void Awake() override { m_Selectable = GetComponent<Selectable>(); }
  virtual void OnClick() = 0;
  virtual void OnError() {}

 private:
  Ref<Selectable> m_Selectable;
};

/// Shows a panel, or a toast that says that it is not there yet.
class ShowPanelOnClick : public OnClickBehaviour {
 public:
  static void Describe(Type<ShowPanelOnClick>& type);

  std::string panelName;

 private:
  void OnClick() override;
};

/// Shows a panel when the link `linkId` of the text on its object is clicked.
class ShowPanelOnClickTMPLink : public Component, public IPointerClickHandler {
 public:
  static void Describe(Type<ShowPanelOnClickTMPLink>& type);

  void OnPointerClick(const PointerEventData& data) override;

  std::string linkId;
  std::string panelName;
};

/// Opens links such as <link="URL:https://example.com"> of the text on its object in the browser.
class OpenURLOnClickTMPLink : public Component, public IPointerClickHandler {
 public:
  static constexpr std::string_view LINK_URL_PREFIX_NAME = "URL:";

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace korvane
