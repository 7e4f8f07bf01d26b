#pragma once

#include "korvane/platform/script/binding.h"

// The callback types that have names of their own in C#. A script function is accepted as one of them only
// when `ILRManager` has registered a convertor for it. `UIAction` is another.

namespace korvane {

template <class T>
using Predicate = NamedCallback<"System.Predicate<>", bool(T)>;
template <class T>
using Comparison = NamedCallback<"System.Comparison<>", int(T, T)>;
template <class State>
using StateChangeHandler = NamedCallback<"StateChangeHandler<>", void(const State&, bool)>;

using Runnable = NamedCallback<"Runnable", void()>;
using PackedFieldAction = NamedCallback<"ProtoCodec.Action", void()>;
using CharacterValidator = NamedCallback<"CharacterValidator", char16_t(const std::string&, int, char16_t)>;
using TweenCallback = NamedCallback<"TweenCallback", void()>;
using TweenSetter = NamedCallback<"TweenSetter", void(float)>;
using TweenGetter = NamedCallback<"TweenGetter", float()>;

}  // namespace korvane
