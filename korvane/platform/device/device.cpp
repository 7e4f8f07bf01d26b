/*
 * Holds the current device, creating a desktop one on demand, and stores the screen's size.
 */
#include "korvane/platform/device/device.h"

#include <algorithm>

#include "korvane/platform/device/desktop_device.h"

namespace korvane::platform {
namespace {

constinit std::shared_ptr<Device> s_Device;

}  // namespace

Device& Device::current() {
  if (!s_Device) s_Device = std::make_shared<DesktopDevice>();
  return *s_Device;
}

// After a null is installed, the next `current()` creates a new desktop device.
void Device::Install(std::shared_ptr<Device> device) { s_Device = std::move(device); }

void Screen::SetSize(int width, int height) {
  s_Width = std::max(width, 1);
  s_Height = std::max(height, 1);
}

}  // namespace korvane::platform
