/*
 * Registers the radar chart so that scene data can refer to it.
 */
#include "korvane/ui/charts/components.h"

#include "korvane/platform/core/type.h"
#include "korvane/ui/charts/radar_chart.h"

namespace korvane {

void RegisterChartComponents() { ComponentTypes::Register<Charts::RadarChart>(); }

}  // namespace korvane
