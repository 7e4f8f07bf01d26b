#pragma once

namespace korvane {

void RegisterOverlayComponents();

}  // namespace korvane
