#pragma once

#include "korvane/online/client/game_client.h"
#include "korvane/platform/media/animation_state.h"
#include "korvane/platform/ui/toggle.h"
#include "korvane/scripthost/bindings/callbacks.h"
#include "korvane/scripthost/bindings/foreign_types.h"
#include "korvane/scripthost/bridges/ilr_fancy_data_base.h"

namespace korvane {

// The forms in which script functions may be handed to the framework. A script that uses another fails at the
// hand-over, and needs a new row here. Only the types count, not how they are passed: `Toggle&` stands for
// `Ref<Toggle>` too.

template <class... Rows>
struct Table {};

// clang-format off

using DelegateShapes = Table<
    void(int),
    void(std::uint32_t),
    void(std::int64_t),
    void(Unit),
    void(bool),
    bool(),
    void(float),
    void(int, int),
    void(int, int, int),
    void(int, int, int, int),
    void(int, bool),
    void(ProtoCodec::IMessage&),
    void(ByteSpan),
    bool(ScriptObject),
    void(PointerEventData&),
    void(std::string),
    char16_t(std::string, int, char16_t),
    int(ScriptObject, ScriptObject),
    bool(ProtoCodec::IMessage&),
    bool(std::string),
    int(Transform&, Transform&),
    bool(Toggle&),
    bool(FancyItem),
    int(ProtoCodec::IMessage&, ProtoCodec::IMessage&),
    void(TrackEntry&, SkeletonEvent),
    bool(Slot&),
    int(FancyItem, FancyItem),
    float(),
    void(GameGroupState&),
    void(GameGroupState&, bool),
    void(GameRoomState&),
    void(GameRoomState&, bool),
    void(GameClient::MatchmakingStatus, std::string),
    std::shared_ptr<ProtoCodec::IMessage>(),
    PingReply(),
    bool(std::int64_t),
    Task<>(),
    bool(DialogueTreeController&),
    int(DialogueTreeController&, DialogueTreeController&),
    bool(DialogueCharacterAnimationItem),
    void(AppleError),
    void(AppleCredential),
    void(int, std::string),
    void(AppleCredentialState),
    bool(RaycastResult&),
    void(StoreEventId, StoreEvent)>;

using DelegateConvertors = Table<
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
    Predicate<ProtoCodec::IMessage&>,
    Predicate<std::string>,
    Predicate<Toggle&>,
    Predicate<FancyItem>,
    Comparison<ProtoCodec::IMessage&>,
    Comparison<Transform&>,
    NamedCallback<"TrackEventHandler", void(TrackEntry&, SkeletonEvent)>,
    Predicate<Slot&>,
    UIAction<PointerEventData&>,
    Comparison<FancyItem>,
    StateChangeHandler<GameGroupState>,
    StateChangeHandler<GameRoomState>,
    Predicate<DialogueTreeController&>,
    Comparison<DialogueTreeController&>,
    Predicate<DialogueCharacterAnimationItem>,
    Predicate<RaycastResult&>,
    NamedCallback<"StoreEventHandler", void(StoreEventId, StoreEvent)>>;

// clang-format on

}  // namespace korvane
