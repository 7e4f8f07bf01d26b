/*
 * Gives the base URL for API calls, with s_UseReleasePreviewServer choosing between two addresses
 * of the deployment settings.
 */
#include "korvane/shell/environment/global_define.h"

#include "korvane/platform/core/application.h"

namespace korvane {

std::string GlobalDefine::apiUrl() {
  const DeploymentSettings& deployment = Application::deployment();
  return DeploymentSettings::BaseUrl(s_UseReleasePreviewServer ? deployment.previewGateUrl
                                                               : deployment.gateUrl);
}

}  // namespace korvane
