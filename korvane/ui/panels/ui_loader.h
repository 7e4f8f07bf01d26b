#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/component.h"

namespace korvane {

enum class UIPlatform { Universal, Standalone, Mobile };

struct UIPanelInfo {
  static void Describe(Type<UIPanelInfo>& type);

  std::string panelName;
  /// This edition passes over `Standalone` entries.
  UIPlatform platform = UIPlatform::Universal;
  /// In seconds of scaled time, counted from the loader's first frame.
  float loadDelay = 0;
  bool preloadOnly = false;
};

/// Shows or preloads a scene's panels. The entries do not wait for each other.
class UILoader : public Component {
 public:
  static void Describe(Type<UILoader>& type);

  std::vector<UIPanelInfo> panelInfos;

 private:
  void Start() override;
};

}  // namespace korvane
