using System.Linq;
using Korvane;

namespace Game {

public class CardItem : ILRFancyDataBase {
  public string title;
}

public class DeckPanel {
  ILRFancyScrollRectView m_List;

  void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    var panel = transform.GetComponent<ILRPanel>();
    panel.layer = UILayer.Popup;
    ((GameObject)elements[0]).GetComponent<Button>().onClick += panel.HideSelf;
    m_List = ((GameObject)elements[1]).GetComponent<ILRFancyScrollRectView>();
    m_List.OnCellClicked(index => m_List.ScrollTo(index, 0.3f, Ease.OutCubic));
  }

  void OnShow() {
    m_List.UpdateDatas(Enumerable.Range(1, 60).Select(n => new CardItem { title = $"Card {n}" }).ToList());
  }
}

public class CardRow {
  ILRFancyScrollRectCell m_Cell;
  Text m_Label;

  void Init(Transform transform, Object[] elements, ILRVariable[] variables) {
    m_Cell = transform.GetComponent<ILRFancyScrollRectCell>();
    m_Label = transform.GetComponent<Text>();
    transform.GetComponent<Button>().onClick += () => m_Cell.Context.onCellClicked(m_Cell.Index);
  }

  void UpdateContent(CardItem card) {
    m_Label.text = m_Cell.Index == m_Cell.Context.selectedIndex ? $"<color=yellow>{card.title}</color>" : card.title;
  }

  void UpdatePosition(float normalizedPosition, float localPosition) {}
}

}
