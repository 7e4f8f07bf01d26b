// Panels, overlays, scene changes, the language and sprites by name.

#include "korvane/platform/content/content.h"
#include "korvane/platform/script/binding.h"
#include "korvane/platform/ui/canvas.h"
#include "korvane/platform/ui/graphic_raycaster.h"
#include "korvane/scripthost/bridges/ilr_panel.h"
#include "korvane/shell/content/addressable_cache.h"
#include "korvane/shell/content/addressables_define.h"
#include "korvane/shell/content/async_load_extensions.h"
#include "korvane/ui/overlays/block_panel.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/ui/overlays/loading_panel.h"
#include "korvane/ui/overlays/message_box.h"
#include "korvane/ui/overlays/shortcut_manager.h"
#include "korvane/ui/panels/ui_manager.h"
#include "korvane/ui/panels/ui_panel_extension.h"
#include "korvane/ui/scenes/scene_loader.h"
#include "korvane/ui/settings/l10n_components.h"

namespace korvane {
namespace {

// Declares to scripts the panels, overlays, scene changes, language and content lookups, by adding
// to the ScriptApi that BindPanels hands to each helper in turn. The helpers only describe the
// surface: the lambdas in the chains run later, when a script calls the member they stand for. A
// Summary belongs to what stands just before it in the chain, the class or a member. Script text
// given to Code adds the generic forms, which end in members bound beside them, so the native side
// does the work for both. Parameter texts carry names and script defaults in the order of the
// native parameters, and must change together with them.
void BindManager(ScriptApi& api) {
  api.Enum<UILayer>();
  // Hide has two forms, by name and by panel, and the lambda's parameter type picks one; by name
  // it returns the panel, by reference it returns nothing. The generic forms pass typeof(T).Name,
  // which has no namespace: for a class Game.ShopPanel the key is "ShopPanel", so two classes of
  // that name would share one key. The cast with "as" gives null, not an exception, when the panel
  // found is of another class. ShowAsync<T> awaits before it casts, since a task of the base type
  // cannot be cast to a task of T; PreloadPanelAsync<T> yields a bool and passes its task on.
  api.StaticClass("UIManager")
      .Summary(
          "Panels by name, which is their content key: loaded on first use, stacked on five layers and "
          "released at each scene change. The generic forms take the name from the class.")
      .Static("FindPanel", [](const std::string& name) { return UIManager::FindPanel(name); }, {"panelName"})
      .Static("PreloadPanelAsync", [](std::string name) { return UIManager::PreloadPanelAsync(name); },
              {"panelName"})
      .Static("Show", [](const std::string& name) { return UIManager::Show(name); }, {"panelName"})
      .Static("ShowAsync", [](std::string name) { return UIManager::ShowAsync(name); }, {"panelName"})
      .Summary(
          "Loads the panel when it has to, and shows it over the others of its layer. Null, with a warning "
          "that "
          "names the key, when the content has no such key or its template no panel; null too when its show "
          "fails, which is logged. Throws when the template fails to load: a failed download or a malformed "
          "file.")
      .Static("Hide", [](const std::string& name) { return UIManager::Hide(name); }, {"panelName"})
      .Summary("Null when no panel of that name is showing. A hidden panel stays loaded.")
      .Static("Hide", [](UIPanelBase& panel) { UIManager::Hide(panel); }, {"targetPanel"})
      .Static("GetLayerRectTransform", &UIManager::GetLayerRectTransform, {"type"})
      .StaticProperty("worldCamera", &UIManager::worldCamera)
      .StaticProperty("graphicRaycaster", &UIManager::graphicRaycaster)
      .StaticProperty("isCameraOrthographic", &UIManager::isCameraOrthographic,
                      &UIManager::setIsCameraOrthographic)
      .StaticEvent("OnScreenSizeChanged", &UIManager::OnScreenSizeChanged)
      .Code(R"(
  public static T FindPanel<T>() where T : UIPanelBase => FindPanel(typeof(T).Name) as T;
  public static T Show<T>() where T : UIPanelBase => Show(typeof(T).Name) as T;
  public static T Hide<T>() where T : UIPanelBase => Hide(typeof(T).Name) as T;
  public static System.Threading.Tasks.Task<bool> PreloadPanelAsync<T>() where T : UIPanelBase =>
      PreloadPanelAsync(typeof(T).Name);
  public static async System.Threading.Tasks.Task<T> ShowAsync<T>() where T : UIPanelBase =>
      await ShowAsync(typeof(T).Name) as T;)");

  // LoadScene's default is written as the script text LoadSceneMode.Single, so this enum has to be
  // bound under that name for the default to compile.
  api.Enum<LoadSceneMode>();
  // With the scene name alone, a script gets no loading panel, a Single load and half a second of
  // cover after the scene has opened. The defaults are script text and do not bind C++ callers.
  api.StaticClass("SceneLoader")
      .Summary("Changes scenes: fades the sound out, covers the screen, loads the scene and uncovers it.")
      .Static("LoadScene", &SceneLoader::LoadScene,
              {"sceneName", "showLoading = false", "loadMode = LoadSceneMode.Single", "fadeOutDelay = 0.5f"})
      .Summary(
          "The screen stays covered for fadeOutDelay seconds after the scene has opened. A failed change is "
          "logged, and uncovers the old scene, whose objects stay; what onPreload cleared as the screen was "
          "covered stays cleared: the panels, but for those that are dontDestroyOnClean or were only "
          "preloaded, and every back-key action.");
}

// Binds the base classes that script panels build on. Sub-panels can be reached in two ways: by
// name, which asks the native panel, and by class, which searches the subPanels array in script
// code.
void BindPanelBases(ScriptApi& api) {
  using Panel = UIPanelBase;
  // FindSubPanel<T> tests with "is", so a subclass matches too and the first match in array order
  // wins: with B derived from A and subPanels holding B then A, asking for A returns the B. When
  // nothing matches, ShowSubPanel<T> returns null and HideSubPanel<T> does nothing. The generic
  // forms can call Show and Hide because their constraint is UISubPanelBase, so both must stay
  // bound there without required arguments.
  api.Class<Panel>()
      .Property("layer", &Panel::layer, &Panel::setLayer)
      .Property("animationType", &Panel::animationType, &Panel::setAnimationType)
      .Property("dontDestroyOnClean", &Panel::dontDestroyOnClean, &Panel::setDontDestroyOnClean)
      .Property("subPanels", &Panel::subPanels)
      .Method("HideSelf", &Panel::HideSelf)
      .Method("FindSubPanel", [](Panel& panel, const std::string& name) { return panel.FindSubPanel(name); },
              {"panelName"})
      .Method("ShowSubPanel", [](Panel& panel, const std::string& name) { return panel.ShowSubPanel(name); },
              {"panelName"})
      .Method("HideSubPanel", [](Panel& panel, const std::string& name) { panel.HideSubPanel(name); },
              {"subPanelName"})
      .Code(R"(
  public T FindSubPanel<T>() where T : UISubPanelBase => System.Array.Find(subPanels, each => each is T) as T;
  public void HideSubPanel<T>() where T : UISubPanelBase => FindSubPanel<T>()?.Hide();
  public T ShowSubPanel<T>() where T : UISubPanelBase {
    T subPanel = FindSubPanel<T>();
    subPanel?.Show();
    return subPanel;
  })");
  // The enum is nested in the panel class, so its script name is spelled out with the outer class
  // in front.
  api.Enum<Panel::AnimationType>("UIPanelBase.AnimationType");

  // isShow has no setter: a script reads it, and calls Show or Hide to change what is on screen.
  api.Class<UISubPanelBase>()
      .Field("useAnimation", &UISubPanelBase::useAnimation)
      .Property("isShow", &UISubPanelBase::isShow)
      .Method("Show", &UISubPanelBase::Show)
      .Method("Hide", &UISubPanelBase::Hide);
  // The first parameter is the receiver, so a script can write gameObject.Show() and get no
  // callback and the sound "Show01". The raw string literal lets that default keep its own quotes,
  // which the script side needs to read it as a string.
  api.StaticClass("UIPanelExtension")
      .Extension("Show", &UIPanelExtension::Show,
                 {"gameObject", "callback = null", R"(defaultAudio = "Show01")"})
      .Extension("Hide", &UIPanelExtension::Hide,
                 {"gameObject", "callback = null", R"(defaultAudio = "Hide01")"});

  // The second type is the base on the script side. Through it an ILRPanel is accepted wherever a
  // UIPanelBase is asked for, such as Hide(targetPanel) or the constraint of Show<T>.
  api.Class<ILRPanel, Panel>();
  // The UISubPanelBase base is what lets script sub-panels of this kind meet the constraint of
  // FindSubPanel<T>.
  api.Class<ILRSubPanel, UISubPanelBase>();
  api.Class<ILRPanelBridge, ILRComponentBridge>();
  api.Class<ILRSubPanelBridge, ILRComponentBridge>();
}

// The overlays have UIPanelBase as their base and so share its members, but scripts drive most of
// them through statics and need no instance for that.
void BindOverlays(ScriptApi& api) {
  // By default a wait of 0.4 seconds under ActiveDelayFadeIn blocks input but never dims, since
  // the delay is 1 second; Active has no such delay. Both leave the screen blocked until Deactive
  // is called, so a script should pair them on failing paths as well.
  api.Class<BlockPanel, UIPanelBase>()
      .Summary("Swallows all input while the game waits for something, and can dim the screen.")
      .Static("Active", &BlockPanel::Active, {"alpha = 0.5f", "useAnim = false", "content = null"})
      .Static("ActiveDelayFadeIn", &BlockPanel::ActiveDelayFadeIn,
              {"delayFadeIn = 1", "alpha = 0.5f", "content = null"})
      .Summary("Blocks at once, and dims only when the wait outlasts delayFadeIn seconds.")
      .Static("Deactive", &BlockPanel::Deactive, {"duration = 0.3f"})
      .Static("GetIsShowing", &BlockPanel::GetIsShowing)
      .Static("GetIsBlocking", &BlockPanel::GetIsBlocking);
  // These members belong to an instance, so a script has to get hold of the panel before it can
  // set its texts or the bar.
  api.Class<LoadingPanel, UIPanelBase>()
      .Field("progressbar", &LoadingPanel::progressbar)
      .Method("SetContent", &LoadingPanel::SetContent, {"content"})
      .Method("SetSubContent", &LoadingPanel::SetSubContent, {"content"});

  api.Enum<MessageBoxType>();
  api.Enum<MessageBoxWindowType>();
  // onConfirm has no default, so a script has to say what confirming does, while onCancel may be
  // left out. Because a new message replaces the one in an open window, the earlier question's
  // callbacks should not be counted on to run.
  api.Class<MessageBox, UIPanelBase>()
      .Static("GetSafeInstance", &MessageBox::GetSafeInstance)
      .Static("HideAllWindows", &MessageBox::HideAllWindows)
      .Static("ShowWindow", &MessageBox::ShowWindow,
              {"title", "content", "onConfirm", "onCancel = null", "messageBoxType = MessageBoxType.Confirm",
               "windowType = MessageBoxWindowType.UI"})
      .Summary(
          "Asks, and runs onConfirm or onCancel on the answer; the back key cancels. A message for a "
          "window that is open replaces the one in it.");
  // A window is not a UIPanelBase on the script side: it is closed by its own Hide, and cannot be
  // passed to UIManager.Hide.
  api.Class<MessageBoxWindow>()
      .Method("Hide", &MessageBoxWindow::Hide)
      .Method("SetType", &MessageBoxWindow::SetType, {"type"})
      .Method("SetButtonText", &MessageBoxWindow::SetButtonText, {"confirmText", "cancelText = null"});

  api.Enum<HintLevel>();
  api.Class<HintMessagePanel, UIPanelBase>()
      .Summary("Toasts: short lines over everything that stay three seconds of game time and fade.")
      .Static("Show", &HintMessagePanel::Show, {"content", "hintLevel = HintLevel.Info"});

  // An action is taken off by passing the action itself, so a script that adds a lambda has to
  // keep that delegate for RemoveEscAction. Shortcuts are taken off by key instead. With block, a
  // key registered after the blocking action was added still works; those registered earlier come
  // back once that action is no longer on top.
  api.StaticClass("ShortcutManager")
      .Summary(
          "The back key and the keyboard's shortcuts. The back key runs the action on top of a stack, "
          "which a scene change empties.")
      .StaticProperty("active", &ShortcutManager::active, &ShortcutManager::setActive)
      .Static("AddEscAction", &ShortcutManager::AddEscAction, {"action", "block = false"})
      .Summary(
          "Its owner takes it off again. With block, the keys registered so far rest while it is on top.")
      .Static("RemoveEscAction", &ShortcutManager::RemoveEscAction, {"action"})
      .Static("RegisterAction", &ShortcutManager::RegisterAction, {"key", "action"})
      .Static("UnregisterAction", &ShortcutManager::UnregisterAction, {"key"});
}

void BindLanguage(ScriptApi& api) {
  api.Enum<LanguageType>();
  api.Class<InternalSettings>().Field("language", &InternalSettings::language);
  // The event names its script delegate type, UIAction<>, where OnScreenSizeChanged above leaves
  // it to be worked out from the native event.
  api.StaticClass("InternalSettingsManager")
      .StaticProperty("settings", &InternalSettingsManager::settings)
      .Static("ChangeLanguage", &InternalSettingsManager::ChangeLanguage, {"lan"})
      .StaticEvent<"UIAction<>">("onLanguageChanged", &InternalSettingsManager::onLanguageChanged)
      .Summary("Raised when the new language applies: set the texts that a script has set again.");
  api.Class<L10NImage>().Method("GetCurrentSprite", &L10NImage::GetCurrentSprite);
}

// One body serves both script forms: Result is Task<> for the one that can be awaited and void for
// the one that cannot. Taking the address of an instance fixes Result, so each form has its own
// function.
template <class Result>
Result LoadImageSprite(Image& image, std::string name, std::string fallback, bool setNativeSize,
                       CancellationToken token) {
  // With Result as void, the cast drops the task and returning a void expression is legal, so the
  // load still starts but the caller has nothing to await or to learn a failure from. With Task<>
  // the task goes back to the script.
  return Result(AsyncLoadExtensions::LoadSpriteAsync(image, name, fallback, setNativeSize, token));
}

void BindContent(ScriptApi& api) {
  api.StaticClass("Content")
      .Static("Instantiate", &Content::Instantiate, {"key", "parent = null"})
      .Static("InstantiateAsync", &Content::InstantiateAsync, {"key", "parent = null"});
  api.StaticClass("AddressablesDefine")
      .Static("GetLocalCatalogHash", &AddressablesDefine::GetLocalCatalogHash, {"length = -1"});
  api.Class<SpriteCache>()
      .StaticProperty("main", &SpriteCache::main)
      .Method("LoadAsync", &SpriteCache::LoadAsync, {"key"});

  // Both extensions share this list, which holds for the whole function. It follows the five
  // parameters of LoadImageSprite, the image being the receiver. The token's default is spelled
  // default(...) because a script default must be a constant and the token is a struct.
  const auto names = {"image", "spriteName", "fallback = null", "setNativeSize = false",
                      "cancellationToken = default(System.Threading.CancellationToken)"};
  // A script that has to act once the sprite is in place needs LoadSpriteAsync; LoadSprite returns
  // while the load may still be running.
  api.StaticClass("AsyncLoadExtensions")
      .Extension("LoadSpriteAsync", &LoadImageSprite<Task<>>, names)
      .Extension("LoadSprite", &LoadImageSprite<void>, names);
}

}  // namespace

// The one function here with external linkage. UIManager is declared before UIPanelBase although
// its script text names that class, so the text can be compiled only once both have been declared.
void BindPanels(ScriptApi& api) {
  BindManager(api);
  BindPanelBases(api);
  BindOverlays(api);
  BindLanguage(api);
  BindContent(api);
}

}  // namespace korvane
