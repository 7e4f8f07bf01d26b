#pragma once

namespace korvane {

void RegisterSceneComponents();

}  // namespace korvane
