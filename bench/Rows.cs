using System.Linq;
using Korvane;

public class RowItem : ILRFancyDataBase {
  public int number;
}

/// <summary>Fills the list on its object with as many items as its first variable says.</summary>
public class Rows {
  void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    var items = Enumerable.Range(0, variables[0].intValue).Select(number => new RowItem { number = number });
    transform.GetComponent<ILRFancyScrollRectView>().UpdateDatas(items.ToArray());
  }
}

/// <summary>A bar whose width tells which item it shows.</summary>
public class Row {
  RectTransform m_Rect;

  void Init(Transform transform, Object[] elements, ILRVariable[] variables) => m_Rect = (RectTransform)transform;
  void UpdateContent(RowItem item) => m_Rect.sizeDelta = new Vector2(100 + item.number % 97, 48);
  void UpdatePosition(float normalizedPosition, float localPosition) {}
}
