/*
 * Sets up three panels in OnAwake, after the base class has done its part. One shows a long text
 * chosen by language and follows later language changes through a shared event; one records
 * whether the player has agreed; one makes a console from a prefab and watches the input in every
 * frame for the gesture that brings it up.
 */
#include "korvane/ui/widgets/small_panels.h"

#include "korvane/platform/content/content.h"
#include "korvane/platform/core/input.h"
#include "korvane/platform/localization/localization.h"
#include "korvane/ui/settings/internal_settings_manager.h"
#include "korvane/util/common_utils.h"

namespace korvane {

void AgreementPanel::Describe(Type<AgreementPanel>& type) {
  type.Base<UIPanelBase>()
      .Field("chineseContentFileKey", &AgreementPanel::chineseContentFileKey)
      .Field("englishContentFileKey", &AgreementPanel::englishContentFileKey)
      .Field("contentLabel", &AgreementPanel::m_ContentLabel);
}

void AgreementPanel::OnAwake() {
  UIPanelBase::OnAwake();
  Log::Guard([this] { LoadContent(); });
  InternalSettingsManager::onLanguageChanged().Add({this, &AgreementPanel::LoadContent});
}

void AgreementPanel::OnDestroy() {
  // Takes the same object and method pair that OnAwake added, or the event would go on calling a
  // destroyed panel.
  InternalSettingsManager::onLanguageChanged().Remove({this, &AgreementPanel::LoadContent});
}

void AgreementPanel::LoadContent() {
  const bool isChinese = Localization::currentLanguageCode().starts_with("zh");
  const std::string& key = isChinese ? chineseContentFileKey : englishContentFileKey;
  // A change between two codes that start with "zh", or between two that do not, picks the same
  // key and loads nothing.
  if (key == m_CurrentContentKey) return;

  const std::shared_ptr<TextAsset> asset = Content::Load<TextAsset>(key);
  if (!asset) throw MissingObjectException("There is no text asset \"" + key + "\".");
  m_ContentLabel->setText(std::string(asset->text()));
  // Stored last, so that a load that throws keeps the old key and the next language change tries
  // again.
  m_CurrentContentKey = key;
}

void UserInfoProtectHintPanel::Describe(Type<UserInfoProtectHintPanel>& type) {
  type.Base<UIPanelBase>()
      .Field("confirmButton", &UserInfoProtectHintPanel::m_ConfirmButton)
      .Field("cancelButton", &UserInfoProtectHintPanel::m_CancelButton);
}

void UserInfoProtectHintPanel::OnAwake() {
  UIPanelBase::OnAwake();
  m_ConfirmButton->onClick.Add({this, &UserInfoProtectHintPanel::Confirm});
  m_CancelButton->onClick.Add(&CommonUtils::QuitApplication);
}

void UserInfoProtectHintPanel::OnShow() {
  UIPanelBase::OnShow();
  m_IsConfirmed = false;
}

void UserInfoProtectHintPanel::Confirm() {
  // Set before the panel hides, so that code run by the hiding already sees the answer.
  m_IsConfirmed = true;
  HideSelf();
}

void DebugPanel::Describe(Type<DebugPanel>& type) {
  type.Base<UIPanelBase>().Field("consolePrefab", &DebugPanel::m_ConsolePrefab);
}

void DebugPanel::OnAwake() {
  UIPanelBase::OnAwake();
  m_Console = Instantiate(*m_ConsolePrefab);
}

void DebugPanel::Update() {
  constexpr std::size_t kFingers = 5;
  if (!Input::GetKeyDown(KeyCode::Mouse0) || Input::touches().size() < kFingers) return;
  // The flag holds whose turn it is, not what the console shows: the first press opens the log
  // window, the second enables the popup.
  m_IsShowDebugConsole ? m_Console->setPopupEnabled(true) : m_Console->ShowLogWindow();
  m_IsShowDebugConsole = !m_IsShowDebugConsole;
}

}  // namespace korvane
