/*
 * Reads and writes the field values that need more than a line: references, event bindings,
 * numbers, strings, colours and rectangles. References go through ReadReference, which finds a
 * game object by path or by template and then picks the object or one of its components.
 * ReadBindings resolves target and method while the data is read, so a wrong name fails there and
 * not when the event is raised; CallBound then runs the method at each raise. Failures are
 * reported through the node at fault, by a Fail that does not return.
 */
#include "korvane/platform/core/field_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

// Paths are resolved from the transform of the node's owner; a node without one finds nothing and
// fails like a wrong path.
GameObject& FindObject(const DataNode& pathNode) {
  const std::string path = pathNode.AsString();
  const Ref<Transform> found = pathNode.owner() ? pathNode.owner()->transform().Find(path) : nullptr;
  if (!found) pathNode.Fail(fmt::format("there is no object \"{}\"", path));
  return found->gameObject();
}

GameObject& FindTemplate(const DataNode& node) {
  const auto prefab = ReadValue<std::shared_ptr<Prefab>>(node);
  if (!node.owner()) node.Fail("only an object can refer to a template");
  // The caller gets a bare reference into the prefab, while the shared pointer here ends with the
  // function. The prefab is therefore handed to the owner, and a node without an owner is refused.
  node.owner()->Retain(prefab);
  return prefab->root();
}

// Returns the first component in the object's order that fits, by its exact type name or as an
// instance of the named type. An earlier component of a derived type thus wins over a later one of
// the exact type. When the name is not found among ComponentTypes, the exact name still counts.
Component& FindComponent(const GameObject& object, const std::string& typeName, const DataNode& node) {
  const TypeInfo* type = ComponentTypes::Find(typeName);
  for (const auto& component : object.components()) {
    // The name "Transform" also stands for whatever component serves as the object's transform,
    // even if its own type is called something else.
    const bool isTransform = typeName == "Transform" && component.get() == &object.transform();
    if (isTransform || component->typeInfo().name == typeName || (type && type->isInstance(*component))) {
      return *component;
    }
  }
  node.Fail(fmt::format("{} has no {}", object.path(), typeName));
}

// A target that is no component is taken for a GameObject, which the static_cast in the table
// relies on. Bindings hold on to the returned entry by reference, so the lists of methods must
// outlive them and stay in place.
const TypeInfo::Method& FindMethod(const Object& target, const std::string& name, const DataNode& node) {
  static const std::vector<TypeInfo::Method> s_ObjectMethods{{
      "SetActive",
      &typeid(bool),
      [](const DataNode& value) { return std::any(value.AsBool()); },
      [](Object& object, const std::any& active) {
        static_cast<GameObject&>(object).SetActive(std::any_cast<bool>(active));
      },
  }};
  const auto* component = dynamic_cast<const Component*>(&target);
  const auto& methods = component ? component->typeInfo().methods : s_ObjectMethods;
  const auto method = std::ranges::find(methods, name, &TypeInfo::Method::name);
  if (method == methods.end()) node.Fail(fmt::format("there is no method \"{}\" to bind", name));
  return *method;
}

/// Bindings can set each other off in a circle. That ends in an error, before it ends the stack.
void CallBound(const TypeInfo::Method& method, Object& target, const std::any& argument) {
  constexpr int kDeepestCall = 64;
  // Both statics are shared by every bound call and are not synchronised, so the depth counts
  // nested calls correctly on one thread only.
  static int s_Depth = 0;
  static bool s_IsCircling = false;
  // The destructor lowers the depth on a throw as well, so a failed call does not count against
  // later ones.
  struct Level {
    Level() { ++s_Depth; }
    ~Level() { --s_Depth; }
  } level;
  // It holds until the outermost call ends: a callback on the way may swallow the error and go round again.
  s_IsCircling = s_Depth > kDeepestCall || (s_IsCircling && s_Depth > 1);
  // The 65th nested call throws. If a callback at depth 40 swallows that error and sets off
  // another binding, depth 41 throws too; a new outermost call, at depth 1, starts afresh.
  if (s_IsCircling) {
    throw InvalidOperationException(fmt::format("The event bindings that call {} on {} go round in a circle.",
                                                method.name, target.name()));
  }
  method.call(target, argument);
}

EventBinding ReadBinding(const DataNode& node, const std::type_info& firstArgument) {
  node.AllowOnly({"object", "call", "argument"});
  const DataNode callNode = node.Require("call");
  const std::string call = callNode.AsString();
  // The first dot divides the type from the method.
  const std::size_t dot = call.find('.');
  if (dot == std::string::npos) callNode.Fail(R"(expected "Type.Method")");

  GameObject& object = FindObject(node.Require("object"));
  const std::string typeName = call.substr(0, dot);
  Object& target =
      typeName == "GameObject" ? static_cast<Object&>(object) : FindComponent(object, typeName, callNode);
  const TypeInfo::Method& method = FindMethod(target, call.substr(dot + 1), callNode);

  // A fixed argument is read once, here, and passed at each raise in place of the event's own.
  if (const std::optional<DataNode> argument = node.Find("argument")) {
    if (!method.readArgument) argument->Fail(call + " takes no argument");
    return {target, [&method, value = method.readArgument(*argument)](Object& receiver, const std::any&) {
              CallBound(method, receiver, value);
            }};
  }
  // The types must be the same, as std::any_cast converts nothing: an event whose first argument
  // is a bool can drive GameObject.SetActive directly, one with an int needs an "argument".
  if (method.readArgument && *method.parameter != firstArgument) node.Fail(call + " needs an \"argument\"");
  return {target, [&method](Object& receiver, const std::any& first) { CallBound(method, receiver, first); }};
}

}  // namespace

