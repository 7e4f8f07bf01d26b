#pragma once

#include <string>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/script/script_type.h"
#include "korvane/scripthost/bridges/ilr_variable.h"

namespace korvane {

/// Binds one object of a script class to a game object, and passes the engine's callbacks on to it.
/// docs/scripting.md has the contract of such a class.
///
/// The class is looked up once, when the component is created. The bridge stays inert if the script host was
/// not ready then, if there is no such class, or if its "Init" is missing or fails.
class ILRComponentBridge : public Component {
 public:
  static void Describe(Type<ILRComponentBridge>& type);

  /// The full name of the script class.
  const std::string& scriptName() const { return m_ScriptName; }
  const std::vector<AnyRef>& elements() const { return m_Elements; }
  const std::vector<ILRVariable>& variables() const { return m_Variables; }

  /// Empty when there is none. The script calls it with a type argument, and gets null for another class.
  const ScriptObject& GetILRObject() const { return m_ILRObject; }

 protected:
  /// Where a subclass finds its own methods. It runs after the script's "Init" has succeeded.
  virtual void OnInit() = 0;

  /// Null when the script class has no such method.
  const ScriptMethod* FindMethod(std::string_view name, int parameterCount = 0) const;

  /// Calls an optional method without parameters. Its errors are swallowed, without a log line.
  void InvokeMethod(const ScriptMethod* method) const;

  /// Throws `MissingObjectException` when `method` is null or the bridge is inert. The error names the
  /// method with its number of parameters, and the bridge's template and path.
  const ScriptMethod& Require(const ScriptMethod* method, std::string_view name,
                              int parameterCount = 0) const;

  /// Runs `call`, which calls into the script. Where the script needs bindings that this program lacks, the
  /// error names the script's class, template and path.
  template <class Call>
  decltype(auto) CallingScript(Call&& call) const {
    try {
      return call();
    } catch (const MissingBindingException& missing) {
      ThrowNeedsBindings(missing);
    }
  }

 private:
  void Awake() override;
  void Start() override { InvokeMethod(m_OnStart); }
  void OnEnable() override { InvokeMethod(m_OnEnable); }
  void OnDisable() override { InvokeMethod(m_OnDisable); }
  void OnDestroy() override;

  /// "in Template, at /Path/Of/It"
  std::string Place() const;
  [[noreturn]] void ThrowNeedsBindings(const MissingBindingException& missing) const;

  ScriptObject m_ILRObject;
  std::string m_ScriptName;
  std::vector<AnyRef> m_Elements;
  std::vector<ILRVariable> m_Variables;
  const ScriptType* m_IType = nullptr;
  ScriptDomain* m_AppDomain = nullptr;
  const ScriptMethod* m_OnEnable = nullptr;
  const ScriptMethod* m_OnStart = nullptr;
  const ScriptMethod* m_OnDisable = nullptr;
  const ScriptMethod* m_OnDestroy = nullptr;
};

/// The bridge for script classes that need only the life cycle.
class ILRComponent : public ILRComponentBridge {
 private:
  void OnInit() override {}
};

}  // namespace korvane
