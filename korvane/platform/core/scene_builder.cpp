/*
 * Builds object trees from a name and type, from existing objects or from parsed data. Copying
 * first lets CloneStructure make the whole tree and note each old and new pair in a CloneMap, then
 * CloneFields copies the values with that finished map. Reading makes the objects and queues
 * component data in a Reading, and fills those fields once the last object exists. Both end in
 * LayOut, from the top down. Create and Instantiate go on to Lifecycle::Refresh, while Clone and
 * Read do not.
 */
#include "korvane/platform/core/scene_builder.h"

#include <algorithm>
#include <deque>
#include <map>

#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

/// What a template brought along, by a key, so that each item of a long list finds its own at once. Of those
/// with the same key the first is taken first, so that none is overridden twice.
template <class T, class Key>
class Inherited {
 public:
  // Holds pointers to the items themselves, not to the slots of the vector, so they stay good when
  // Attach or AddChild lengthens that vector during the reading. Items added later are not in here
  // and cannot be taken.
  template <class KeyOf>
  Inherited(const std::vector<std::unique_ptr<T>>& items, KeyOf keyOf) {
    for (const auto& item : items) m_Waiting[keyOf(*item)].push_back(item.get());
  }

  // Null once the key is unknown or used up. With two children called "Slot" in the template and
  // three entries of that name, the first two entries get them in order and the third gets null,
  // so the caller makes a new one.
  T* Take(const Key& key) {
    const auto found = m_Waiting.find(key);
    if (found == m_Waiting.end() || found->second.empty()) return nullptr;
    T* taken = found->second.front();
    found->second.pop_front();
    return taken;
  }

 private:
  std::map<Key, std::deque<T*>> m_Waiting;
};

/// The object and all below it.
std::size_t CountObjects(const GameObject& root) {
  std::size_t count = 0;
  // A list of waiting objects takes the place of recursion. The count goes up once for each object
  // taken off it, so a root with two leaves gives 3.
  for (std::vector<const GameObject*> waiting{&root}; !waiting.empty(); ++count) {
    const GameObject* object = waiting.back();
    waiting.pop_back();
    for (const auto& child : object->children()) waiting.push_back(child.get());
  }
  return count;
}

}  // namespace

GameObject& SceneBuilder::Create(std::string name, const TypeInfo& transformType,
                                 const Ref<Transform>& parent) {
  GameObject& holder = SceneManager::HolderFor(parent);
  GameObject& object = holder.AddChild(std::move(name), transformType);
  holder.NotifyChildrenChanged();
  Lifecycle::Refresh(object);
  return object;
}

Ref<GameObject> SceneBuilder::Instantiate(const GameObject& original, const Ref<Transform>& parent,
                                          bool worldPositionStays) {
  // The copy is made aside, because its parent may lie inside the original.
  const Scene workshop("");
  // CloneStructure loops over the children of the original while it adds to the holder. With a
  // holder inside the original it would change a list that it is walking and meet its own copy
  // there.
  GameObject& copy = CloneUnder(original, *workshop.m_Root);
  copy.m_Origin = original.origin();
  const Ref<GameObject> result = copy;

  // Takes the copy out of `workshop`, which destroys whatever it still owns when this function
  // ends.
  copy.MoveUnder(SceneManager::HolderFor(parent));
  LayOut(copy);
  // Without this the copy keeps the original's local values. Take plain transforms, unrotated and
  // unscaled: an original at 2 under a parent at 10 stands at 12 in the world. Under a new parent
  // at 5 its copy gets the local position 7 if the world position stays, and otherwise keeps 2 and
  // stands at 7.
  if (const Transform& from = original.transform(); worldPositionStays) {
    copy.transform().PlaceAt(from.position(), from.rotation(), from.lossyScale());
  }
  Lifecycle::Refresh(copy);
  return result;
}

