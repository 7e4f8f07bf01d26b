using System.Net;
using System.Threading.Tasks;
using Korvane;

namespace Sample {

public class Account {
  public string name;
  public string token;
}

/// <summary>Asks for a name and makes a guest account. The framework preloads this panel at start-up.</summary>
public class AuthPanel {
  class Reply {
    public int code = 0;
    public string msg = "";
    public Account data = null;
  }

  static TaskCompletionSource<Account> s_Outcome;

  ILRPanel m_Panel;
  InputField m_Name;
  Button m_Confirm;
  Account m_Account;

  /// <summary>Shows the panel until it is closed. Gives null when the player cancels.</summary>
  public static async Task<Account> SignInAsync() {
    s_Outcome = new TaskCompletionSource<Account>();
    await UIManager.ShowAsync("AuthPanel");
    return await s_Outcome.Task;
  }

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    m_Panel = transform.GetComponent<ILRPanel>();
    m_Name = transform.Get<InputField>("Window/Name");
    m_Confirm = transform.Get<Button>("Window/Buttons/Confirm");

    m_Name.onSubmit += text => Confirm();
    m_Confirm.onClick += Confirm;
    transform.Get<Button>("Window/Buttons/Cancel").onClick += Close;
  }

  void OnShow() {
    m_Account = null;
    ShortcutManager.AddEscAction(Close);
  }

  void OnHide() {
    ShortcutManager.RemoveEscAction(Close);
    s_Outcome.TrySetResult(m_Account);
  }

  void Close() => m_Panel.HideSelf();

  async void Confirm() {
    if (!m_Confirm.interactable) return;
    string name = m_Name.text.Trim();
    if (name == "" || WordsFilterUtil.IllegalWordsExsit(name)) {
      HintMessagePanel.Show("请换一个昵称".Translate(), HintLevel.Warning);
      return;
    }

    m_Confirm.interactable = false;
    try {
      m_Account = await RequestAccountAsync(name);
      Close();
    } catch (WebException error) {
      HintMessagePanel.Show("登录失败：{0}".TranslateFormat(error.GetBaseException().Message), HintLevel.Error);
    } finally {
      if (m_Confirm != null) m_Confirm.interactable = true;
    }
  }

  // Accounts are the game's own business, so this is plain .NET.
  static async Task<Account> RequestAccountAsync(string name) {
    string url = GlobalDefine.apiUrl + "/signIn";
    // The first web request has much code to compile before it waits, which would hold up the frame.
    string text = await Task.Run(() => {
      using (var web = new WebClient { Proxy = null }) return web.UploadString(url, "");
    });
    var reply = ObjectMapper.ToObject<Reply>(text);
    if (reply.code != 1) throw new WebException(reply.msg);
    reply.data.name = name;
    return reply.data;
  }
}

}
