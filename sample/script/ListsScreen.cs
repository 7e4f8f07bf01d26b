using System;
using System.Linq;
using Korvane;

namespace Sample {

public class CardItem : ILRFancyDataBase {
  public int number;

  public override string ToString() => "卡牌 {0}".TranslateFormat(number);
}

/// <summary>The three virtualised views. Each has only as many cells as can be seen.</summary>
public class ListsScreen {
  Transform m_Root;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) => m_Root = transform;

  void OnStart() {
    CardItem[] cards = Enumerable.Range(1, 100000).Select(number => new CardItem { number = number }).ToArray();
    Action<int> report = index => m_Root.Get<Text>("Status").text = "已选择：{0}".TranslateFormat(cards[index]);

    var rows = m_Root.Get<ILRFancyScrollRectView>("Rows/View");
    rows.UpdateDatas(cards);
    rows.OnCellClicked(index => {
      rows.ScrollTo(index, 0.3f, Ease.OutCubic);
      report(index);
    });

    var grid = m_Root.Get<ILRFancyGridView>("Grid/View");
    grid.UpdateContents(cards.Take(500).ToArray());
    grid.OnCellClicked(index => {
      grid.UpdateSelection(index);
      report(index);
    });

    var wheel = m_Root.Get<ILRFancyScrollView>("Wheel/View");
    wheel.UpdateDatas(cards.Take(30).ToArray());
    wheel.onSelectionChanged += index => report(index);
    wheel.SelectCell(2);
  }
}

/// <summary>What the three kinds of cell share. The framework finds methods on base classes too.</summary>
public abstract class CardCell {
  protected Transform root;

  protected abstract bool isSelected { get; }
  protected abstract void Click();

  protected void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    root = transform;
    root.GetComponent<Button>().onClick += Click;
  }

  protected void UpdateContent(CardItem item) {
    root.Get<Text>("Label").text = $"{item}";
    root.GetComponent<Image>().color = isSelected ? Theme.Accent : Theme.Raised;
  }

  protected void UpdatePosition(float normalizedPosition, float localPosition) {}
}

public class RowCell : CardCell {
  ILRFancyScrollRectCell cell => root.GetComponent<ILRFancyScrollRectCell>();

  protected override bool isSelected => cell.Context.selectedIndex == cell.Index;
  protected override void Click() => cell.Context.onCellClicked(cell.Index);
}

public class TileCell : CardCell {
  ILRFancyGridCell cell => root.GetComponent<ILRFancyGridCell>();

  protected override bool isSelected => cell.Context.selectedIndex == cell.Index;
  protected override void Click() => cell.Context.onCellClicked(cell.Index);
}

/// <summary>This view leaves the placing to its cells, which here shrink towards the ends.</summary>
public class WheelCell : CardCell {
  ILRFancyCell cell => root.GetComponent<ILRFancyCell>();

  protected override bool isSelected => cell.Context.selectedIndex == cell.Index;
  protected override void Click() => cell.Context.onCellClicked(cell.Index);

  void UpdatePosition(float position) {
    float scale = 1 - Math.Abs(position - 0.5f) * 0.8f;
    root.localPosition = new Vector3(0, (0.5f - position) * 460, 0);
    root.localScale = new Vector3(scale, scale, 1);
  }
}

}
