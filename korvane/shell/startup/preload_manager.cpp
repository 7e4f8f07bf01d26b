#include "korvane/shell/startup/preload_manager.h"

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/scripthost/ilr_manager.h"
#include "korvane/ui/effects/effect_factory.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {

Task<> PreloadManager::PreloadAsync() {
  if (s_IsPreloaded) co_return;
  try {
    Localization::AddSource(co_await Content::LoadAsync<LanguageSource>("Localization"));
    ILRManager::Init();
    co_await EffectFactory::InitializeAsync();
    co_await UIManager::PreloadPanelAsync("AuthPanel");
    s_IsPreloaded = true;
  } catch (...) {
    Log::Error("资源预加载失败，错误信息：{}", Errors::Message());
  }
}

}  // namespace korvane
