using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Threading;
using System.Threading.Tasks;
using Korvane;
using Object = Korvane.Object;

public class Screen {
  Transform m_Kept;

  public void Keep(Transform transform) => m_Kept = transform;
  public bool IsKept(Transform transform) => ReferenceEquals(m_Kept, transform);

  public void UseDestroyed() {
    Check.That(m_Kept == null && !m_Kept && !ReferenceEquals(m_Kept, null), "equal to null");
    Check.Throws<MissingObjectException>(() => m_Kept.SetAsLastSibling());
    m_Kept = null;
  }

  public void UseEngine() {
    var root = new GameObject("根");
    Check.That(ReferenceEquals(root, GameObject.Find("根")), "one wrapper");
    var rect = GameObject.CreateRect("Row", root.transform).GetComponent<RectTransform>();
    rect.sizeDelta = new Vector2(30, 40);
    rect.localRotation = Quaternion.Euler(0, 0, 90);
    Check.That((rect.TransformPoint(new Vector3(1, 0)) - new Vector3(0, 1)).magnitude < 1e-4, "a quarter turn");
    Check.Equal(Object.Instantiate(rect, root.transform).rect.size, new Vector2(30, 40));
    Check.Equal(root.GetComponentsInChildren<RectTransform>().Length, 2);
    Check.That(root.GetComponent<RectTransform>() == null, "no rect transform");
    Check.Throws<ArgumentException>(() => root.transform.GetChild(5));
    Check.Throws<ArgumentException>(() => root.transform.IsChildOf(null));
    root.transform.RemoveChildren();
    Check.Equal(root.transform.childCount, 0);

    Check.Equal("{0}张".TranslateFormat(3).Translate(subfix: "!").Colorful(Color.white), "<color=#FFFFFF>3张!</color>");
    Check.Equal(HashUtils.ComputeStringHash(""), "d41d8cd98f00b204e9800998ecf8427e");
    Check.Equal(DeveloperConfigManager.GetValue<bool>("missing"), false);
    var numbers = Enumerable.Range(0, 20).ToList();
    numbers.RandomSort();
    Check.That(numbers.Sum() == 190 && !numbers.SequenceEqual(Enumerable.Range(0, 20)), "a shuffle");
  }

  public void UsePool(ILRComponentBridge template) {
    var pool = new PrefabPool<ILRComponentBridge>(template, null);
    ILRComponentBridge first = pool.Spawn(null);
    pool.DespawnAll();
    Check.That(!first.gameObject.activeSelf && pool.Spawn(null) == first, "the same instance again");
  }

  void OnLoaded(string scene) => Log.Info("loaded " + scene);
  public void Listen() => SceneLoader.onLoaded += OnLoaded;
  public void StopListening() => SceneLoader.onLoaded -= OnLoaded;

  public void Throw() { throw new KeyNotFoundException("outer", new Exception("inner")); }
  // Its message is the line that it throws at. mcs gives a member with the body "=> ..." no lines.
  public void ThrowAtALine() {
    throw new InvalidOperationException(LineHere().ToString());
  }
  static int LineHere([CallerLineNumber] int line = 0) => line;
  public void ThrowFromHost() => new GameObject("Card").transform.GetChild(5);
  public void Run(Action hostFunction) => hostFunction();

  public void CatchOwnError(Action hostFunction) => Check.Throws<KeyNotFoundException>(hostFunction);

  public async Task<int> Animate(Transform transform) {
    int thread = Thread.CurrentThread.ManagedThreadId;
    await Tasks.Delay(100);
    Log.Info($"waited {Time.frameCount}");
    await transform.TweenScale(Vector3.one * 2, 0.1f).OnComplete(() => Log.Info("scaled")).ToUniTask();
    await Task.Run(() => Check.Throws<InvalidOperationException>(() => transform.SetAsLastSibling()));
    Check.Equal(Thread.CurrentThread.ManagedThreadId, thread);
    return (int)transform.localScale.x;
  }

  public async Task Cancel() {
    var source = new CancellationTokenSource();
    CommonUtils.DelayFrameDoAction(1, source.Cancel);
    await Tasks.WaitUntil(() => false, source.Token);
  }

  public async void FailLater() {
    await Tasks.NextFrame();
    throw new Exception("late");
  }

  public void FailOnThread() => new Thread(() => { throw new Exception("elsewhere"); }).Start();

  public class Deck {
    public string name;
    public int[] cards;
    public Dictionary<int, float> odds;
    public Vector2 at { get; set; }
  }

  public string Json(string json) {
    var deck = ObjectMapper.ToObject<Deck>(json);
    return new List<object> { deck, Vector2.one }.GetDebugMessage();
  }
}

// A method found on the base class runs the override of its target's class.
public abstract class Shape {
  public abstract string Name();
  public virtual void Draw() => Log.Info("a shape");
}

public class Square : Shape {
  public override string Name() => "square";
  public override void Draw() => Log.Info("a " + Name());
}

public class Circle : Shape {
  public override string Name() => "circle";
}
