#pragma once

namespace korvane {

/// The log listener, and the messages that it uploads.
void RegisterOnlineServicesComponents();

}  // namespace korvane
