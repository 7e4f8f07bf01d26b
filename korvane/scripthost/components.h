#pragma once

namespace korvane {

void RegisterScriptHostComponents();

}  // namespace korvane
