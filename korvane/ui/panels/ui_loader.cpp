/*
 * Starts one independent `Load` for each entry that is not `Standalone`, which waits out its delay
 * and then hands the panel's name to `UIManager`. Neither the loader nor `Load` waits for the
 * panel or looks at the result.
 */
#include "korvane/ui/panels/ui_loader.h"

#include "korvane/platform/async/tasks.h"
#include "korvane/platform/core/type.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {
namespace {

// Takes the entry by value, since the coroutine may still be waiting when the loop in `Start` has
// ended.
Task<> Load(UIPanelInfo info) {
  if (info.loadDelay > 0) co_await Tasks::DelaySeconds(info.loadDelay);
  if (info.preloadOnly) {
    UIManager::PreloadPanelAsync(info.panelName);
  } else {
    UIManager::ShowAsync(info.panelName);
  }
}

}  // namespace

void UIPanelInfo::Describe(Type<UIPanelInfo>& type) {
  type.Field("panelName", &UIPanelInfo::panelName)
      .Field("platform", &UIPanelInfo::platform)
      .Field("loadDelay", &UIPanelInfo::loadDelay)
      .Field("preloadOnly", &UIPanelInfo::preloadOnly);
}

void UILoader::Describe(Type<UILoader>& type) { type.Field("panelInfos", &UILoader::panelInfos); }

void UILoader::Start() {
  for (const UIPanelInfo& info : panelInfos) {
    if (info.platform != UIPlatform::Standalone) Load(info);
  }
}

}  // namespace korvane
