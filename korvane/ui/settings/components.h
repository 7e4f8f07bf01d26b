#pragma once

namespace korvane {

void RegisterSettingsComponents();

}  // namespace korvane
