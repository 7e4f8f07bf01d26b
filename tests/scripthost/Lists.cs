using System;
using System.Collections.Generic;
using System.Linq;
using Korvane;

namespace Lists {

public class Item : ILRFancyDataBase {
  public int number;
}

public class Named : Item {
  public override string ToString() => $"{base.ToString()} {number}";
}

/// <summary>A cell of any view. It names its object after its item, and logs that.</summary>
public class Cell {
  Transform m_Transform;

  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    m_Transform = transform;
    transform.GetComponent<Button>().onClick += () => {
      var row = transform.GetComponent<ILRFancyScrollRectCell>();
      var tile = transform.GetComponent<ILRFancyGridCell>();
      var face = transform.GetComponent<ILRFancyCell>();
      if (row) row.Context.onCellClicked(row.Index);
      if (tile) tile.Context.onCellClicked(tile.Index);
      if (face) face.Context.onCellClicked(face.Index);
    };
  }

  void UpdateContent(Item item) {
    if (item.number < 0) throw new Exception("a bad item");
    Log.Info(m_Transform.gameObject.name = item.number.ToString());
  }

  void UpdatePosition(float position) => m_Transform.localPosition = new Vector3(0, (0.5f - position) * 400, 0);

  void UpdatePosition(float normalizedPosition, float localPosition) {
    Check.Equal(m_Transform.localPosition.y, localPosition);
  }
}

public class Unfinished {
  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {}
}

public class Owner {
  static List<Item> Items(int first, int count) =>
      Enumerable.Range(first, count).Select(number => new Item { number = number }).ToList();

  public void FillList(ILRFancyScrollRectView list, int first, int count) {
    list.UpdateDatas(Items(first, count));
    list.OnCellClicked(index => list.ScrollTo(index, 0.5f, Ease.Linear, FancyAlignment.Upper));
  }

  public void FillGrid(ILRFancyGridView grid, int count) {
    grid.UpdateContents(Items(0, count));
    grid.OnCellClicked(index => grid.JumpTo(index));
  }

  /// <summary>Makes the context hold a function that holds the context.</summary>
  public void TieKnot(ILRFancyScrollRectView list) {
    var context = list.GetComponentInChildren<ILRFancyScrollRectCell>().Context;
    list.OnCellClicked(index => context.selectedIndex = index);
  }

  public void FillWheel(ILRFancyScrollView wheel, int count) => wheel.UpdateDatas(Items(0, count));

  void OnSelected(int index) => Log.Info("selected " + index);
  public void Listen(ILRFancyScrollView wheel) => wheel.onSelectionChanged += OnSelected;
  public void StopListening(ILRFancyScrollView wheel) => wheel.onSelectionChanged -= OnSelected;

  public void Glide(ILRFancyScrollRectView list) {
    Tweens.To(() => list.Scroller.position, position => list.JumpTo(position), 30, 1, list).SetEase(Ease.Linear);
  }

  readonly ILRFancyDataBase[] m_Own = { new Item { number = 2 }, new Named { number = 3 }, new Item { number = 1 } };

  public ILRFancyDataBase[] GetOwn() => m_Own;

  public Comparison<ILRFancyDataBase> Descending() => (a, b) => {
    Check.That(m_Own.Any(own => ReferenceEquals(own, a)), "the script's own object");
    return ((Item)b).number - ((Item)a).number;
  };
}

}
