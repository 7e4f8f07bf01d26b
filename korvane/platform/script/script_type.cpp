#include "korvane/platform/script/script_type.h"

#include <fmt/core.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/reflection.h>

#include "korvane/platform/script/crossing.h"
#include "korvane/platform/script/runtime.h"

namespace korvane::platform {
namespace {

using Kind = ScriptShape::Kind;
using Runtime = ScriptDomain::Runtime;

/// Whether the value's reference is the very object that the script is to see.
bool IsReady(const ScriptApi& api, const ScriptShape& shape) {
  if (shape.kind == Kind::Class) return api.Require(*shape.type).kind != BoundClass::Kind::Record;
  return shape.kind == Kind::Text || shape.kind == Kind::Bytes || shape.kind == Kind::Opaque ||
         shape.kind == Kind::SharedList;
}

/// The argument in the form that the runtime takes. The runtime
/// checks nothing, so a wrong type has to be caught here.
void* ToArgument(Runtime& runtime, const ScriptShape& shape, ScriptValue& value, MonoType* parameter) {
  const ScriptApi& api = runtime.bindings();
  if (!mono_type_is_byref(parameter)) {
    // Lists call their cells with these in every frame, so they go without a box.
    const int code = mono_type_get_type(parameter);
    if (code == MONO_TYPE_R4 && shape.kind == Kind::Real) {
      return &(value.floats[0] = static_cast<float>(value.real));
    }
    if (code == MONO_TYPE_I4 && &shape == Crossing<int>::kShape) return value.integers;

    if (!IsReady(api, shape)) {
      value = runtime.Call(HostCall::Box, {value, ScriptValue::Integer(api.IndexOf(shape))})[0];
    }
    auto* object = static_cast<MonoObject*>(value.reference);
    MonoClass* wanted = mono_class_from_mono_type(parameter);
    if (mono_class_is_valuetype(wanted)) {
      if (object && mono_object_get_class(object) == wanted) return mono_object_unbox(object);
    } else if (code != MONO_TYPE_PTR && (!object || mono_object_isinst(object, wanted))) {
      return object;
    }
  }
  ThrowInvalidCast(fmt::format("A script method declares a {} where it is given a {}.",
                               mono_class_get_name(mono_class_from_mono_type(parameter)), api.NameOf(shape)));
}

}  // namespace

ScriptMethod::ScriptMethod(ScriptDomain& domain, void* method)
    : m_Domain(domain), m_Method(method), m_Class(mono_method_get_class(static_cast<MonoMethod*>(method))) {
  MonoMethodSignature* signature = mono_method_signature(static_cast<MonoMethod*>(method));
  void* cursor = nullptr;
  while (MonoType* type = mono_signature_get_params(signature, &cursor)) m_ParameterTypes.push_back(type);
  m_IsStatic = !mono_signature_is_instance(signature);
  m_IsVirtual =
      (mono_method_get_flags(static_cast<MonoMethod*>(method), nullptr) & MONO_METHOD_ATTR_VIRTUAL) != 0;
  // A static method's thunk takes no object, and one of a value type's takes it unboxed.
  m_HasThunk =
      m_ParameterTypes.empty() && !m_IsStatic && !mono_class_is_valuetype(static_cast<MonoClass*>(m_Class));
}

void* ScriptMethod::Resolve(const ScriptObject& target, void* address) const {
  if (&target.domain() != &m_Domain) throw ArgumentException("The script method belongs to another domain.");
  m_Domain.runtime().Enter();
  // The object's table of methods tells its class. Each of the runtime's functions changes the thread's state
  // twice, which would make a bridge's call much slower.
  auto* object = static_cast<MonoObject*>(address);
  if (object->vtable == m_TargetClass) return m_Override;

  // The runtime would run the method on an object of any class, and read its fields where that has none.
  if (!m_IsStatic && !mono_object_isinst(object, static_cast<MonoClass*>(m_Class))) {
    throw ArgumentException(fmt::format("The script method {}.{} is called on an object of {}.",
                                        mono_class_get_name(static_cast<MonoClass*>(m_Class)),
                                        mono_method_get_name(static_cast<MonoMethod*>(m_Method)),
                                        mono_class_get_name(mono_object_get_class(object))));
  }
  m_Override =
      m_IsVirtual ? mono_object_get_virtual_method(object, static_cast<MonoMethod*>(m_Method)) : m_Method;
  m_TargetClass = object->vtable;
  return m_Override;
}

// The thunk is code that the runtime has just made, and has no C++ type to be checked against.
[[clang::no_sanitize("function")]] void ScriptMethod::Invoke(const ScriptObject& target) const {
  if (!m_HasThunk) {
    Run(target, nullptr, 0);
    return;
  }
  void* address = target.address();
  Resolve(target, address);
  // Bridges call such methods in every frame. The runtime's general call spends more on finding its way than
  // on the call, and the thunk, made in this domain, goes straight in.
  if (!m_Thunk) m_Thunk = mono_method_get_unmanaged_thunk(static_cast<MonoMethod*>(m_Method));
  MonoException* error = nullptr;
  // A thunk gives a reference, or a value in a box, or nothing for a void method. It is dropped.
  reinterpret_cast<void* (*)(void*, MonoException**)>(m_Thunk)(address, &error);
  if (error) std::rethrow_exception(m_Domain.runtime().ToHostError(reinterpret_cast<MonoObject*>(error)));
}

void* ScriptMethod::Run(const ScriptObject& target, void** arguments, std::size_t count) const {
  if (count != m_ParameterTypes.size()) throw ArgumentException("The script method takes other arguments.");
  void* address = target.address();
  auto* method = static_cast<MonoMethod*>(Resolve(target, address));
  return m_Domain.runtime().Invoke(method, address, arguments);
}

void ScriptMethod::Run(const ScriptObject& target, const ScriptShape& signature, ScriptFrame& frame) const {
  Runtime& runtime = m_Domain.runtime();
  const std::size_t count = signature.parts.size() - 1;
  std::array<void*, std::tuple_size_v<ScriptFrame>> arguments{};
  for (std::size_t i = 0; i < std::min(count, m_ParameterTypes.size()); ++i) {
    arguments[i] = ToArgument(runtime, *signature.parts[i + 1], frame[i + 1],
                              static_cast<MonoType*>(m_ParameterTypes[i]));
  }

  auto* result = static_cast<MonoObject*>(Run(target, arguments.data(), count));

  const ScriptShape& shape = *signature.parts[0];
  if (shape.kind == Kind::Void) return;
  if (&shape == Crossing<int>::kShape && result && mono_object_get_class(result) == mono_get_int32_class()) {
    frame[0] = ScriptValue::Integer(*static_cast<int*>(mono_object_unbox(result)));
    return;
  }
  frame[0] =
      runtime.Call(HostCall::Unbox, {{{result}, ScriptValue::Integer(runtime.bindings().IndexOf(shape))}})[0];
}

ScriptType::ScriptType(ScriptDomain& domain, void* runtimeClass) : m_Domain(domain), m_Class(runtimeClass) {
  const ScriptFrame names = domain.runtime().Call(HostCall::DescribeType, {AsValue()});
  m_Name = Marshal::UnpackText(names[0]);
  m_FullName = Marshal::UnpackText(names[1]);
  m_IsScriptClass = names[2].integers[0] != 0;
}

bool ScriptType::Is(const std::type_info& type) const {
  Runtime& runtime = m_Domain.runtime();
  runtime.Enter();
  const BoundClass* bound = runtime.bindings().Find(type);
  if (!bound || bound->kind == BoundClass::Kind::Record) return false;

  // The class of an interface is that of its stand-in, which implements nothing else.
  MonoClass* wanted = runtime.ClassOf(*bound);
  void* cursor = nullptr;
  if (bound->kind == BoundClass::Kind::Interface) wanted = mono_class_get_interfaces(wanted, &cursor);
  return mono_class_is_assignable_from(wanted, static_cast<MonoClass*>(m_Class));
}

ScriptObject ScriptType::Instantiate() const {
  return {m_Domain, m_Domain.runtime().Call(HostCall::Instantiate, {AsValue()})[0].reference};
}

const ScriptMethod* ScriptType::GetMethod(std::string_view name, int parameterCount) const {
  for (const Lookup& known : m_Lookups) {
    if (known.parameterCount == parameterCount && known.name == name) return known.method.get();
  }
  Marshal marshal(m_Domain);
  const ScriptFrame found = m_Domain.runtime().Call(
      HostCall::FindMethod, {AsValue(), marshal.PackText(name), ScriptValue::Integer(parameterCount)});
  auto* method = reinterpret_cast<void*>(found[0].integers[0]);
  m_Lookups.push_back({std::string(name), parameterCount,
                       method ? std::make_unique<ScriptMethod>(m_Domain, method) : nullptr});
  return m_Lookups.back().method.get();
}

ScriptValue ScriptType::AsValue() const {
  Runtime& runtime = m_Domain.runtime();
  runtime.Enter();
  return {mono_type_get_object(runtime.domain, mono_class_get_type(static_cast<MonoClass*>(m_Class)))};
}

}  // namespace korvane::platform
