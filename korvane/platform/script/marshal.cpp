#include "korvane/platform/script/marshal.h"

#include <fmt/core.h>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/script/crossing.h"
#include "korvane/platform/script/runtime.h"

namespace korvane::platform {
namespace {

/// What a value of the shape `Any` holds, kept in its second integer. `AnyValue` in C# has the same list.
enum AnyTag { kNull, kFlag, kInteger, kReal, kText, kList, kMap, kScriptObject };

ScriptValue Tagged(AnyTag tag, ScriptValue value) {
  value.integers[1] = tag;
  return value;
}

MonoArray* AsArray(const ScriptValue& value) { return static_cast<MonoArray*>(value.reference); }

template <class T>
std::span<T> ElementsOf(const ScriptValue& array) {
  if (!array.reference) return {};
  return {reinterpret_cast<T*>(mono_array_addr_with_size(AsArray(array), sizeof(T), 0)),
          mono_array_length(AsArray(array))};
}

/// A function that cancels a token, and the token for whoever asks again.
struct TokenLink {
  void operator()(Marshal&, ScriptFrame&) { source.Cancel(); }
  CancellationSource source;
};

}  // namespace

bool TypeArgument::IsInstance(Object& object) const {
  return bound && bound->isInstance && bound->isInstance(object);
}

Marshal::Marshal(ScriptDomain& domain) : m_Domain(domain) {
  domain.runtime().Enter();
  m_EarlierLoans = domain.runtime().loanCount();
}

Marshal::~Marshal() {
  if (!m_Target) m_Domain.runtime().EndLoans(m_EarlierLoans);
}

ScriptValue Marshal::PackText(std::string_view text) {
  const std::u16string units = Encoding::ToUtf16(text);
  return {mono_string_new_utf16(m_Domain.runtime().domain,
                                reinterpret_cast<const mono_unichar2*>(units.data()),
                                static_cast<int>(units.size()))};
}

std::string Marshal::UnpackText(const ScriptValue& value) {
  auto* text = static_cast<MonoString*>(value.reference);
  if (!text) return {};
  return Encoding::ToUtf8({reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                           static_cast<std::size_t>(mono_string_length(text))});
}

ScriptValue Marshal::PackBytes(ByteSpan bytes) {
  const ScriptValue array{mono_array_new(m_Domain.runtime().domain, mono_get_byte_class(), bytes.size())};
  std::ranges::copy(bytes, ElementsOf<std::uint8_t>(array).begin());
  return array;
}

Bytes Marshal::UnpackBytes(const ScriptValue& value) {
  const auto bytes = ElementsOf<std::uint8_t>(value);
  return {bytes.begin(), bytes.end()};
}

ScriptValue Marshal::NewList(std::size_t size) {
  return {mono_array_new(m_Domain.runtime().domain, m_Domain.runtime().valueClass, size)};
}

void Marshal::SetItem(const ScriptValue& list, std::size_t index, const ScriptValue& item) {
  mono_value_copy_array(AsArray(list), static_cast<int>(index), const_cast<ScriptValue*>(&item), 1);
}

std::span<const ScriptValue> Marshal::Items(const ScriptValue& list) { return ElementsOf<ScriptValue>(list); }

ScriptValue Marshal::Read(const ScriptObject& object, const ScriptShape& shape) {
  ScriptDomain::Runtime& runtime = m_Domain.runtime();
  return runtime.Call(HostCall::Unbox,
                      {PackScriptObject(object), ScriptValue::Integer(runtime.bindings().IndexOf(shape))})[0];
}

ScriptValue Marshal::PackScriptObject(const ScriptObject& object) {
  if (object && &object.domain() != &m_Domain) {
    throw InvalidOperationException("A script object cannot enter another domain.");
  }
  return {object.address()};
}

ScriptValue Marshal::PackObject(const Object* object) {
  if (!object || object->isDestroyed()) return {};
  const auto* asset = dynamic_cast<const Asset*>(object);
  HostRef ref{const_cast<Object*>(object), asset ? asset->weak_from_this().lock() : nullptr,
              object->lifeline()};
  return PackClass(*Crossing<Object>::kShape, std::move(ref),
                   {dynamic_cast<const void*>(object), &typeid(*object)});
}

ScriptValue Marshal::PackClass(const ScriptShape& shape, HostRef ref, const HostIdentity& identity) {
  if (identity.adaptor) return PackScriptObject(identity.adaptor->instance());
  const BoundClass& type = m_Domain.runtime().bindings().Require(*shape.type);
  if (type.kind == BoundClass::Kind::Record) return PackRecord(type, ref.pointer);

  if (!ref.owner && !ref.lifeline && m_Target) {
    ref.owner = m_Target->owner;
    ref.lifeline = m_Target->lifeline;
  }
  return m_Domain.runtime().Wrap(type, std::move(ref), identity);
}

ScriptValue Marshal::PackCopy(const ScriptShape& shape, const void* original, Copier copy) {
  const BoundClass& type = m_Domain.runtime().bindings().Require(*shape.type);
  if (type.kind == BoundClass::Kind::Record) return PackRecord(type, original);
  const std::shared_ptr<void> made = copy(original);
  return m_Domain.runtime().Wrap(type, {made.get(), made}, {made.get(), shape.type});
}

ScriptValue Marshal::PackRecord(const BoundClass& type, const void* record) {
  const auto isRead = [](const BoundMember* each) {
    return each->isField && each->kind == BoundMember::Kind::Getter;
  };
  const ScriptValue list = NewList(std::ranges::count_if(type.members, isRead));
  std::size_t index = 0;
  for (const BoundMember* member : type.members) {
    if (!isRead(member)) continue;
    ScriptFrame frame;
    member->thunk(member->target.data(), *this, const_cast<void*>(record), frame);
    SetItem(list, index++, frame[0]);
  }
  return list;
}

HostRef Marshal::UnpackClass(const ScriptShape& shape, const ScriptValue& value) {
  if (!value.reference) return {};
  ScriptDomain::Runtime& runtime = m_Domain.runtime();

  if (const WrapperCell* cell = runtime.CellOf(value.reference)) {
    if (!cell->isAlive()) return {};
    void* pointer = runtime.Upcast(*cell->type, cell->ref.pointer, *shape.type);
    if (!pointer)
      ThrowInvalidCast(fmt::format("A {} is no {}.", cell->type->fullName, runtime.bindings().NameOf(shape)));
    return {pointer, cell->ref.owner, cell->ref.lifeline};
  }

  const BoundClass& type = runtime.bindings().Require(*shape.type);
  if (type.kind == BoundClass::Kind::Record) {
    const std::shared_ptr<void> record = type.newRecord();
    auto field = Items(value).begin();
    for (const BoundMember* member : type.members) {
      if (!member->isField || member->kind != BoundMember::Kind::Setter) continue;
      ScriptFrame frame{{{}, *field++}};
      member->thunk(member->target.data(), *this, record.get(), frame);
    }
    return {record.get(), record};
  }

  const std::shared_ptr<void> adapter = runtime.Adapt(value.reference, *shape.type);
  if (!adapter) {
    throw InvalidOperationException(
        fmt::format("No adaptor is registered that lets a script class stand for {}.", type.fullName));
  }
  return {adapter.get(), adapter};
}

void* Marshal::UnpackRequired(const ScriptShape& shape, const ScriptValue& value, HostRef& keep) {
  keep = UnpackClass(shape, value);
  if (keep.pointer) return keep.pointer;
  const std::string name = SimpleTypeName(*shape.type);
  if (!value.reference) throw ArgumentException(fmt::format("A {} is required, and null was given.", name));
  throw MissingObjectException(fmt::format("The {} has been destroyed, but is still being used.", name));
}

HostRef Marshal::UnpackKept(const ScriptShape& shape, const ScriptValue& value) {
  HostRef ref = UnpackClass(shape, value);
  if (ref.pointer && !ref.owner) {
    throw InvalidOperationException(
        fmt::format("This {} belongs to someone else and cannot be kept.", SimpleTypeName(*shape.type)));
  }
  return ref;
}

ScriptValue Marshal::PackFunction(HostFunction function) {
  return m_Domain.runtime().WrapHelper(std::make_shared<HostFunction>(std::move(function)));
}

DelegateId Marshal::AdmitFunction(const ScriptShape& shape, const ScriptValue& value) {
  const ScriptDomain::Runtime& runtime = m_Domain.runtime();
  for (const ScriptShape* needed = &shape; needed; needed = needed->plain) {
    if (runtime.IsAdmitted(*needed)) continue;
    throw InvalidOperationException(
        fmt::format("A script function cannot be handed over as {}: no {} is registered for it.",
                    runtime.bindings().NameOf(*needed), needed->plain ? "convertor" : "delegate shape"));
  }
  return {&m_Domain,
          {static_cast<std::uintptr_t>(value.integers[0]), static_cast<std::uintptr_t>(value.integers[1])}};
}

void Marshal::CallFunction(const ScriptObject& function, ScriptFrame& frame) {
  frame[0] = {function.address()};
  frame[0] = m_Domain.runtime().Call(HostCall::CallFunction, frame)[0];
}

ScriptObject Marshal::NewPromise() {
  return {m_Domain, m_Domain.runtime().Call(HostCall::NewPromise)[0].reference};
}

void Marshal::Settle(const ScriptObject& promise, const ScriptValue& result,
                     const std::exception_ptr& error) {
  ScriptDomain::Runtime& runtime = m_Domain.runtime();
  runtime.Call(HostCall::Settle,
               {{{promise.address()}, result, {error ? runtime.ToScriptError(error) : nullptr}}});
}

void Marshal::Watch(const ScriptValue& task,
                    std::function<void(Marshal&, const ScriptValue&, std::exception_ptr)> settle) {
  if (!task.reference) throw ArgumentException("A task is required, and null was given.");
  const ScriptValue done = PackFunction([settle](Marshal& marshal, ScriptFrame& frame) {
    auto* error = static_cast<MonoObject*>(frame[2].reference);
    settle(marshal, frame[1], error ? marshal.domain().runtime().ToHostError(error) : nullptr);
  });
  m_Domain.runtime().Call(HostCall::Watch, {task, done});
}

ScriptValue Marshal::PackToken(const CancellationToken& token) {
  ScriptDomain::Runtime& runtime = m_Domain.runtime();
  const ScriptValue source = runtime.Call(HostCall::NewToken)[0];
  // The host's tokens call nobody back, so this one is watched for as long as the script has its twin.
  const auto watch = [&runtime, token,
                      handle = mono_gchandle_new_weakref(static_cast<MonoObject*>(source.reference), false)] {
    const ScriptValue twin{mono_gchandle_get_target(handle)};
    if (twin.reference && !token.isCancellationRequested()) return false;
    mono_gchandle_free(handle);
    if (twin.reference) runtime.Call(HostCall::Cancel, {twin});
    return true;
  };
  if (!watch()) Loop::Schedule(FramePhase::Input, watch);
  return source;
}

CancellationToken Marshal::UnpackToken(const ScriptValue& value) {
  if (!value.reference) return {};
  ScriptDomain::Runtime& runtime = m_Domain.runtime();
  ScriptValue link = runtime.Call(HostCall::FindLink, {value})[0];
  if (!link.reference) {
    link = PackFunction(TokenLink());
    runtime.Call(HostCall::Link, {value, link});
  }
  return static_cast<HostFunction*>(runtime.HelperOf(link.reference).pointer)
      ->target<TokenLink>()
      ->source.token();
}

ScriptValue Marshal::PackAny(const std::any& value) {
  using std::any_cast;
  if (!value.has_value()) return {};
  if (const auto* flag = any_cast<bool>(&value)) return ScriptValue::Integer(*flag, kFlag);
  if (const auto* integer = any_cast<int>(&value)) return ScriptValue::Integer(*integer, kInteger);
  if (const auto* integer = any_cast<std::int64_t>(&value)) return ScriptValue::Integer(*integer, kInteger);
  if (const auto* real = any_cast<double>(&value)) return Tagged(kReal, {.real = *real});
  if (const auto* text = any_cast<std::string>(&value)) return Tagged(kText, PackText(*text));
  if (const auto* object = any_cast<ScriptObject>(&value))
    return Tagged(kScriptObject, PackScriptObject(*object));
  if (const auto* list = any_cast<AnyList>(&value))
    return Tagged(kList, Crossing<AnyList>::Pack(*this, *list));
  if (const auto* map = any_cast<AnyMap>(&value)) {
    const ScriptValue list = NewList(map->size() * 2);
    std::size_t index = 0;
    for (const auto& [key, item] : *map) {
      SetItem(list, index++, PackText(key));
      SetItem(list, index++, PackAny(item));
    }
    return Tagged(kMap, list);
  }
  throw ArgumentException(fmt::format("A {} cannot cross to the script.", SimpleTypeName(value.type())));
}

std::any Marshal::UnpackAny(const ScriptValue& value) {
  switch (value.integers[1]) {
    case kFlag:
      return value.integers[0] != 0;
    case kInteger:
      return value.integers[0];
    case kReal:
      return value.real;
    case kText:
      return UnpackText(value);
    case kList:
      return Crossing<AnyList>::Unpack(*this, value);
    case kMap: {
      AnyMap map;
      const auto items = Items(value);
      for (std::size_t i = 0; i < items.size(); i += 2) {
        map.emplace_back(UnpackText(items[i]), UnpackAny(items[i + 1]));
      }
      return map;
    }
    case kScriptObject:
      return ScriptObject(m_Domain, value.reference);
    default:
      return {};
  }
}

TypeArgument Marshal::UnpackTypeArgument(const ScriptValue& value) {
  const std::int64_t index = value.integers[0];
  return {UnpackText(value), index < 0 ? nullptr : &m_Domain.runtime().bindings().classes()[index]};
}

}  // namespace korvane::platform