// One map serves all the roots, so a reference from one root into another leads to the copy.
// `copy` must have no objects yet, because CloneFields pairs children by index from 0 and would
// write to the older ones.
void SceneBuilder::Clone(const Scene& original, Scene& copy) {
  CloneMap map;
  for (const auto& root : original.m_Root->m_Children) CloneStructure(*root, *copy.m_Root, map);
  CloneFields(*original.m_Root, *copy.m_Root, map);
  LayOut(*copy.m_Root);
}

GameObject& SceneBuilder::CloneUnder(const GameObject& original, GameObject& holder) {
  CloneMap map;
  GameObject& copy = CloneStructure(original, holder, map);
  CloneFields(original, copy, map);
  return copy;
}

GameObject& SceneBuilder::CloneStructure(const GameObject& original, GameObject& holder, CloneMap& map) {
  GameObject& copy = holder.AddChild(original.m_Name, original.transform().typeInfo());
  copy.m_ActiveSelf = original.m_ActiveSelf;
  copy.m_Retained = original.m_Retained;
  map.Add(original, copy);
  for (const auto& component : original.m_Components) {
    // AddChild has already made the copy's transform, so that one is only mapped. The others are
    // attached in the order of the original, which lets CloneFields pair the two lists by index.
    const bool isTransform = component.get() == &original.transform();
    map.Add(*component, isTransform ? copy.transform() : copy.Attach(component->typeInfo()));
  }
  for (const auto& child : original.m_Children) CloneStructure(*child, copy, map);
  return copy;
}

void SceneBuilder::CloneFields(const GameObject& original, GameObject& copy, const CloneMap& map) {
  for (std::size_t i = 0; i < original.m_Components.size(); ++i) {
    const Component& from = *original.m_Components[i];
    Component& to = *copy.m_Components[i];
    to.m_Enabled = from.m_Enabled;
    // The cast to void gives the address of the complete object, which is what the type's
    // functions cast back from. A plain Component pointer could point elsewhere when a class has
    // several bases.
    from.typeInfo().Copy(dynamic_cast<const void*>(&from), dynamic_cast<void*>(&to), map);
  }
  for (std::size_t i = 0; i < original.m_Children.size(); ++i) {
    CloneFields(*original.m_Children[i], *copy.m_Children[i], map);
  }
}

// A parent goes before its children, since FollowParent may depend on the parent's rectangle.
void SceneBuilder::LayOut(GameObject& object) {
  object.transform().FollowParent();
  for (const auto& child : object.m_Children) LayOut(*child);
}

void SceneBuilder::Read(Scene& scene, const std::vector<DataNode>& objects, const std::string& defaultName) {
  Reading reading;
  for (const DataNode& data : objects) {
    // With a default name of "Door", an object without a name becomes "Door". With no default,
    // Require fails on the missing name.
    const bool isNamed = defaultName.empty() || data.Find("name");
    GameObject& object =
        MakeObject(data, isNamed ? data.Require("name").AsString() : defaultName, *scene.m_Root, reading);
    ReadObject(data.For(object), object, reading);
  }
  // Every object of the file exists by now, so a field may refer to one that is listed further
  // down. "type" and "enabled" were dealt with in ReadComponents.
  for (const auto& [component, data] : reading.pending) {
    component->typeInfo().Read(dynamic_cast<void*>(component), data, {"type", "enabled"});
  }
  LayOut(*scene.m_Root);
}

// MakeObject calls this before it makes or clones anything, so a file that asks for too much fails
// first. The limit itself is allowed: with room for 3 more, a template of 3 objects passes and one
// of 4 fails.
void SceneBuilder::Reading::Count(std::size_t made, const DataNode& data) {
  // A template that makes ten children from one that makes ten, and so on, soon asks for more than there is.
  objects += made;
  if (objects > DataLimits::kMostObjects) {
    data.Fail(fmt::format("one file makes at most {} objects, and this one would make more",
                          DataLimits::kMostObjects));
  }
}

