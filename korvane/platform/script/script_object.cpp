#include "korvane/platform/script/script_object.h"

#include <atomic>

#include "korvane/platform/core/loop.h"
#include "korvane/platform/script/runtime.h"

namespace korvane::platform {
namespace {

std::atomic<int> s_LiveCount = 0;

}  // namespace

struct ScriptObject::Handle {
  Handle(ScriptDomain& domain, void* address)
      : domain(domain), id(mono_gchandle_new(static_cast<MonoObject*>(address), false)) {
    ++s_LiveCount;
  }
  Handle(const Handle&) = delete;
  ~Handle() {
    --s_LiveCount;
    // The runtime does not know the host's other threads.
    if (MainThread::isCurrent()) {
      mono_gchandle_free(id);
    } else {
      MainThread::Post([id = id] { mono_gchandle_free(id); });
    }
  }

  ScriptDomain& domain;
  std::uint32_t id;
};

ScriptObject::ScriptObject(ScriptDomain& domain, void* address)
    : m_Handle(address ? std::make_shared<Handle>(domain, address) : nullptr) {}

ScriptDomain& ScriptObject::domain() const {
  if (!m_Handle) throw MissingObjectException("There is no script object.");
  return m_Handle->domain;
}

const ScriptType& ScriptObject::type() const {
  ScriptDomain::Runtime& runtime = domain().runtime();
  runtime.Enter();
  return runtime.TypeOf(mono_object_get_class(static_cast<MonoObject*>(address())));
}

std::string ScriptObject::ToString() const {
  ScriptDomain::Runtime& runtime = domain().runtime();
  runtime.Enter();
  return Marshal::UnpackText(runtime.Call(HostCall::ToText, {ScriptValue{address()}})[0]);
}

void* ScriptObject::address() const { return m_Handle ? mono_gchandle_get_target(m_Handle->id) : nullptr; }

int ScriptObject::liveCount() { return s_LiveCount; }

std::shared_ptr<void> ScriptObject::As(const std::type_info& type) const {
  if (!m_Handle) return nullptr;
  Marshal marshal(domain());
  ScriptDomain::Runtime& runtime = domain().runtime();
  const BoundClass* bound = runtime.bindings().Find(type);
  if (!bound || bound->kind == BoundClass::Kind::Record) return nullptr;

  // The class of an interface is that of its stand-in, which implements nothing else.
  MonoClass* wanted = runtime.ClassOf(*bound);
  void* cursor = nullptr;
  if (bound->kind == BoundClass::Kind::Interface) wanted = mono_class_get_interfaces(wanted, &cursor);
  if (!mono_object_isinst(static_cast<MonoObject*>(address()), wanted)) return nullptr;

  const HostRef ref = marshal.UnpackKept({ScriptShape::Kind::Class, "", &type}, {address()});
  return {ref.owner, ref.pointer};
}

std::string ScriptAdaptorObject::ToString() const {
  if (std::exchange(m_IsInvokingToString, true)) return m_Instance.type().fullName();
  const std::unique_ptr<bool, void (*)(bool*)> reset(&m_IsInvokingToString,
                                                     [](bool* flag) { *flag = false; });
  return m_Instance.ToString();
}

}  // namespace korvane::platform
