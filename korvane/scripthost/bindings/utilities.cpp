// The shared utilities and JSON.

#include "korvane/platform/script/binding.h"
#include "korvane/scripthost/bindings/component_lookup.h"
#include "korvane/scripthost/json/object_mapper.h"
#include "korvane/util/common_utils.h"
#include "korvane/util/dotween_extensions.h"
#include "korvane/util/file_utils.h"
#include "korvane/util/hash_utils.h"
#include "korvane/util/json_serializer.h"
#include "korvane/util/string_extensions.h"
#include "korvane/util/transform_extensions.h"
#include "korvane/util/ui_extensions.h"
#include "korvane/util/xxtea.h"

namespace korvane {

// Registers the classes below with api. Summary and Internal describe the member registered just
// before them, so they have to move together with it. The strings in braces give a script the
// parameter names and defaults in the order of the C++ parameters, so renaming one breaks scripts
// that pass it by name. RandomSort fills the list from its end: with four items it swaps one drawn
// from slots 0 to 3 into slot 3, then one from 0 to 2 into slot 2. An item may stay where it is.
// The drawn numbers serve as indices, so GameRandom.Range must exclude its upper bound.
void BindUtilities(ScriptApi& api) {
  // TranslateFormat looks the term up first and fills in the arguments afterwards, so the term has
  // to be passed with its placeholders still in it. A translation "{0}/{1}" with 3 and 5 gives
  // "3/5". A literal brace in a translation must be doubled, or string.Format throws
  // FormatException.
  api.StaticClass("StringExtensions")
      .Summary("Translation and rich-text tags. A term is its Simplified Chinese text.")
      .Extension("Translate", &StringExtensions::Translate, {"content", "prefix = null", "subfix = null"})
      .Summary("The translation, or the term itself when there is none, between prefix and subfix.")
      .Extension("Colorful", &StringExtensions::Colorful, {"content", "color"})
      .Extension("NonBreaking", &StringExtensions::NonBreaking, {"content"})
      .Code(R"(
  [Summary("The translation as a format text, whose {0}, {1} and so on take the arguments.")]
  public static string TranslateFormat(this string content, params object[] args) =>
      string.Format(content.Translate(), args);)");

  api.StaticClass("CommonUtils")
      .Static("DelaySecondDoAction", &CommonUtils::DelaySecondDoAction,
              {"delay", "action", "ignoreTimeScale = false"})
      .Summary("Runs action once, delay seconds from now. Disposing of the result cancels it.")
      .Static("DelayFrameDoAction", &CommonUtils::DelayFrameDoAction, {"frameCount", "action"})
      .Summary("Runs action once, at the end of the frame frameCount frames from now.")
      .Static("QuitApplication", &CommonUtils::QuitApplication);

  // The script's lists stay on its side, where they can be changed in place.
  api.StaticClass("CollectionExtensions").Code(R"(
  public static T RandomElement<T>(this IList<T> list) =>
      list == null || list.Count == 0 ? default(T) : list[GameRandom.Range(0, list.Count)];

  public static void RandomSort<T>(this IList<T> list) {
    if (list == null || list.Count < 2) return;
    for (int left = list.Count; left > 0; --left) {
      int drawn = GameRandom.Range(0, left);
      T item = list[drawn];
      list[drawn] = list[left - 1];
      list[left - 1] = item;
    }
  })");

  // The pointer lets a script pass null. An empty Tween then takes its place, so that ToUniTask
  // gets a value in either case.
  api.StaticClass("DOTweenExtensions")
      .Extension("ToUniTask",
                 [](const Tween* tween) { return DOTweenExtensions::ToUniTask(tween ? *tween : Tween()); },
                 {"tween"});

  api.StaticClass("FileUtils").Static("CheckDirectory", &FileUtils::CheckDirectory, {"path"});

  // The script gives the component class as a type argument, which is why the parameter list names
  // the object alone.
  api.StaticClass("GameObjectExtensions")
      .Extension("CheckComponent",
                 [](GameObject& object, const TypeArgument& type) {
                   // Looking before adding makes a repeated call return the component that is
                   // already there, instead of putting a second one on the object.
                   const Ref<Component> component = ComponentLookup::Get(object, type);
                   return component ? component : ComponentLookup::Add(object, type);
                 },
                 {"gameObject"});

  // The default of hashType below is script text that names HashType.MD5, so scripts must know the
  // enum by that name.
  api.Enum<HashType>();
  // C# compiles a default into the caller, so a changed default reaches a script only when that
  // script is built again.
  api.StaticClass("HashUtils")
      .Static("ComputeStringHash", &HashUtils::ComputeStringHash,
              {"source", "hashType = HashType.MD5", "uppercase = false"});

  api.StaticClass("TransformExtensions")
      .Extension("Reset", &TransformExtensions::Reset, {"transform"})
      .Extension("RemoveChildren", &TransformExtensions::RemoveChildren, {"t"});

  api.StaticClass("UIExtensions")
      .Extension("FillParent", &UIExtensions::FillParent, {"rectTransform"})
      .Extension("FocusInputField", &UIExtensions::FocusInputField, {"inputField"})
      .Extension("ScrollToTop", &UIExtensions::ScrollToTop, {"scrollRect", "forceRebuild = false"})
      .Extension("ScrollToBottom", &UIExtensions::ScrollToBottom, {"scrollRect", "forceRebuild = false"});

  // The lambda fixes the script's signature at two texts, whatever other parameters or overloads
  // the C++ function has.
  api.StaticClass("XXTEA").Static(
      "EncryptToBase64String",
      [](std::string_view data, std::string_view key) { return XXTEA::EncryptToBase64String(data, key); },
      {"data", "key"});

  api.StaticClass("ObjectExtensions")
      .Extension("GetDebugMessage", &ObjectExtensions::GetDebugMessage, {"obj", "prettyFormat = true"});

  // The rest of it is in managed/ObjectMapper.cs.
  api.StaticClass("ObjectMapper")
      .Static("Parse", &JsonSerializer::Parse, {"json"})
      .Internal()
      .Static("Write", [](const std::any& value) { return JsonSerializer().Serialize(value); }, {"value"})
      .Internal()
      .Static("Import", &ObjectMapper::Import, {"value", "target"})
      .Internal();
}

}  // namespace korvane
