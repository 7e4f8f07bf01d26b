/*
 * Brings the framework up and leads it to the first scene. The constructor configures the
 * application, opens the window and the sound, and then calls Start, which a host with its own
 * window can call alone. Start describes three stages to Application::Start: registrations and the
 * content channel, then the game's own registrations and the start scene, then the hooks of the
 * services.
 */
#include "korvane/shell/startup/game.h"

#include "korvane/online/protobuf/handshake_failed_fixer.h"
#include "korvane/online/services/components.h"
#include "korvane/online/services/network_date_time_offset.h"
#include "korvane/online/services/network_state_checker.h"
#include "korvane/platform/content/content.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/desktop/speakers.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/platform/media/components.h"
#include "korvane/platform/ui/components.h"
#include "korvane/platform/ui/font.h"
#include "korvane/platform/views/components.h"
#include "korvane/scripthost/components.h"
#include "korvane/shell/content/addressables_define.h"
#include "korvane/shell/environment/components.h"
#include "korvane/shell/environment/system_utils.h"
#include "korvane/shell/startup/application_manager.h"
#include "korvane/shell/startup/update_manager.h"
#include "korvane/ui/charts/components.h"
#include "korvane/ui/effects/components.h"
#include "korvane/ui/overlays/components.h"
#include "korvane/ui/overlays/shortcut_manager.h"
#include "korvane/ui/panels/components.h"
#include "korvane/ui/scenes/components.h"
#include "korvane/ui/screen/components.h"
#include "korvane/ui/settings/components.h"
#include "korvane/ui/settings/internal_settings_manager.h"
#include "korvane/ui/widgets/components.h"

namespace korvane {
namespace {

// The font and the texts go first, so that they are in place when the scene's objects wake. Only a
// missing scene ends the start; a missing font leaves the default font as it was.
void LoadStartScene(const Game::Options& options) {
  if (auto font = Content::Load<Font>(options.defaultFont)) Font::setDefaultFont(std::move(font));
  Localization::AddSource(Content::Load<LanguageSource>(options.startUpTexts));

  const std::shared_ptr<SceneAsset> scene = Content::Load<SceneAsset>(options.startScene);
  if (!scene) throw IOException("The content has no start scene \"" + options.startScene + "\".");
  SceneManager::Load(*scene);
  // Gives back what Load took, now that the scene has been loaded from it.
  Content::Release(*scene);
}

}  // namespace

// Has to run before a scene is loaded, because scene data refers to components that must be known
// by then.
void RegisterComponents() {
  RegisterLocalizationAssets();
  RegisterUIComponents();
  RegisterViewComponents();
  RegisterMediaComponents();

  RegisterEnvironmentComponents();
  RegisterOnlineServicesComponents();
  RegisterScreenComponents();
  RegisterSettingsComponents();
  RegisterPanelComponents();
  RegisterOverlayComponents();
  RegisterSceneComponents();
  RegisterEffectComponents();
  RegisterChartComponents();
  RegisterWidgetComponents();
  RegisterScriptHostComponents();
  ComponentTypes::Register<ApplicationManager, UpdateManager>();
}

void Game::Start(const Options& options) {
  // Comes before Application::Start, whose stages already load content from this path.
  if (!options.packagedContent.empty()) Content::setRuntimePath(options.packagedContent);

  // The scene's lambda holds `options` by reference, so the caller's object must live until the
  // scene has been loaded.
  StartUp startUp{
      // The channel decides which catalog the start scene comes from.
      .beforeFirstScene = {RegisterComponents, AddressablesDefine::SetContentChannel},
      .loadFirstScene =
          [&] {
            // A game's registration that fails, as with two components of one name, ends the start, as it
            // ends its packer, rather than fail later in the scene data.
            if (options.registerComponents) options.registerComponents();
            LoadStartScene(options);
          },
      .afterFirstScene =
          {
              AddressablesDefine::SetAddressableInternalIdTransformFunc,
              SystemUtils::AutoInit,
              InternalSettingsManager::Init,
              ShortcutManager::OnInit,
              NetworkDateTimeOffset::Init,
              NetworkStateChecker::OnInit,
              HandshakeFailedFixer::AutoFix,
              UpdateManager::AskOnFailedDownloads,
          },
  };
  Application::Start(startUp);
}

// The handler stands in for the destructor, which does not run when a constructor throws. By then
// the members are destroyed, so the window is gone before the shutdown. Reaching the handler's end
// throws the error again, so the caller still sees it.
Game::Game(const Options& options) try {
  ApplicationInfo application = options.application;
  // The window's option overrides the flag that came with the application's information.
  application.isHeadless = options.window.isHeadless;
  Application::Configure(std::move(application));
  m_Window.emplace(options.window);
  if (!options.window.isHeadless) SoundOutput::Install(Speakers::Open());
  Start(options);
} catch (...) {
  Application::Shutdown();
}

// The body runs before the members are destroyed, so here the window still exists during the
// shutdown, unlike after a failed constructor.
Game::~Game() { Application::Shutdown(); }

}  // namespace korvane
