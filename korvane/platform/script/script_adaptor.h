#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "korvane/platform/script/script_object.h"

namespace korvane::platform {

/// The base of an object that stands for a script object on the host's side. When the host hands one to the
/// script, the script gets its own object back.
///
/// It keeps the script object alive, so the script object cannot keep it in turn: it is made when the
/// script object first crosses, and is the same one for as long as the host holds on to it.
class ScriptAdaptorObject {
 public:
  explicit ScriptAdaptorObject(ScriptObject instance) : m_Instance(std::move(instance)) {}
  virtual ~ScriptAdaptorObject() = default;

  const ScriptObject& instance() const { return m_Instance; }
  ScriptDomain& appdomain() const { return m_Instance.domain(); }

  /// The script's text form. A call that comes back here from inside it gives the class's full name.
  virtual std::string ToString() const;

 private:
  ScriptObject m_Instance;
  mutable bool m_IsInvokingToString = false;
};

/// Lets script classes implement an interface, or derive from a class, of the host.
class ScriptAdaptor {
 public:
  virtual ~ScriptAdaptor() = default;

  virtual const std::type_info& baseType() const = 0;
  /// A new adaptor object. The pointer leads to its `baseType`.
  virtual std::shared_ptr<void> CreateInstance(ScriptObject instance) const = 0;
};

/// The adaptor whose objects are `Adapter`s, which derive from `Base` and from `ScriptAdaptorObject`.
template <class Base, class Adapter>
class ScriptAdaptorFor : public ScriptAdaptor {
 public:
  const std::type_info& baseType() const override { return typeid(Base); }
  std::shared_ptr<void> CreateInstance(ScriptObject instance) const override {
    return std::shared_ptr<Base>(std::make_shared<Adapter>(std::move(instance)));
  }
};

}  // namespace korvane::platform
