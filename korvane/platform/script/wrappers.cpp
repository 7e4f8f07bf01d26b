// The C# objects that stand for the host's, and the adaptor objects that stand for the script's.

#include "korvane/platform/script/runtime.h"

namespace korvane::platform {
namespace {

using Runtime = ScriptDomain::Runtime;

constexpr std::size_t kLeastAdaptedToSweep = 64;

// Gives a reference, so that callers can replace the pointer as well as read it. Nothing is
// checked here: `wrapper` must be an object that has the field, which `CellOf` makes sure of for
// objects of unknown class.
WrapperCell*& CellField(void* wrapper, std::uint32_t offset) {
  return *reinterpret_cast<WrapperCell**>(static_cast<char*>(wrapper) + offset);
}

}  // namespace

ScriptValue Runtime::Wrap(const BoundClass& type, HostRef ref, const HostIdentity& identity) {
  // Worked out before `ref` is moved into a new cell, since the loan is counted after that.
  const bool isLoan = !ref.owner && !ref.lifeline;
  const WrapperCell::Key key{identity.address, identity.type};

  ScriptValue wrapper;
  if (const auto found = cellsByObject.find(key); found != cellsByObject.end()) {
    // A dead cell is that of an earlier object at this address. Loans share one, so as not to allocate.
    const WrapperCell& known = *found->second;
    const bool wasLoan = !known.ref.owner && !known.ref.lifeline;
    // The handle gives null once the collector has taken the wrapper, and a new one is then made
    // below.
    if (known.isHeld() || (isLoan && wasLoan)) wrapper.reference = mono_gchandle_get_target(known.weakHandle);
  }

  if (!wrapper.reference) {
    const BoundClass* exact = bindings().Find(*identity.type);
    if (exact) {
      ref.pointer = const_cast<void*>(identity.address);
    } else {
      exact = &MostDerived(type, ref.pointer);
    }
    wrapper = NewWrapper(ClassOf(*exact), {std::move(ref), exact, key});
    // This may replace the entry of an earlier cell with the same key, which `Release` allows for.
    cellsByObject[key] = CellField(wrapper.reference, cellOffset);
  }

  // A cell is listed once for each time it is lent, so its count matches its entries in `loans`.
  if (isLoan) ++loans.emplace_back(CellField(wrapper.reference, cellOffset))->loans;
  return wrapper;
}

// `earlier` is the size that `loans` had before the call: with 5 entries and an `earlier` of 2,
// the last three end, and those of outer calls stay.
void Runtime::EndLoans(std::size_t earlier) {
  for (; loans.size() > earlier; loans.pop_back()) --loans.back()->loans;
}

// The cell gets no key and stays out of `cellsByObject`, so each call makes a new wrapper.
ScriptValue Runtime::WrapHelper(std::shared_ptr<void> helper) {
  return NewWrapper(wrapperClass, {.ref = {helper.get(), helper}});
}

ScriptValue Runtime::NewWrapper(MonoClass* runtimeClass, WrapperCell cell) {
  Enter();
  MonoObject* wrapper = mono_object_new(domain, runtimeClass);
  auto owned = std::make_unique<WrapperCell>(std::move(cell));
  owned->weakHandle = mono_gchandle_new_weakref(wrapper, false);
  // The object holds a bare address, while `cells` owns the cell until `Release` takes it out.
  WrapperCell* address = CellField(wrapper, cellOffset) = owned.get();
  cells[address] = std::move(owned);
  return {wrapper};
}

// Goes down one level at a time, moving `pointer` along with each successful cast. Where C derives
// from B and B from A, an A that is really a C is found through B. The first candidate that fits
// wins.
const BoundClass& Runtime::MostDerived(const BoundClass& type, void*& pointer) const {
  for (const BoundClass& candidate : api->classes()) {
    for (const BoundClass::Base& base : candidate.bases) {
      void* derived = *base.type == *type.type && base.down ? base.down(pointer) : nullptr;
      if (derived) return MostDerived(candidate, pointer = derived);
    }
  }
  return type;
}

// Also null for a wrapper whose cell `Adopt` has moved to another.
WrapperCell* Runtime::CellOf(void* object) const {
  if (!object || !mono_object_isinst(static_cast<MonoObject*>(object), wrapperClass)) return nullptr;
  return CellField(object, cellOffset);
}

HostRef Runtime::HelperOf(void* object) const {
  const WrapperCell* cell = CellOf(object);
  if (!cell || !cell->isAlive()) throw MissingObjectException("The application has ended.");
  return cell->ref;
}

// Searches the bases depth first. Each step converts the pointer with `up`, since a base may lie
// at another address than the object itself.
void* Runtime::Upcast(const BoundClass& type, void* pointer, const std::type_info& wanted) const {
  if (*type.type == wanted) return pointer;
  for (const BoundClass::Base& base : type.bases) {
    if (*base.type == wanted) return base.up(pointer);
    if (void* found = Upcast(api->Require(*base.type), base.up(pointer), wanted)) return found;
  }
  return nullptr;
}

std::shared_ptr<void> Runtime::Adapt(void* object, const std::type_info& type) {
  auto* instance = static_cast<MonoObject*>(object);
  const unsigned hash = mono_object_hash(instance);
  for (auto [each, end] = adapted.equal_range(hash); each != end; ++each) {
    const Adapted& known = each->second;
    // Different objects may share a hash, so the object itself is compared too.
    if (*known.type != type || mono_gchandle_get_target(known.weakHandle) != instance) continue;
    if (auto alive = known.object.lock()) return alive;
    mono_gchandle_free(known.weakHandle);
    adapted.erase(each);
    break;
  }

  // Sweeping only after such growth keeps its cost small per adaptor: if 100 entries were left
  // last time, the next sweep comes at more than 264.
  if (adapted.size() > 2 * adaptedAfterSweep + kLeastAdaptedToSweep) {
    std::erase_if(adapted, [](const auto& entry) {
      if (entry.second.object.expired()) mono_gchandle_free(entry.second.weakHandle);
      return entry.second.object.expired();
    });
    adaptedAfterSweep = adapted.size();
  }

  for (const auto& adaptor : adaptors) {
    if (adaptor->baseType() != type) continue;
    const std::shared_ptr<void> created = adaptor->CreateInstance({owner, instance});
    // Both links are weak, so the table keeps neither the script's object nor its adaptor alive.
    adapted.emplace(hash, Adapted{&type, mono_gchandle_new_weakref(instance, false), created});
    return created;
  }
  return nullptr;
}

void Runtime::Adopt(void* wrapper, void* fresh) {
  if (!CellOf(fresh)) throw InvalidOperationException("The constructor has made no object.");
  // The cell keeps its address, so the tables stay valid; `fresh` loses it, so that no two
  // wrappers share one.
  WrapperCell* cell = CellField(wrapper, cellOffset) = std::exchange(CellField(fresh, cellOffset), nullptr);
  mono_gchandle_free(cell->weakHandle);
  cell->weakHandle = mono_gchandle_new_weakref(static_cast<MonoObject*>(wrapper), false);
}

void Runtime::Release(WrapperCell* cell) {
  const auto found = cellsByObject.find(cell->key);
  // A newer cell may have taken over the key, and its entry must stay.
  if (found != cellsByObject.end() && found->second == cell) cellsByObject.erase(found);
  mono_gchandle_free(cell->weakHandle);
  // The object's destructor may call back in, so it runs once the tables are in order.
  const auto last = cells.extract(cell);
}

void Runtime::DropHostObjects() {
  // The references are gathered here and let go only on return, so a destructor that calls back in
  // finds every cell already emptied and does not disturb the loop.
  std::vector<HostRef> dropped;
  for (auto& [address, cell] : cells) dropped.push_back(std::exchange(cell->ref, {.lifeline = Lifeline()}));
}

}  // namespace korvane::platform
