#pragma once

#include "korvane/ui/panels/ui_manager.h"
#include "tests/support/content/test_content.h"
#include "tests/support/sound/recording_output.h"
#include "tests/support/ui/ui_test.h"

namespace korvane::test {

/// A screen with the sample's own UI root, overlays and sounds, and the components of the user interface.
class PanelTest : public UiTest {
 protected:
  /// Makes the sample's content and these files loadable, and creates a camera, the UI root and the audio
  /// manager. Register the test's own components first.
  void StartUi(const ContentFiles& files = {});

  /// The object at a path below `root`. Throws when there is none.
  static Ref<GameObject> At(const Ref<Object>& root, std::string_view path);
  template <class T>
  static Ref<T> At(const Ref<Object>& root, std::string_view path) {
    return *At(root, path)->GetComponent<T>();
  }

  /// The texts of the toasts that are showing.
  static std::vector<std::string> Toasts();

  const std::shared_ptr<RecordingOutput> sounds = RecordingOutput::Install();
};

}  // namespace korvane::test
