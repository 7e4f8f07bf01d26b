#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "korvane/platform/script/script_adaptor.h"
#include "korvane/platform/script/script_type.h"

namespace korvane::platform {

class ScriptApi;

/// One world of script code, with its own assemblies, objects and static state. It lives until the process
/// ends, and belongs to the main thread. The first one starts the .NET runtime.
class ScriptDomain {
 public:
  /// The runtime's side of a domain, known only to this folder's sources.
  struct Runtime;

  /// "Korvane.Api.dll" beside the program, or in the folder above it as in a build tree.
  static std::filesystem::path defaultApiAssembly();

  /// Throws `IOException` when the assembly of the bindings cannot be loaded.
  static ScriptDomain& Create(const std::filesystem::path& apiAssembly = defaultApiAssembly());

  /// Throws for bytes that are no assembly, or whose classes cannot be loaded. The runtime does not verify
  /// code, so check the bytes' digest first, and that of `symbols` too.
  ///
  /// With `symbols`, the ".mdb" file that mcs -debug wrote beside the assembly, the traces of its errors name
  /// the source file and line of each frame. Symbols of another build, or whose tables do not fit in them
  /// (empty ones too), are left out with a warning, and the assembly loads without them.
  void LoadAssembly(ByteSpan bytes, std::optional<ByteSpan> symbols = std::nullopt);

  /// Lets script functions with this signature be handed to the host; `void()` needs no entry. Include
  /// "crossing.h" to call this and the next.
  template <class Signature>
  void RegisterDelegate();
  /// Lets script functions be handed over as a `NamedCallback`, given that its signature is registered.
  template <class Callback>
  void RegisterConvertor();
  void RegisterAdaptor(std::unique_ptr<ScriptAdaptor> adaptor);
  /// Makes the script's async methods resume on the main thread, and logs the errors that they let out.
  void RegisterAsyncAdaptor();

  /// Opens the script's way to the host. `api` must outlive the domain. Throws `InvalidOperationException`
  /// when the domain's assembly was generated from other bindings.
  void ApplyBindings(const ScriptApi& api);

  /// A class of the script, or else of the bindings, by its full name. Null when there is none.
  const ScriptType* FindType(const std::string& fullName);

  /// A new object of the script's class with that name. Empty when the script has no such class.
  ScriptObject Instantiate(const std::string& fullName);

  /// Collects now, and lets go of the host's objects that the script has dropped.
  void CollectGarbage();
  /// How many objects of the host the script has wrappers for.
  int wrapperCount() const;

  Runtime& runtime() const { return *m_Runtime; }

 private:
  ScriptDomain() = default;

  void RegisterShape(const ScriptShape& shape);

  Runtime* m_Runtime = nullptr;
};

}  // namespace korvane::platform
