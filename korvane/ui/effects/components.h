#pragma once

namespace korvane {

void RegisterEffectComponents();

}  // namespace korvane
