#pragma once

namespace korvane {

void RegisterChartComponents();

}  // namespace korvane
