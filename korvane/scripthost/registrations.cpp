/*
 * Supplies the ILRManager steps that tell a domain which delegates and base types may cross. The
 * helper templates use a Table only for its type: the compiler deduces the listed types from the
 * argument, and a fold expression registers them in order.
 */
#include "korvane/scripthost/bindings/callback_tables.h"
#include "korvane/scripthost/ilr_manager.h"
#include "korvane/scripthost/message_adapter.h"

namespace korvane {
namespace {

template <class... Signatures>
void AddShapes(ScriptDomain& domain, Table<Signatures...>) {
  (domain.RegisterDelegate<Signatures>(), ...);
}

template <class... Callbacks>
void AddConvertors(ScriptDomain& domain, Table<Callbacks...>) {
  (domain.RegisterConvertor<Callbacks>(), ...);
}

}  // namespace

void ILRManager::RegisterDelegates(ScriptDomain& appDomain) { AddShapes(appDomain, DelegateShapes()); }

void ILRManager::RegisterDelegateConvertors(ScriptDomain& appDomain) {
  AddConvertors(appDomain, DelegateConvertors());
}

void ILRManager::RegisterAdaptors(ScriptDomain& appDomain) {
  appDomain.RegisterAsyncAdaptor();
  // The domain takes over ownership of the adaptor.
  appDomain.RegisterAdaptor(std::make_unique<IMessageAdapter>());
  appDomain.RegisterAdaptor(std::make_unique<ILRFancyDataBaseAdapter>());
}

}  // namespace korvane
