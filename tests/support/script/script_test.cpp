#include "tests/support/script/script_test.h"

#include "korvane/platform/core/files.h"
#include "korvane/scripthost/components.h"
#include "korvane/scripthost/ilr_manager.h"

namespace korvane::test {

void StartScriptHost(const std::filesystem::path& assembly) {
  RegisterScriptHostComponents();
  ILRManager::InitFrom([&](const std::string& key) -> std::shared_ptr<Asset> {
    if (key != ILRManager::kSymbolsKey) return std::make_shared<TextAsset>(Files::ReadBytes(assembly));
    const std::filesystem::path symbols = std::filesystem::path(assembly) += ".mdb";
    return exists(symbols) ? std::make_shared<TextAsset>(Files::ReadBytes(symbols)) : nullptr;
  });
}

ScriptObject NewScriptObject(const std::string& className) {
  const ScriptObject object = ILRApp::isLoaded() ? ILRApp::app()->Instantiate(className) : nullptr;
  if (!object) throw ArgumentException("The script has no class " + className);
  return object;
}

}  // namespace korvane::test
