/*
 * Brings up the script runtime: it creates a domain, loads the assembly, registers what crosses
 * between script and framework, applies the bindings and only then publishes the domain through
 * ILRApp. InitFrom does the work, and Init merely names the content system as the source.
 * Exceptions after the JSON set-up end in the log, so the caller is not told of them.
 */
#include "korvane/scripthost/ilr_manager.h"

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/scripthost/bindings/bindings.h"
#include "korvane/scripthost/json/ilruntime_json_converter.h"

namespace korvane {
namespace {

/// Never destroyed, like the domains that use it.
const ScriptApi& FrameworkApi() {
  // Built at the first call and then shared, so a second start does not build the bindings again.
  static const ScriptApi& s_Api = *new ScriptApi(BindFramework());
  return s_Api;
}

/// Symbols are a help and not a need, so the script runs without them, also when their file fails its check.
std::shared_ptr<TextAsset> LoadSymbols(const AssetResolver& load) {
  try {
    // An asset of another type casts to null, which also means no symbols, but gives no warning.
    return std::dynamic_pointer_cast<TextAsset>(load(ILRManager::kSymbolsKey));
  } catch (...) {
    Log::Warning("The symbols of the script assembly are left out, and its traces name no lines: {}",
                 Errors::Message());
    return nullptr;
  }
}

}  // namespace

void ILRManager::Init() { InitFrom(&Content::Load<TextAsset>); }

void ILRManager::InitFrom(const AssetResolver& load) {
  InstallJsonDefaults();
  try {
    s_AppDomain = &ScriptDomain::Create();
    s_AssemblyStream = std::dynamic_pointer_cast<TextAsset>(load(kAssemblyKey));
    // Covers both a null from the loader and an asset that is not a TextAsset.
    if (!s_AssemblyStream)
      throw IOException(fmt::format("There is no assembly with the key {}.", kAssemblyKey));
    s_SymbolStream = LoadSymbols(load);
    // Stays without a value, rather than holding an empty span, when there are no symbols.
    std::optional<ByteSpan> symbols;
    if (s_SymbolStream) symbols = s_SymbolStream->bytes();
    s_AppDomain->LoadAssembly(s_AssemblyStream->bytes(), symbols);
    RegisterAppDomain(*s_AppDomain);
    s_AppDomain->ApplyBindings(FrameworkApi());

    Log::Info("The script runtime (Mono) was initialised successfully.");
    ILRApp::Init(*s_AppDomain);
    // Removing first keeps a single handler however often the host is started.
    Application::onQuit.Remove(&UnInit);
    Application::onQuit.Add(&UnInit);
  } catch (...) {
    Log::Error("Initialisation of the script runtime (Mono) failed: {}", Errors::FullText());
  }
}

void ILRManager::RegisterAppDomain(ScriptDomain& appDomain) {
  RegisterDelegates(appDomain);
  RegisterDelegateConvertors(appDomain);
  RegisterAdaptors(appDomain);
  ObjectMapper::RegisterRedirections(appDomain);
}

void ILRManager::InstallJsonDefaults() {
  auto& factory = JsonSerializer::defaultSettings;
  s_DefaultJsonSettings = factory ? factory() : nullptr;
  if (!s_DefaultJsonSettings) {
    s_DefaultJsonSettings = std::make_shared<JsonSerializerSettings>();
    // The factory hands out the shared object itself, so the converter added below also reaches
    // those who ask for the defaults later.
    factory = [] { return s_DefaultJsonSettings; };
  }
  s_DefaultJsonSettings->converters.push_back(std::make_shared<ILRuntimeJsonConverter>());
}

}  // namespace korvane
