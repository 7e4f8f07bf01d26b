// The forms in which script functions and script classes may be handed to the framework. A script that
// uses another fails at the hand-over, and needs a new row here. Only the types count, not how they are
// passed: `Toggle&` stands for `Ref<Toggle>` too.

#include "korvane/online/client/game_client.h"
#include "korvane/online/protobuf/records.h"
#include "korvane/platform/ui/pointer_events.h"
#include "korvane/platform/ui/toggle.h"
#include "korvane/scripthost/bindings/callbacks.h"
#include "korvane/scripthost/ilr_manager.h"
#include "korvane/scripthost/message_adapter.h"

namespace korvane {
namespace {

using ProtoCodec::IMessage;

template <class... Signatures>
void AddShapes(ScriptDomain& domain) {
  (domain.RegisterDelegate<Signatures>(), ...);
}

template <class... Callbacks>
void AddConvertors(ScriptDomain& domain) {
  (domain.RegisterConvertor<Callbacks>(), ...);
}

}  // namespace

// clang-format off

void ILRManager::RegisterDelegates(ScriptDomain& appDomain) {
  AddShapes<
      void(int),
      void(std::uint32_t),
      void(std::int64_t),
      void(bool),
      bool(),
      void(float),
      void(int, int),
      void(int, int, int),
      void(int, int, int, int),
      void(int, bool),
      void(IMessage&),
      void(ByteSpan),
      bool(ScriptObject),
      void(PointerEventData&),
      void(std::string),
      char16_t(std::string, int, char16_t),
      int(ScriptObject, ScriptObject),
      bool(IMessage&),
      bool(std::string),
      int(Transform&, Transform&),
      bool(Toggle&),
      int(IMessage&, IMessage&),
      float(),
      void(GameGroupState&),
      void(GameGroupState&, bool),
      void(GameRoomState&),
      void(GameRoomState&, bool),
      void(GameClient::MatchmakingStatus, std::string),
      std::shared_ptr<IMessage>(),
      bool(std::int64_t),
      Task<>(),
      void(int, std::string),
      bool(RaycastResult&)
  >(appDomain);
}

void ILRManager::RegisterDelegateConvertors(ScriptDomain& appDomain) {
  AddConvertors<
      UIAction<>,
      Runnable,
      UIAction<float>,
      UIAction<bool>,
      UIAction<int, int>,
      UIAction<int, int, int>,
      UIAction<int, int, int, int>,
      Predicate<ScriptObject>,
      UIAction<std::string>,
      PackedFieldAction,
      CharacterValidator,
      UIAction<int>,
      TweenCallback,
      TweenSetter,
      TweenGetter,
      Comparison<ScriptObject>,
      Predicate<IMessage&>,
      Predicate<std::string>,
      Predicate<Toggle&>,
      Comparison<IMessage&>,
      Comparison<Transform&>,
      UIAction<PointerEventData&>,
      StateChangeHandler<GameGroupState>,
      StateChangeHandler<GameRoomState>,
      Predicate<RaycastResult&>
  >(appDomain);
}

// clang-format on

void ILRManager::RegisterAdaptors(ScriptDomain& appDomain) {
  appDomain.RegisterAsyncAdaptor();
  appDomain.RegisterAdaptor(std::make_unique<IMessageAdapter>());
}

}  // namespace korvane
