#pragma once

#include <memory>

#include "korvane/platform/core/asset.h"
#include "korvane/scripthost/domain/ilr_app.h"

namespace korvane {

struct JsonSerializerSettings;

/// Starts the script host. No script code runs until a bridge creates its script object.
class ILRManager {
 public:
  static constexpr const char* kAssemblyKey = "Korvane.HotUpdate";
  /// The assembly's symbols, which mcs writes as Korvane.HotUpdate.dll.mdb, shipped as
  /// Korvane.HotUpdate.mdb.bytes. With them, a script's trace names the file and line of each frame. They
  /// are optional.
  static constexpr const char* kSymbolsKey = "Korvane.HotUpdate.mdb";

  /// Loads the asset `kAssemblyKey`, with `kSymbolsKey` when there is one, into a new domain and publishes
  /// that as `ILRApp::app`. A failure is logged and leaves `ILRApp` as it was. Objects of an earlier domain
  /// go on working. Symbols that cannot be loaded are left out with a warning.
  static void Init();
  /// The same for a program that has its assembly from elsewhere than the content system.
  static void InitFrom(const AssetResolver& load);

  /// Registers all that script code needs in order to be handed to the framework.
  static void RegisterAppDomain(ScriptDomain& appDomain);

  /// Called at quit. There is nothing to release: a domain lives as long as the process.
  static void UnInit() {}

 private:
  static void InstallJsonDefaults();

  // In registrations.cpp, from the tables of bindings/callback_tables.h.
  static void RegisterDelegates(ScriptDomain& appDomain);
  static void RegisterDelegateConvertors(ScriptDomain& appDomain);
  static void RegisterAdaptors(ScriptDomain& appDomain);

  static inline std::shared_ptr<TextAsset> s_AssemblyStream;
  /// Null when there are none.
  static inline std::shared_ptr<TextAsset> s_SymbolStream;
  static inline ScriptDomain* s_AppDomain = nullptr;
  static inline std::shared_ptr<JsonSerializerSettings> s_DefaultJsonSettings;
};

}  // namespace korvane
