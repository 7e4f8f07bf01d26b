#include "korvane/platform/script/runtime.h"

#include <fmt/core.h>
#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/reflection.h>

#include <cstdlib>

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/loop.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The collector finds the objects that the host is using by scanning the stack, so locals must really lie
// there: the check of use after return keeps them in frames of its own on the heap, where the collector
// neither sees nor updates them. The runtime brings its own signal stacks, and never frees its tables. The
// sanitizer's own defaults are weak, and would win over weak ones here, so these are strong.
extern "C" const char* __asan_default_options() {
  return "detect_stack_use_after_return=0:use_sigaltstack=0";
}
extern "C" const char* __lsan_default_suppressions() { return "leak:libmonosgen\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
#endif

namespace korvane::platform {
namespace {

using Runtime = ScriptDomain::Runtime;

/// What the C# side asks of the host besides bound members, whose ids begin at 0. See `Native` there.
enum Request { kCallFunction = -1, kAdopt = -2, kRelease = -3, kReport = -4 };

Runtime* s_Entered = nullptr;

void CallMember(Runtime& runtime, const BoundMember& member, ScriptFrame& frame) {
  // What a static member gives by reference is there for good.
  static const auto s_Process = std::make_shared<char>();
  HostRef self;
  Marshal marshal(runtime.owner, self);
  if (member.isStatic) {
    self.owner = s_Process;
  } else {
    marshal.UnpackRequired({ScriptShape::Kind::Class, "", member.owner->type}, frame[0], self);
  }
  member.thunk(member.target.data(), marshal, self.pointer, frame);
}

void Serve(Runtime& runtime, int id, ScriptFrame& frame) {
  switch (id) {
    case kCallFunction: {
      const HostRef function = runtime.HelperOf(frame[0].reference);
      Marshal marshal(runtime.owner, function);
      return (*static_cast<Marshal::HostFunction*>(function.pointer))(marshal, frame);
    }
    case kAdopt:
      return runtime.Adopt(frame[1].reference, frame[0].reference);
    case kRelease:
      return runtime.Release(reinterpret_cast<WrapperCell*>(frame[0].integers[0]));
    case kReport:
      if (const auto error = runtime.ToHostError(static_cast<MonoObject*>(frame[0].reference));
          !Errors::Is<OperationCanceledException>(error)) {
        Log::Exception(error);
      }
      return;
    default:
      return CallMember(runtime, runtime.bindings().members()[id], frame);
  }
}

/// The script's one way into the host. An error must not unwind through the script's frames, so it is
/// returned, and thrown anew on the other side.
MonoObject* Dispatch(Runtime* runtime, int id, ScriptFrame* frame) noexcept {
  MonoObject* error = nullptr;
  try {
    Serve(*runtime, id, *frame);
  } catch (...) {
    error = runtime->ToScriptError(std::current_exception());
  }
  // The host may have run code of another domain meanwhile.
  runtime->Enter();
  return error;
}

MonoBoolean IsAlive(const WrapperCell* cell) noexcept { return cell && cell->isAlive(); }

void StartRuntime() {
  // In its default mode the runtime expects every native frame to cooperate with the collector.
  setenv("MONO_THREADS_SUSPEND", "preemptive", true);
  mono_config_parse(nullptr);
  // An error on one of the script's own threads is to end that thread, and not the game.
  mono_config_parse_memory(R"(<configuration><legacyUnhandledExceptionPolicy enabled="1"/></configuration>)");
  // A crash of the host is not the runtime's to report.
  mono_set_signal_chaining(true);
  // So that an assembly loaded with its symbols names files and lines in its traces. It has to come before
  // the first assembly is loaded.
  mono_debug_init(MONO_DEBUG_FORMAT_MONO);
  mono_jit_init_version("Korvane", "v4.0.30319");
  mono_add_internal_call("Korvane.Interop.Native::Dispatch", reinterpret_cast<const void*>(&Dispatch));
  mono_add_internal_call("Korvane.Interop.Native::IsAlive", reinterpret_cast<const void*>(&IsAlive));
}

}  // namespace

Runtime::Runtime(ScriptDomain& owner, const std::filesystem::path& apiAssembly) : owner(owner) {
  if (!mono_get_root_domain()) StartRuntime();
  domain = mono_domain_create_appdomain(std::string("Script").data(), nullptr);
  // System.Net will not start in a domain that names no configuration file. The file need not exist.
  mono_domain_set_config(domain, apiAssembly.parent_path().c_str(), "Korvane.config");
  mono_domain_set(domain, false);
  s_Entered = nullptr;

  MonoAssembly* assembly = mono_domain_assembly_open(domain, apiAssembly.c_str());
  const auto find = [&](const char* name) {
    MonoClass* found =
        assembly ? mono_class_from_name(mono_assembly_get_image(assembly), "Korvane.Interop", name) : nullptr;
    if (!found)
      throw IOException(fmt::format("Cannot load the script bindings from {}.", apiAssembly.string()));
    return found;
  };
  valueClass = find("Value");
  wrapperClass = find("NativeObject");
  cellOffset = mono_field_get_offset(mono_class_get_field_from_name(wrapperClass, "cell"));
  for (const auto& call : EnumMembers<HostCall>()) {
    hostCalls.push_back(mono_class_get_method_from_name(find("Host"), std::string(call.name).c_str(), 1));
    if (!hostCalls.back()) throw IOException(fmt::format("{} is of another version.", apiAssembly.string()));
  }
  Call(HostCall::Attach, {ScriptValue::Integer(reinterpret_cast<std::intptr_t>(this))});
}

void Runtime::Enter() {
  if (!MainThread::isCurrent()) throw InvalidOperationException("Scripts run on the main thread only.");
  if (s_Entered == this) return;
  mono_domain_set(domain, false);
  s_Entered = this;
}

const ScriptApi& Runtime::bindings() const {
  if (!api) throw InvalidOperationException("The script bindings have not been applied.");
  return *api;
}

ScriptFrame Runtime::Call(HostCall call, ScriptFrame frame) {
  Enter();
  void* argument = &frame;
  Invoke(hostCalls[static_cast<int>(call)], nullptr, &argument);
  return frame;
}

void Runtime::Apply(const ScriptApi& bound) {
  api = &bound;
  boundClasses.assign(bound.classes().size(), nullptr);
}

const ScriptType& Runtime::TypeOf(MonoClass* runtimeClass) {
  return types.try_emplace(runtimeClass, owner, runtimeClass).first->second;
}

const ScriptType* Runtime::FindType(const std::string& fullName) {
  if (const auto found = typesByName.find(fullName); found != typesByName.end()) return found->second;

  // Names that lead nowhere are not kept: they may come from a peer.
  void* type = Call(HostCall::FindType, {Marshal(owner).PackText(fullName)})[0].reference;
  if (!type) return nullptr;
  MonoType* runtimeType = mono_reflection_type_get_type(static_cast<MonoReflectionType*>(type));
  return typesByName[fullName] = &TypeOf(mono_class_from_mono_type(runtimeType));
}

MonoClass* Runtime::ClassOf(const BoundClass& type) {
  MonoClass*& known = boundClasses[type.index];
  if (!known) {
    void* managedType = Call(HostCall::ClassOf, {ScriptValue::Integer(type.index)})[0].reference;
    known = mono_class_from_mono_type(
        mono_reflection_type_get_type(static_cast<MonoReflectionType*>(managedType)));
  }
  return known;
}

}  // namespace korvane::platform
