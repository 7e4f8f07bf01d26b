#include "korvane/shell/environment/global_define.h"

#include "korvane/platform/core/application.h"

namespace korvane {

std::string GlobalDefine::apiUrl() {
  const DeploymentSettings& deployment = Application::deployment();
  std::string_view url = s_UseReleasePreviewServer ? deployment.previewGateUrl : deployment.gateUrl;
  while (url.ends_with('/')) url.remove_suffix(1);
  return std::string(url);
}

}  // namespace korvane
