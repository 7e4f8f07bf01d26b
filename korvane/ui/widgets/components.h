#pragma once

namespace korvane {

void RegisterWidgetComponents();

}  // namespace korvane
