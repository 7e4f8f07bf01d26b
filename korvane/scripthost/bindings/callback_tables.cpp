/*
 * Registers the callback forms listed in the header's two tables, then describes several of the
 * types that their signatures mention. The tables are passed as empty objects, only so that the
 * compiler can deduce their rows.
 */
#include "korvane/scripthost/bindings/callback_tables.h"

namespace korvane {
namespace {

// Rows of the first table are bare signatures and get wrapped in `Delegate`; those of the second
// are callback types already.
template <class... Signatures, class... Callbacks>
void LetAllCross(ScriptApi& api, Table<Signatures...>, Table<Callbacks...>) {
  (api.Crosses<Delegate<Signatures>>(), ...);
  (api.Crosses<Callbacks>(), ...);
}

}  // namespace

/// Gives every row of the tables its C# side, also those that no bound member takes.
void BindCallbackTables(ScriptApi& api) {
  LetAllCross(api, DelegateShapes(), DelegateConvertors());

  api.Record<Unit>();
  api.Record<PingReply>()
      .Field("isSuccess", &PingReply::isSuccess)
      .Field("roundtripTime", &PingReply::roundtripTime);
  api.Class<DialogueTreeController>();
  api.Record<DialogueCharacterAnimationItem>().Field("name", &DialogueCharacterAnimationItem::name);
  api.Record<AppleError>()
      .Field("code", &AppleError::code)
      .Field("localizedDescription", &AppleError::localizedDescription);
  api.Record<AppleCredential>().Field("user", &AppleCredential::user);
  api.Enum<AppleCredentialState>();
  api.Enum<StoreEventId>();
  api.Record<StoreEvent>().Field("result", &StoreEvent::result);
}

}  // namespace korvane
