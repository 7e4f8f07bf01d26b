using Korvane;

namespace Later {

// It calls a member that only the later bindings have, after a line that logs.
public class Rewinder {
  public void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    Log.Info("before the call");
    transform.GetComponent<Animator>().Rewind();
  }
}

}
