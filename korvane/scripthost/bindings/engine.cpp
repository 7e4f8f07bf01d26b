// Objects, transforms, the log and the application.

#include "korvane/platform/core/application.h"
#include "korvane/platform/core/log.h"
#include "korvane/platform/core/preferences.h"
#include "korvane/platform/core/random.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/script/binding.h"
#include "korvane/scripthost/bindings/component_lookup.h"

namespace korvane {
namespace {

// Native half of the C# Instantiate<T>. The type argument is ignored: what gets cloned follows
// from what the original really is, and the wrapper's T is the type the script already holds it
// as. A null parent is passed on as it is.
Ref<Object> Clone(const TypeArgument&, Object& original, Ref<Transform> parent, bool worldPositionStays) {
  // The static type is just Object, so the casts pick the Instantiate overload. Passing a
  // component clones by way of the component, and the result is again a component rather than its
  // game object.
  if (auto* component = dynamic_cast<Component*>(&original)) {
    return Instantiate(*component, parent, worldPositionStays);
  }
  if (auto* object = dynamic_cast<GameObject*>(&original))
    return Instantiate(*object, parent, worldPositionStays);
  // An original of another kind ends in an exception, so the script does not get a null that it
  // would only notice later.
  throw ArgumentException("Only a game object or a component can be instantiated.");
}

// Takes a Ref rather than a reference and tries both kinds in turn. A target that is neither is
// passed over without an error, unlike in Clone.
void Destroy(const Ref<Object>& target) {
  if (const auto component = target.As<Component>()) component->Destroy();
  if (const auto object = target.As<GameObject>()) object->Destroy();
}

// Binds the object types and the two assets, with some members written as C# text where a generic
// signature is wanted.
void BindObjects(ScriptApi& api) {
  // Clone is marked Internal and is called by Instantiate<T>, which also holds the defaults for
  // parent and worldPositionStays. ToString tests the object before it reads the name, because a
  // destroyed object equals null and reading its name would throw.
  api.Class<Object>()
      .Summary(
          "An engine object. Once it is destroyed it equals null, and using it throws "
          "MissingObjectException.")
      .Property("name", &Object::name)
      .Static("Destroy", &Destroy, {"target"})
      .Summary("Destroys a game object, with everything below it, or a component, at the end of the frame.")
      .Static("Clone", &Clone, {"original", "parent", "worldPositionStays"})
      .Internal()
      .Code(R"(
  public static T Instantiate<T>(T original, Transform parent = null, bool worldPositionStays = false)
      where T : Object => Clone<T>(original, parent, worldPositionStays);
  public override string ToString() => this ? name : "null";)");

  // The component searches are static functions of ComponentLookup whose first parameter serves as
  // the instance. Their TypeArgument is supplied by the script's generic argument, as in
  // GetComponent<T>(), and therefore does not appear in the parameter lists, which name only
  // includeInactive. Find comes from SceneManager because it starts at the scenes' roots and not
  // at an object.
  api.Class<GameObject>()
      .Factory([](std::string name, Ref<Transform> parent) { return GameObject::Create(name, parent); },
               {"name", "parent = null"})
      .Static("CreateRect", &GameObject::CreateRect, {"name", "parent = null"})
      .Static("Find", &SceneManager::Find, {"path"})
      .Summary(
          "Follows a path such as \"Canvas/Window\" from the roots of the open scenes and the kept objects.")
      .Property("name", &GameObject::name, &GameObject::setName)
      .Property("transform", &GameObject::transform)
      .Property("activeSelf", &GameObject::activeSelf)
      .Property("activeInHierarchy", &GameObject::activeInHierarchy)
      .Method("SetActive", &GameObject::SetActive, {"active"})
      .Method("DontDestroyOnLoad", &GameObject::DontDestroyOnLoad)
      .Summary("Makes the object a root that survives scene changes.")
      .Method("AddComponent", &ComponentLookup::Add)
      .Method("GetComponent", &ComponentLookup::Get)
      .Method("GetComponents", &ComponentLookup::GetAll)
      .Method("GetComponentInParent", &ComponentLookup::GetInParent)
      .Method("GetComponentInChildren", &ComponentLookup::GetInChildren, {"includeInactive = false"})
      .Method("GetComponentsInChildren", &ComponentLookup::GetAllInChildren, {"includeInactive = false"});

  // The searches here are C# that forwards to the game object, so a component gets the same
  // answers as its object would and can find itself. The default of includeInactive is written
  // both here and in the GameObject binding, and the two must be kept equal.
  api.Class<Component>()
      .Property("gameObject", &Component::gameObject)
      .Property("transform", &Component::transform)
      .Property("enabled", &Component::enabled, &Component::setEnabled)
      .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
      .Code(R"(
  public T GetComponent<T>() where T : class => gameObject.GetComponent<T>();
  public T[] GetComponents<T>() where T : class => gameObject.GetComponents<T>();
  public T GetComponentInParent<T>() where T : class => gameObject.GetComponentInParent<T>();
  public T GetComponentInChildren<T>(bool includeInactive = false) where T : class =>
      gameObject.GetComponentInChildren<T>(includeInactive);
  public T[] GetComponentsInChildren<T>(bool includeInactive = false) where T : class =>
      gameObject.GetComponentsInChildren<T>(includeInactive);)");

  api.Class<TextAsset>().Property("bytes", &TextAsset::bytes).Property("text", &TextAsset::text);
  api.Class<Prefab>().Property("root", &Prefab::root);
}

// A property given one accessor can only be read, so scripts change the hierarchy through
// SetParent and the sibling methods, not by assigning parent or siblingIndex.
void BindTransforms(ScriptApi& api) {
  // SetParent defaults worldPositionStays to true, whereas Instantiate defaults it to false. Code
  // that replaces one call by the other should pass the argument explicitly.
  api.Class<Transform>()
      .Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::setLocalScale)
      .Property("position", &Transform::position, &Transform::setPosition)
      .Property("rotation", &Transform::rotation, &Transform::setRotation)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("parent", &Transform::parent)
      .Property("childCount", &Transform::childCount)
      .Property("children", &Transform::children)
      .Property("siblingIndex", &Transform::siblingIndex)
      .Method("TransformPoint", &Transform::TransformPoint, {"local"})
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint, {"world"})
      .Method("SetParent", &Transform::SetParent, {"parent", "worldPositionStays = true"})
      .Method("IsChildOf", &Transform::IsChildOf, {"ancestor"})
      .Method("GetChild", &Transform::GetChild, {"index"})
      .Method("Find", &Transform::Find, {"path"})
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex, {"index"})
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling);

  // With Transform named as the base, scripts can use the members above on a RectTransform too.
  // The rect has no setter: its size is changed through sizeDelta, the offsets or SetSize.
  api.Class<RectTransform, Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
      .Property("rect", &RectTransform::rect)
      .Method("SetSize", &RectTransform::SetSize, {"size"});
}

