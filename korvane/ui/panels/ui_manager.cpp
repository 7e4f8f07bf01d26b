/*
 * Keeps track of panels in three static lists. `Adopt` puts a new instance in `s_PreloadedPanels`,
 * the first `FindPanel` moves it to `s_AllPanels`, and a show that succeeds also enters it in
 * `s_ShowingPanels`. `Hide` takes it off that last list alone, while `ReleasePanel` takes it off
 * all three and releases the instance. The scene's preload event runs `CleanPanels`, which goes
 * through `s_AllPanels` only.
 */
#include "korvane/ui/panels/ui_manager.h"

#include <algorithm>

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/type.h"
#include "korvane/ui/scenes/events/scene_events.h"

namespace korvane {
namespace {

Ref<UIPanelBase> FindIn(const std::vector<Ref<UIPanelBase>>& panels, const std::string& name) {
  for (const Ref<UIPanelBase>& panel : panels) {
    if (panel && panel->name() == name) return panel;
  }
  return nullptr;
}

bool HasKey(const std::string& key) {
  return std::ranges::any_of(Content::resourceLocators(), [&](const ResourceLocator& locator) {
    return std::ranges::count(locator.keys, key) > 0;
  });
}

}  // namespace

void UIManager::Describe(Type<UIManager>& type) {
  type.Base<ScreenAdapter>()
      .Field("normalLayer", &UIManager::m_NormalLayer)
      .Field("popupLayer", &UIManager::m_PopupLayer)
      .Field("topLayer", &UIManager::m_TopLayer)
      .Field("blockLayer", &UIManager::m_BlockLayer);
}

void UIManager::Awake() {
  // `OnDestroy` removes the same pair of object and method, so the two must stay alike.
  SceneEvents::onPreload().Add({this, &UIManager::OnScenePreload});
  ScreenAdapter::Awake();
}

void UIManager::OnDestroy() {
  SceneEvents::onPreload().Remove({this, &UIManager::OnScenePreload});
  ScreenAdapter::OnDestroy();
}

Ref<UIPanelBase> UIManager::FindPanel(const std::string& panelName) {
  if (Ref<UIPanelBase> live = FindIn(s_AllPanels, panelName)) return live;

  const Ref<UIPanelBase> preloaded = FindIn(s_PreloadedPanels, panelName);
  if (!preloaded) return nullptr;
  // A panel is in one of these two lists, not both. The move is what opens it to `CleanPanels`.
  std::erase(s_PreloadedPanels, preloaded);
  s_AllPanels.push_back(preloaded);
  return preloaded;
}

Task<bool> UIManager::PreloadPanelAsync(std::string panelName) {
  if (!hasInstance()) co_return false;
  // This counts as a lookup too: preloading one name twice moves the panel to `s_AllPanels` on the
  // second call, and the next scene change then releases it unless it is `dontDestroyOnClean`.
  if (FindPanel(panelName)) co_return true;
  co_return Adopt(co_await Content::InstantiateAsync(panelName, rootPanel()), panelName);
}

bool UIManager::PreloadPanel(const std::string& panelName) {
  return FindPanel(panelName) || Adopt(Content::Instantiate(panelName, rootPanel()), panelName);
}

bool UIManager::Adopt(const Ref<GameObject>& instance, const std::string& panelName) {
  if (!instance) return false;
  // `FindIn` compares object names, so the instance must carry the very name it was asked for by.
  instance->setName(panelName);
  const Ref<UIPanelBase> panel = instance->GetComponent<UIPanelBase>();
  if (!panel) {
    // Without a panel component no list would hold the instance, and nothing here could release it
    // later.
    Content::ReleaseInstance(*instance);
    return false;
  }
  // A template that was saved inactive would be created by its first show, and hide itself again.
  if (!panel->m_IsCreated) instance->SetActive(true);
  s_PreloadedPanels.push_back(panel);
  return true;
}

Ref<UIPanelBase> UIManager::Show(const std::string& panelName) {
  const Ref<UIPanelBase> panel = FindPanel(panelName);
  if (!panel || (panel->isShow() && !panel->allowForceShow())) return panel;

  try {
    panel->InternalShow();
  } catch (...) {
    // The hooks may have stopped halfway, so the panel is dropped from all lists and the next
    // request for its name loads a new one.
    ReleasePanel(panel);
    Log::Exception();
    return nullptr;
  }
  PutOnTop(*panel);
  // A forced show of a panel that is listed already keeps its old place, so that one erase in
  // `Hide` is enough.
  if (std::ranges::count(s_ShowingPanels, panel) == 0) s_ShowingPanels.push_back(panel);
  return panel;
}

void UIManager::PutOnTop(UIPanelBase& panel) {
  if (const Ref<RectTransform> container = GetLayerRectTransform(panel.layer())) {
    panel.transform().SetParent(container);
  } else {
    Log::Warning("The layer {} of {} has no container.", EnumName(panel.layer()), panel.name());
  }
  // Comes after the change of parent, because the order counts among the siblings of the new
  // container. Without a container the panel rises within its present parent.
  panel.transform().SetAsLastSibling();
}

// The name is taken by value because it is used again after the load has been awaited.
Task<Ref<UIPanelBase>> UIManager::ShowAsync(std::string panelName) {
  if (!hasInstance()) co_return nullptr;
  if (co_await PreloadPanelAsync(panelName)) co_return Show(panelName);

  // Most often a name written wrong, which would otherwise fail in silence.
  if (!HasKey(panelName)) {
    Log::Warning("UIManager.ShowAsync(\"{}\") gives null: the content has no such key.", panelName);
  } else {
    Log::Warning("UIManager.ShowAsync(\"{}\") gives null: that template has no panel component.", panelName);
  }
  co_return nullptr;
}

Ref<UIPanelBase> UIManager::Hide(const std::string& panelName) {
  const Ref<UIPanelBase> panel = FindIn(s_ShowingPanels, panelName);
  if (panel) Hide(*panel);
  return panel;
}

// The panel leaves the showing list as its hide begins, even if a hook throws. During the hide
// animation `isShow` is thus still true, while `Hide` by name already gives null.
void UIManager::Hide(UIPanelBase& targetPanel) {
  try {
    targetPanel.InternalHide();
  } catch (...) {
    Log::Error("{}", Errors::FullText());
  }
  std::erase(s_ShowingPanels, Ref(targetPanel));
}

bool UIManager::IsPanelShow(const std::string& panelName) {
  Ref<UIPanelBase> panel;
  return IsPanelShow(panelName, panel);
}

bool UIManager::IsPanelShow(const std::string& panelName, Ref<UIPanelBase>& panel) {
  // Looks the panel up, so even this question moves a preloaded one to `s_AllPanels`.
  panel = FindPanel(panelName);
  return panel && panel->isShow();
}

// The `Ref` is a copy on purpose: a reference to an element of one of the lists would not survive
// the erasing below, and the panel is needed after it. Null entries are swept out on the way.
void UIManager::ReleasePanel(Ref<UIPanelBase> panel) {
  if (!panel) return;
  for (Panels* panels : {&s_ShowingPanels, &s_AllPanels, &s_PreloadedPanels}) {
    std::erase_if(*panels, [&](const Ref<UIPanelBase>& each) { return !each || each == panel; });
  }
  Content::ReleaseInstance(panel->gameObject());
}

void UIManager::CleanPanels() {
  // Walks a reversed copy, because `ReleasePanel` erases from `s_AllPanels` during the loop.
  // Panels looked up as A, B, C are released as C, B, A.
  for (const Ref<UIPanelBase>& panel : Panels(s_AllPanels.rbegin(), s_AllPanels.rend())) {
    if (panel && !panel->dontDestroyOnClean()) ReleasePanel(panel);
  }
}

Ref<RectTransform> UIManager::GetLayerRectTransform(UILayer type) {
  // The layers belong to the manager object, not to the class. An instance of another type would
  // make this cast throw `std::bad_cast`.
  const auto& manager = dynamic_cast<UIManager&>(instance());
  // clang-format off
  switch (type) {
    case UILayer::Fixed:  return manager.m_FixedLayer;
    case UILayer::Normal: return manager.m_NormalLayer;
    case UILayer::Popup:  return manager.m_PopupLayer;
    case UILayer::Top:    return manager.m_TopLayer;
    case UILayer::Block:  return manager.m_BlockLayer;
  }
  // clang-format on
  return nullptr;
}

// A sub panel above the field wins over the panel that holds it. Null when the field is in
// neither.
Ref<RectTransform> UIManager::FindPanelAround(const Component& field) const {
  Ref<Component> panel = field.GetComponentInParent<UISubPanelBase>();
  if (!panel) panel = field.GetComponentInParent<UIPanelBase>();
  return panel ? panel->GetComponent<RectTransform>() : nullptr;
}

}  // namespace korvane
