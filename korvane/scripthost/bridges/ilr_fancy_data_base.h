#pragma once

#include <memory>

#include "korvane/platform/script/script_adaptor.h"

namespace korvane {

/// The base of the items of the three scroll views. The script's item classes derive from it.
class ILRFancyDataBase {
 public:
  virtual ~ILRFancyDataBase() = default;
};

using FancyItem = std::shared_ptr<ILRFancyDataBase>;

/// What a view holds for one item of the script.
class ScriptItem : public ILRFancyDataBase, public ScriptAdaptorObject {
 public:
  using ScriptAdaptorObject::ScriptAdaptorObject;
};

/// Lets script classes be items.
class ILRFancyDataBaseAdapter : public ScriptAdaptorFor<ILRFancyDataBase, ScriptItem> {
 public:
  using Adapter = ScriptItem;
};

}  // namespace korvane