// Binds services that scripts reach without an instance. GameRandom has two Range overloads, and
// the argument types choose between them: Range(1, 4) takes the integer one and gives 1, 2 or 3,
// while Range(1f, 4f) takes the float one.
void BindServices(ScriptApi& api) {
  // The C# text of Log names LogType.Log, LogType.Warning and LogType.Error, so this enum has to
  // be exposed for that text to compile.
  api.Enum<LogType>();
  // The C# helpers format their argument by interpolation, which turns null into an empty text
  // instead of throwing. Error alone adds a stack trace, and its StackTrace(1) skips the frame of
  // Error itself, so the trace begins at the caller. Exception does not go through Write: it hands
  // the exception object to the host with a Report request.
  api.StaticClass("Log")
      .Static("Write",
              [](LogType type, const std::string& message, const std::string& trace) {
                Log::Write(type, message, trace);
              },
              {"type", "message", "trace"})
      .Internal()
      .Code(R"(
  public static void Info(object message) => Write(LogType.Log, $"{message}", "");
  public static void Warning(object message) => Write(LogType.Warning, $"{message}", "");
  public static void Error(object message) =>
      Write(LogType.Error, $"{message}", new System.Diagnostics.StackTrace(1).ToString());
  public static void Exception(System.Exception error) => Native.Request(Native.Report, Value.Of(error));)");

  // Only targetFrameRate is bound as a field. The other values have a getter and no setter, so
  // scripts can read them but not assign them.
  api.StaticClass("Application")
      .StaticProperty("identifier", &Application::identifier)
      .StaticProperty("version", &Application::version)
      .StaticProperty("persistentDataPath", &Application::persistentDataPath)
      .StaticProperty("isEditor", &Application::isEditor)
      .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
      .StaticField("targetFrameRate", &Application::targetFrameRate)
      .StaticEvent("onQuit", &Application::onQuit);

  api.StaticClass("Preferences")
      .Static("GetInt", &Preferences::GetInt, {"key", "fallback = 0"})
      .Static("SetInt", &Preferences::SetInt, {"key", "value"});

  // Not "Random", which every script that uses the namespace System would have to spell out.
  api.StaticClass("GameRandom")
      .Static("Range", [](int min, int max) { return Random::Range(min, max); }, {"min", "max"})
      .Summary("From min up to, but not including, max; min when the range is empty.")
      .Static("Range", [](float min, float max) { return Random::Range(min, max); }, {"min", "max"});
}

}  // namespace

// The three groups share nothing but the api that they add to.
void BindEngine(ScriptApi& api) {
  BindObjects(api);
  BindTransforms(api);
  BindServices(api);
}

}  // namespace korvane
