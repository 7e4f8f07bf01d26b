using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;
using System.Threading.Tasks;
using Korvane;

public class Crossings {
  class Book : Item {
    public int pages;
  }

  public void Values() {
    Check.Equal(Mirror.Echo(ulong.MaxValue), ulong.MaxValue);
    Check.Equal(Mirror.Echo("牌\0\U0001F0A1"), "牌\0\U0001F0A1");
    Check.That(Mirror.Echo(new byte[] { 0, 255 }).SequenceEqual(new byte[] { 0, 255 }), "the same bytes");
    Check.That(Mirror.EchoAll(0.1, -2).SequenceEqual(new[] { 0.1, -2 }), "the same numbers");

    // Enough of them for the collector to run while they cross.
    var cards = Enumerable.Range(0, 30000).ToDictionary(
        i => "card" + i, i => new Card { suit = Suit.Joker, rank = i % 2 == 0 ? i : (int?)null, tags = new[] { "t" + i } });
    var echoed = Mirror.Echo(cards);
    Check.That(cards.All(card => echoed[card.Key].rank == card.Value.rank && echoed[card.Key].suit == Suit.Joker &&
                                 echoed[card.Key].tags[0] == card.Value.tags[0]), "the same cards");
  }

  public void Sort() {
    var books = new[] { 3, 1, 2 }.Select(pages => new Book { pages = pages }).ToList();
    var shelf = new Shelf();
    shelf.Put(books);
    GC.Collect();
    shelf.Sort((x, y) => ((Book)x).pages - ((Book)y).pages);
    Check.That(shelf.items.SequenceEqual(books.OrderBy(book => book.pages)), "its own objects, in order");
  }

  public void KeepFunction() {
    Action<int> picked = index => {};
    Check.That(new Shelf { onPicked = picked }.onPicked == picked, "the same function");
  }

  public async Task TasksAndTokens() {
    var book = new TaskCompletionSource<Item>();
    Task<Book> later = Mirror.Later<Book>(book.Task);
    var source = new CancellationTokenSource();
    CancellationToken token = Mirror.Echo(source.Token);
    token.Register(() => book.SetResult(new Book { pages = 7 }));
    source.CancelAfter(1);
    Check.Equal((await later).pages, 7);
    GC.KeepAlive(token);
  }
}
