#include "korvane/shell/startup/preload_manager.h"

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/scripthost/ilr_manager.h"
#include "korvane/ui/effects/effect_factory.h"
#include "korvane/ui/panels/ui_manager.h"

namespace korvane {
namespace {

/// The script host loads its assembly blocking, and a blocking load cannot wait for the player. Loaded first,
/// a damaged cached assembly that cannot be downloaded again asks, as any other load does; the blocking load
/// then finds it in memory. Any other error is left for the script host's own load to report.
Task<std::shared_ptr<TextAsset>> FetchScriptAssembly() {
  try {
    co_return co_await Content::LoadAsync<TextAsset>(ILRManager::kAssemblyKey);
  } catch (...) {
    co_return nullptr;
  }
}

}  // namespace

Task<> PreloadManager::PreloadAsync() {
  if (s_IsPreloaded) co_return;
  try {
    Localization::AddSource(co_await Content::LoadAsync<LanguageSource>("Localization"));
    const std::shared_ptr<TextAsset> assembly = co_await FetchScriptAssembly();
    ILRManager::Init();
    if (assembly) Content::Release(*assembly);
    co_await EffectFactory::InitializeAsync();
    co_await UIManager::PreloadPanelAsync("AuthPanel");
    s_IsPreloaded = true;
  } catch (...) {
    Log::Error("资源预加载失败，错误信息：{}", Errors::Message());
  }
}

}  // namespace korvane
