#pragma once

namespace korvane {

void RegisterPanelComponents();

}  // namespace korvane
