#include "korvane/platform/script/script_domain.h"

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/script/crossing.h"
#include "korvane/platform/script/runtime.h"
#include "korvane/platform/script/symbol_file.h"

namespace korvane::platform {
namespace {

constexpr const char* kApiAssembly = "Korvane.Api.dll";

/// Never destroyed: a script object may be held by any static variable, and so outlive any other.
template <class T>
T& KeepForGood(std::unique_ptr<T> object) {
  static auto& s_Kept = *new std::vector<std::unique_ptr<T>>();
  return *s_Kept.emplace_back(std::move(object));
}

}  // namespace

std::filesystem::path ScriptDomain::defaultApiAssembly() {
  const std::filesystem::path folder = Files::programFolder();
  const bool isAbove = !exists(folder / kApiAssembly) && exists(folder.parent_path() / kApiAssembly);
  return (isAbove ? folder.parent_path() : folder) / kApiAssembly;
}

ScriptDomain& ScriptDomain::Create(const std::filesystem::path& apiAssembly) {
  ScriptDomain& domain = KeepForGood(std::unique_ptr<ScriptDomain>(new ScriptDomain()));
  Runtime& runtime = KeepForGood(std::make_unique<Runtime>(domain, apiAssembly));
  domain.m_Runtime = &runtime;
  domain.RegisterDelegate<void()>();
  Loop::Every(FramePhase::Tasks, [&runtime] { runtime.Call(HostCall::Pump); });
  Application::AtShutdown([&runtime] { runtime.DropHostObjects(); });
  return domain;
}

void ScriptDomain::LoadAssembly(ByteSpan bytes, std::optional<ByteSpan> symbols) {
  Marshal marshal(*this);
  ScriptValue symbolValue;
  if (symbols) {
    try {
      symbolValue = marshal.PackBytes(SymbolFile::ForRuntime(bytes, *symbols));
    } catch (const FormatException& refusal) {
      Log::Warning("The symbols of the script assembly are left out, and its traces name no lines: {}",
                   refusal.what());
    }
  }
  m_Runtime->Call(HostCall::Load, {marshal.PackBytes(bytes), symbolValue});
}

void ScriptDomain::RegisterShape(const ScriptShape& shape) { m_Runtime->Admit(shape); }

void ScriptDomain::RegisterAdaptor(std::unique_ptr<ScriptAdaptor> adaptor) {
  m_Runtime->AddAdaptor(std::move(adaptor));
}

void ScriptDomain::RegisterAsyncAdaptor() { m_Runtime->Call(HostCall::InstallContext); }

void ScriptDomain::ApplyBindings(const ScriptApi& api) {
  if (Marshal::UnpackText(m_Runtime->Call(HostCall::Fingerprint)[0]) != api.Fingerprint()) {
    throw InvalidOperationException("The assembly of the script bindings was made for another build.");
  }
  m_Runtime->Apply(api);
}

const ScriptType* ScriptDomain::FindType(const std::string& fullName) {
  return m_Runtime->FindType(fullName);
}

ScriptObject ScriptDomain::Instantiate(const std::string& fullName) {
  const ScriptType* type = FindType(fullName);
  return type && type->isScriptClass() ? type->Instantiate() : nullptr;
}

void ScriptDomain::CollectGarbage() { m_Runtime->Call(HostCall::Collect); }

int ScriptDomain::wrapperCount() const { return m_Runtime->wrapperCount(); }

}  // namespace korvane::platform
