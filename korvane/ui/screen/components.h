#pragma once

namespace korvane {

void RegisterScreenComponents();

}  // namespace korvane