GameObject& SceneBuilder::MakeObject(const DataNode& data, std::string name, GameObject& holder,
                                     Reading& reading) {
  // A null "from" counts as none, and the object is then made empty.
  if (const std::optional<DataNode> from = data.Find("from"); from && !from->isNull()) {
    const GameObject& original = ReadValue<std::shared_ptr<Prefab>>(*from)->root();
    reading.Count(CountObjects(original), *from);
    // The clone has its fields filled here already, with references inside the template leading to
    // the new copy. The file's own data is read over these values later.
    GameObject& object = CloneUnder(original, holder);
    object.m_Name = std::move(name);
    return object;
  }
  reading.Count(1, data);
  return holder.AddChild(std::move(name), data.Find("rect") ? TypeOf<RectTransform>() : TypeOf<Transform>());
}

// What the data leaves out stays as it is: defaults on a new object, the template's values on a
// cloned one. Children come back here through ReadChildren, so the whole subtree is read before
// this returns.
void SceneBuilder::ReadObject(const DataNode& data, GameObject& object, Reading& reading) {
  data.AllowOnly({"name", "from", "active", "transform", "rect", "components", "children"});
  if (const auto active = data.Find("active")) object.m_ActiveSelf = active->AsBool();
  ReadPlacement(data, object);
  if (const auto components = data.Find("components")) ReadComponents(*components, object, reading);
  if (const auto children = data.Find("children")) ReadChildren(*children, object, reading);
}

void SceneBuilder::ReadPlacement(const DataNode& data, GameObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  // The kind of transform was fixed when the object was made, by its own data or by its template,
  // and data cannot change it afterwards. Past this check, a "rect" entry means that `rect` is not
  // null.
  if (const auto other = data.Find(rect ? "transform" : "rect")) {
    other->Fail(rect ? R"(this object is placed by "rect")" : R"(this object is placed by "transform")");
  }
  if (const auto placement = data.Find("transform")) ReadValue(*placement, object.transform());
  if (const auto placement = data.Find("rect")) {
    TypeOf<RectTransform>().Read(rect, *placement, {"offsetMin", "offsetMax"});
    // The offsets go through setters, after Read has filled the described fields of the rectangle.
    if (const auto offset = placement->Find("offsetMin")) rect->setOffsetMin(ReadValue<Vector2>(*offset));
    if (const auto offset = placement->Find("offsetMax")) rect->setOffsetMax(ReadValue<Vector2>(*offset));
  }
}

void SceneBuilder::ReadComponents(const DataNode& list, GameObject& object, Reading& reading) {
  Inherited<Component, const TypeInfo*> inherited(object.m_Components,
                                                  [](const Component& each) { return each.m_Type; });

  for (const DataNode& item : list.Items()) {
    const DataNode typeName = item.Require("type");
    const TypeInfo* type = ComponentTypes::Find(typeName.AsString());
    // A type that cannot be default-constructed has no `create`, so it is refused like an unknown
    // name.
    if (!type || !type->create) typeName.Fail("there is no component \"" + typeName.AsString() + "\"");

    Component* component = inherited.Take(type);
    if (!component) component = &object.Attach(*type);
    const DataNode data = item.For(object, type->name);
    if (const auto enabled = data.Find("enabled")) component->m_Enabled = enabled->AsBool();
    // Only the fields wait, as they may refer to objects that are not made yet. Order in the queue
    // is the order of reading.
    reading.pending.push_back({component, data});
  }
}

void SceneBuilder::ReadChildren(const DataNode& list, GameObject& object, Reading& reading) {
  Inherited<GameObject, std::string> inherited(object.m_Children,
                                               [](const GameObject& each) { return each.m_Name; });

  for (const DataNode& item : list.Items()) {
    // Unlike a root, a child has no default name to fall back on, since its name decides which
    // child of the template it overrides.
    const std::string name = item.Require("name").AsString();
    GameObject* child = inherited.Take(name);
    if (child && item.Find("from"))
      item.Require("from").Fail("the template has a child of this name already");
    if (!child) child = &MakeObject(item, name, object, reading);
    ReadObject(item.For(*child), *child, reading);
  }
}

}  // namespace korvane::platform