namespace detail {

// Accepts from `required` up to `values.size()` numbers. Entries past the last number given are
// left as they are, so callers fill in their defaults first.
void ReadFloats(const DataNode& node, std::span<float> values, std::size_t required) {
  const std::vector<DataNode> items = node.Items();
  if (items.size() < required || items.size() > values.size()) {
    node.Fail(fmt::format("expected {} numbers", items.size() < required ? required : values.size()));
  }
  for (std::size_t i = 0; i < items.size(); ++i) ReadValue(items[i], values[i]);
}

void WriteFloats(std::span<const float> values, std::string& json) {
  WriteValue(std::vector(values.begin(), values.end()), json);
}

void WriteNumber(double value, std::string& json) {
  // JSON has no form for infinity or NaN, so they are written as 0.
  json += fmt::to_string(std::isfinite(value) ? value : 0);
}
// A separate overload keeps the text short: 0.1f comes out as 0.1, but widened to double it would
// show the digits of its rounding error.
void WriteNumber(float value, std::string& json) { json += fmt::to_string(std::isfinite(value) ? value : 0); }

void FailEnum(const DataNode& node, const std::vector<std::string_view>& names) {
  node.Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
}

Ref<Object> ReadReference(const DataNode& node, const std::type_info& wanted, bool (*accepts)(Object&)) {
  if (node.isNull()) return nullptr;
  if (!node.isString() && !node.isObject()) node.Fail("expected the path of an object");
  if (node.isObject()) node.AllowOnly({"object", "asset", "component"});

  // A string is a path in itself. In an object "asset" takes precedence over "object", which is
  // required only without it.
  GameObject& object = node.isString()      ? FindObject(node)
                       : node.Find("asset") ? FindTemplate(node)
                                            : FindObject(node.Require("object"));
  // A named component must itself be accepted; there is no falling back to another on the same
  // object.
  if (const auto typeName = node.isObject() ? node.Find("component") : std::nullopt) {
    Component& component = FindComponent(object, typeName->AsString(), *typeName);
    if (!accepts(component)) typeName->Fail("it is no " + SimpleTypeName(wanted));
    return component;
  }
  if (accepts(object)) return object;
  for (const auto& component : object.components()) {
    if (accepts(*component)) return *component;
  }
  node.Fail(fmt::format("{} has no {}", object.path(), SimpleTypeName(wanted)));
}

std::vector<EventBinding> ReadBindings(const DataNode& node, const std::type_info& firstArgument) {
  std::vector<EventBinding> bindings;
  for (const DataNode& item : node.Items()) bindings.push_back(ReadBinding(item, firstArgument));
  return bindings;
}

}  // namespace detail

void FieldData<std::string>::Write(const std::string& value, std::string& json) {
  json += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FieldData<Quaternion>::Read(const DataNode& node, Quaternion& value) {
  value = FromEulerAngles(node.isNumber() ? Vector3(0, 0, node.AsNumber()) : ReadValue<Vector3>(node));
}

void FieldData<Color>::Read(const DataNode& node, Color& value) {
  if (!node.isString()) {
    // Opaque unless a fourth number says otherwise.
    std::array<float, 4> channels{0, 0, 0, 1};
    detail::ReadFloats(node, channels, 3);
    value = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  std::string text = node.AsString();
  if (text.size() == 7) text += "FF";
  const char* end = text.data() + text.size();
  std::uint32_t bits = 0;
  // from_chars stops at the first character that is no hex digit, so the whole text was read only
  // if it stopped at the end. Eight digits fill the 32 bits exactly and cannot overflow.
  if (text.size() != 9 || text[0] != '#' || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    node.Fail(R"(expected a colour such as "#FFD458")");
  }
  // "#FFD458" has become "#FFD458FF" by now and gives 255, 212, 88 and 255.
  value = Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

// Writes four numbers, a form that Read takes back, rather than a "#" text, which would round the
// channels to bytes.
void FieldData<Color>::Write(Color value, std::string& json) {
  WriteValue(Vector4(value.r, value.g, value.b, value.a), json);
}

void FieldData<Rect>::Read(const DataNode& node, Rect& value) {
  const auto numbers = ReadValue<Vector4>(node);
  value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void FieldData<Rect>::Write(Rect value, std::string& json) {
  WriteValue(Vector4(value.x, value.y, value.width, value.height), json);
}

void FieldData<AnyRef>::Read(const DataNode& node, AnyRef& value) {
  if (node.isObject() && node.Find("asset")) {
    const std::shared_ptr<Asset> asset = node.AsAsset();
    // An asset other than a template is referred to as a whole, so "component" is refused beside
    // it. A template goes on to ReadReference, which hands it to the owner and can pick a
    // component on its root.
    if (!std::dynamic_pointer_cast<Prefab>(asset)) {
      node.AllowOnly({"asset"});
      value = AnyRef(*asset);
      return;
    }
  }
  value = detail::ReadReference(node, typeid(Object), [](Object&) { return true; });
}

}  // namespace korvane::platform
