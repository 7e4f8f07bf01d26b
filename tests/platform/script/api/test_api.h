/*
 * Declares the item types and the binding function that the generator's program and the crossing
 * tests share.
 */
#pragma once

#include "korvane/platform/script/binding.h"

namespace korvane::test {

struct Item {
  virtual ~Item() = default;
};

struct ScriptItem : Item, ScriptAdaptorObject {
  using ScriptAdaptorObject::ScriptAdaptorObject;
};

using ItemPtr = std::shared_ptr<Item>;
using ItemOrder = NamedCallback<"System.Comparison<>", int(ItemPtr, ItemPtr)>;

ScriptApi BindTestApi();

}  // namespace korvane::test
