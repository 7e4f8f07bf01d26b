#pragma once

namespace korvane {

void RegisterEnvironmentComponents();

}  // namespace korvane
