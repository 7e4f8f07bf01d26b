#include "korvane/online/services/components.h"

#include "korvane/online/protobuf/protobuf_parser.h"
#include "korvane/online/services/cls_messages.h"
#include "korvane/online/services/tencent_cls_log_listener.h"
#include "korvane/platform/core/type.h"

namespace korvane {

void RegisterOnlineServicesComponents() {
  ComponentTypes::Register<TencentClsLogListener>();
  MessageTypes::Register<Cls::LogGroupList>("Cls.LogGroupList");
  MessageTypes::Register<Cls::LogGroup>("Cls.LogGroup");
  MessageTypes::Register<Cls::Log>("Cls.Log");
  MessageTypes::Register<Cls::LogTag>("Cls.LogTag");
}

}  // namespace korvane
