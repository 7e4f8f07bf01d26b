/*
 * Ties a component's life cycle to one object of a script class. Awake finds the class by name,
 * creates the object, passes it the serialized references through Init, and then looks up the
 * methods that the later callbacks use. Calls take one of two ways: InvokeMethod skips a missing
 * method and swallows errors, while Require and CallingScript let them reach the caller.
 */
#include "korvane/scripthost/bridges/ilr_component_bridge.h"

#include "korvane/platform/core/log.h"
#include "korvane/platform/core/transform.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/script/crossing.h"
#include "korvane/scripthost/domain/ilr_app.h"

namespace korvane {

void ILRComponentBridge::Describe(Type<ILRComponentBridge>& type) {
  type.Field("scriptName", &ILRComponentBridge::m_ScriptName)
      .Field("elements", &ILRComponentBridge::m_Elements)
      .Field("variables", &ILRComponentBridge::m_Variables);
}

const ScriptMethod* ILRComponentBridge::FindMethod(std::string_view name, int parameterCount) const {
  return m_IType ? m_IType->GetMethod(name, parameterCount) : nullptr;
}

void ILRComponentBridge::InvokeMethod(const ScriptMethod* method) const {
  if (!method) return;
  try {
    method->Invoke(m_ILRObject);
  } catch (...) {
    // A faulty screen must not upset whoever shows or destroys it.
  }
}

const ScriptMethod& ILRComponentBridge::Require(const ScriptMethod* method, std::string_view name,
                                                int parameterCount) const {
  // A method can be found while its object is gone, so both are tested.
  if (method && m_ILRObject) return *method;
  const std::string parameters = parameterCount == 0   ? "no parameters"
                                 : parameterCount == 1 ? "1 parameter"
                                                       : fmt::format("{} parameters", parameterCount);
  throw MissingObjectException(fmt::format("The script {} has no method {} with {} to call ({}).",
                                           m_ScriptName, name, parameters, Place()));
}

std::string ILRComponentBridge::Place() const {
  return fmt::format("in {}, at {}", gameObject().origin(), gameObject().path());
}

void ILRComponentBridge::ThrowNeedsBindings(const MissingBindingException& missing) const {
  throw MissingBindingException(
      fmt::format("The script {} needs bindings that this program lacks, as it was built against those of "
                  "another build ({}).",
                  m_ScriptName, Place()),
      missing.inner());
}

void ILRComponentBridge::Awake() {
  m_AppDomain = ILRApp::app();
  if (!m_AppDomain) return Log::Error("[{}]初始化失败", m_ScriptName);
  m_IType = m_AppDomain->FindType(m_ScriptName);
  if (!m_IType) return Log::Error("[{}]热更脚本不存在 ({})", m_ScriptName, Place());

  // The object must exist before Require, which tests for it. An exception from here leaves Awake
  // before the lookups below, so the method pointers stay null and the later callbacks do nothing.
  CallingScript([&] {
    m_ILRObject = m_IType->Instantiate();
    Require(FindMethod("Init", 3), "Init", 3).Call(m_ILRObject, transform(), m_Elements, m_Variables);
  });
  OnInit();

  m_OnStart = FindMethod("OnStart");
  m_OnEnable = FindMethod("OnEnable");
  m_OnDisable = FindMethod("OnDisable");
  m_OnDestroy = FindMethod("OnDestroy");
}

void ILRComponentBridge::OnDestroy() {
  // The script's method needs the object, so it runs before the object is let go. From then on
  // Require throws and FindMethod returns null.
  InvokeMethod(m_OnDestroy);
  m_ILRObject = nullptr;
  m_IType = nullptr;
}

}  // namespace korvane
