using System.Collections.Generic;
using System.Linq;
using System.Net;
using System.Threading.Tasks;
using Korvane;
using Proto;
using ProtoCodec;

namespace Online {

public class SignInReply {
  public Dictionary<string, string> data;
}

public class Guest {
  readonly GameClient m_Client = new GameClient { username = "Ann" };

  static void Succeeds(Response response) => Check.That(response.isSucceed, response.msg);
  static void Hear(IMessage message) => Log.Info($"heard {((Hand)message).owner}");
  static void HearToo(IMessage message) => Log.Info("heard too");
  static void See(GameGroupState state, bool isFirstState) =>
      Log.Info($"saw {string.Join(",", state.players.Select(player => player.isAI ? "AI" : player.username))}");

  public async Task FormGroup(string endPoint, string token) {
    Succeeds(await m_Client.ConnectAsync(endPoint, token));
    Succeeds(await m_Client.CreateGroupAsync());
    Check.That(m_Client.selfGroupPlayer == m_Client.group.state.players[0], "one wrapper for a player");
    Check.Equal(RoomConnection.State.Open, m_Client.group.connection.state);

    m_Client.Disconnect();
    await m_Client.group.Leave(false);
    Succeeds(await m_Client.ReconnectToGroupAsync(null, new Dictionary<string, object> { ["username"] = "Anna" }));

    m_Client.group.OnStateChange += See;
    Succeeds(await m_Client.AddAIAsync(1));
  }

  public async Task Match() {
    m_Client.group.OnStateChange -= See;
    m_Client.OnRoomMessageReceived += Hear;
    m_Client.OnRoomMessageReceived += HearToo;
    m_Client.OnMatchmakingStatusChanged += (status, error) => Log.Info(status);
    m_Client.ChangeGroupPlayerStatus(1);
    Succeeds(await m_Client.StartMatchmakingAsync());
  }

  public async Task Say(string text) => Succeeds(await m_Client.SendRoomMessageAsync(new Hand { owner = text }));
  public void Unsubscribe() => m_Client.OnRoomMessageReceived -= HearToo;

  public async Task SayInLobby(string endPoint) {
    string reply = await new WebClient { Proxy = null }.UploadStringTaskAsync(endPoint + "/signIn", "");
    string token = ObjectMapper.ToObject<SignInReply>(reply).data["token"];
    LobbyClient.main.userInfoProvider = () => new Hand { owner = "me" };
    LobbyClient.main.OnMessageReceived += Hear;
    Succeeds(await LobbyClient.main.ConnectAsync(endPoint, token));
    LobbyClient.main.SendMessage(new Hand { owner = "all" });
  }

  public long CalibrateClock(long timestamp) {
    NetworkDateTimeOffset.CalibrateCurrentDateTime(timestamp);
    return NetworkDateTimeOffset.Now.ToUnixTimeMilliseconds();
  }
}

}
