public class Idle {
  public void Init(object transform, object elements, object variables) {}
  public void OnRefresh() {}
}
