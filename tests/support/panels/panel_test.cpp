#include "tests/support/panels/panel_test.h"

#include "korvane/platform/core/files.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/platform/media/components.h"
#include "korvane/platform/ui/text.h"
#include "korvane/platform/views/components.h"
#include "korvane/ui/effects/components.h"
#include "korvane/ui/overlays/components.h"
#include "korvane/ui/overlays/hint_message_panel.h"
#include "korvane/ui/overlays/shortcut_manager.h"
#include "korvane/ui/panels/components.h"
#include "korvane/ui/scenes/components.h"
#include "korvane/ui/screen/components.h"
#include "korvane/ui/settings/components.h"
#include "korvane/ui/widgets/components.h"

namespace korvane::test {

void PanelTest::StartUi(const ContentFiles& files) {
  for (const auto add :
       {RegisterLocalizationAssets, RegisterMediaComponents, RegisterViewComponents, RegisterScreenComponents,
        RegisterSettingsComponents, RegisterPanelComponents, RegisterOverlayComponents,
        RegisterSceneComponents, RegisterEffectComponents, RegisterWidgetComponents}) {
    add();
  }
  Files::CreateFolder(tempFolder / "font");
  std::filesystem::create_symlink(KORVANE_FONT, tempFolder / "font/DefaultFont.ttc");
  UseContent(tempFolder / "content", files, {KORVANE_SAMPLE_CONTENT, tempFolder / "font"});

  Spawn(R"({"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]})");
  for (const char* key : {"UIRoot", "Audio"}) Content::Instantiate(key)->DontDestroyOnLoad();
  ShortcutManager::OnInit();
  Step();
}

Ref<GameObject> PanelTest::At(const Ref<Object>& root, std::string_view path) {
  const Ref<Component> component = root.As<Component>();
  return (component ? component->transform() : root.As<GameObject>()->transform()).Find(path)->gameObject();
}

std::vector<std::string> PanelTest::Toasts() {
  std::vector<std::string> texts;
  if (const auto panel = UIManager::FindPanel<HintMessagePanel>()) {
    for (const Ref<Text>& line : panel->GetComponentsInChildren<Text>()) texts.push_back(line->text());
  }
  return texts;
}

}  // namespace korvane::test
