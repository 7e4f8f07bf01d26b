using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading.Tasks;
using Korvane;
using Proto;
using ProtoCodec;

namespace Sample {

/// <summary>The way into a match: sign in, the lobby, a group, matchmaking, and a chat in the match room.</summary>
public class OnlineScreen {
  const int kKeptLines = 100;

  readonly GameClient m_Client = new GameClient();
  readonly Queue<string> m_Lines = new Queue<string>();
  Transform m_Root;
  InputField m_Line;
  bool m_IsBusy;

  // A step can end after the player has gone back to "Home".
  bool isGone => m_Root == null;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    m_Root = transform;
    m_Line = transform.Get<InputField>("Chat/Line");

    transform.Get<Button>("Steps/SignIn").onClick += () => Run(SignIn);
    transform.Get<Button>("Steps/Group").onClick += () => Run(FormGroup);
    transform.Get<Button>("Steps/Match").onClick += () => Run(Match);
    transform.Get<Button>("Steps/Leave").onClick += () => Run(Leave);
    transform.Get<Button>("Chat/Send").onClick += Say;
    m_Line.onSubmit += text => Say();

    LobbyClient.main.OnDisconnected += Refresh;
    m_Client.OnGroupStateChanged += OnStateChanged;
    m_Client.OnRoomStateChanged += OnStateChanged;
    m_Client.OnLeaveGroup += OnLeft;
    m_Client.OnLeaveRoom += OnLeft;
    m_Client.OnMatchmakingStatusChanged += OnMatchmaking;
    m_Client.OnRoomMessageReceived += OnMessage;
  }

  void OnStart() => Run(WordsFilterUtil.LoadAsync);

  void OnDestroy() {
    // This screen holds the client, and the client its handlers: unless they go, neither is ever collected.
    LobbyClient.main.OnDisconnected -= Refresh;
    m_Client.OnGroupStateChanged -= OnStateChanged;
    m_Client.OnRoomStateChanged -= OnStateChanged;
    m_Client.OnLeaveGroup -= OnLeft;
    m_Client.OnLeaveRoom -= OnLeft;
    m_Client.OnMatchmakingStatusChanged -= OnMatchmaking;
    m_Client.OnRoomMessageReceived -= OnMessage;

    LobbyClient.main.Disconnect();
    m_Client.Disconnect();
  }

  /// <summary>Runs one step, with the buttons resting meanwhile.</summary>
  async void Run(Func<Task> step) {
    m_IsBusy = true;
    Refresh();
    try {
      await step();
    } finally {
      m_IsBusy = false;
      Refresh();
    }
  }

  async Task SignIn() {
    Account account = await AuthPanel.SignInAsync();
    if (account == null) return;
    m_Client.username = account.name;
    if (!Report(await m_Client.ConnectAsync(GlobalDefine.apiUrl, account.token)) || isGone) return;
    Report(await LobbyClient.main.ConnectAsync(GlobalDefine.apiUrl, account.token));
    if (isGone) LobbyClient.main.Disconnect();
  }

  async Task FormGroup() {
    Report(await m_Client.CreateGroupAsync(maxPlayers: 2));
    if (isGone) m_Client.Disconnect();
  }

  async Task Match() {
    if (!m_Client.group.state.players.Any(player => player.isAI)) ReportFailure(await m_Client.AddAIAsync(level: 1));
    ReportFailure(await m_Client.StartMatchmakingAsync());
  }

  async Task Leave() => Report(await (m_Client.isInRoom ? m_Client.LeaveRoomAsync() : m_Client.LeaveGroupAsync()));

  async void Say() {
    string text = m_Line.text.Trim();
    if (text == "" || !m_Client.isInRoom) return;
    m_Line.text = "";
    m_Line.ActivateInputField();
    var line = new ChatLine { sender = m_Client.username, text = WordsFilterUtil.Filter(text) };
    ReportFailure(await m_Client.SendRoomMessageAsync(line));
  }

  void OnStateChanged(RoomStateBase state) => Refresh();

  void OnLeft(int code) => Refresh();

  void OnMatchmaking(GameClient.MatchmakingStatus status, string error) {
    if (status == GameClient.MatchmakingStatus.Started) Print("匹配中".Translate());
    else if (status == GameClient.MatchmakingStatus.Succeed) Print("匹配成功".Translate());
    else Print("匹配失败：{0}".TranslateFormat(error == "" ? $"{status}" : error));
  }

  // The server relays a line to its sender too.
  void OnMessage(IMessage message) {
    if (message is ChatLine line) Print($"{line.sender}: {line.text}");
  }

  bool Report(Response response) {
    Print(response.msg.Translate());
    return response.isSucceed;
  }

  void ReportFailure(Response response) {
    if (!response.isSucceed) Report(response);
  }

  void Print(string line) {
    if (isGone) return;
    m_Lines.Enqueue(line);
    if (m_Lines.Count > kKeptLines) m_Lines.Dequeue();

    var log = m_Root.Get<ScrollRect>("Chat/Log");
    log.content.Get<Text>("Text").text = string.Join("\n", m_Lines);
    Layout.RebuildNow(log.content);
    log.verticalNormalizedPosition = 0;
  }

  void Refresh() {
    if (isGone) return;
    bool isSignedIn = LobbyClient.main.isConnected, isInGroup = m_Client.isInGroup, isInRoom = m_Client.isInRoom;
    Allow("Steps/SignIn", !isSignedIn);
    Allow("Steps/Group", isSignedIn && !isInGroup);
    Allow("Steps/Match", isInGroup && !isInRoom);
    Allow("Steps/Leave", isInGroup || isInRoom);
    Allow("Chat/Send", isInRoom);
    m_Line.interactable = isInRoom;

    m_Root.Get<Text>("Steps/Players").text =
        isInRoom ? Roster("房间", m_Client.room.state) : isInGroup ? Roster("队伍", m_Client.group.state) : "";
  }

  void Allow(string button, bool isAllowed) => m_Root.Get<Button>(button).interactable = isAllowed && !m_IsBusy;

  static string Roster(string title, RoomStateBase state) =>
      title.Translate() + string.Concat(state.players.Select(player => $"\n· {NameOf(player)}"));

  static string NameOf(GamePlayer player) => player.isAI ? "电脑".Translate() : player.username;
}

}
