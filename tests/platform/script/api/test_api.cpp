/*
 * Binds a small set of types and functions to scripts, so that tests can pass enumerations,
 * records, objects, callbacks, tasks and tokens across. BindTestApi builds a new description at
 * each call, so a caller may add to its own.
 */
#include "tests/platform/script/api/test_api.h"

#include <map>

namespace korvane::test {
namespace {

enum class Suit { Clubs, Hearts, Joker = 500 };

struct Card {
  Suit suit = Suit::Clubs;
  std::optional<int> rank;
  std::vector<std::string> tags;
};

struct Shelf {
  std::vector<ItemPtr> items;
  Action<int> onPicked;
};

template <class T>
T Echo(T value) {
  return value;
}

// The task is taken by value, so that it stays alive in the coroutine while it is awaited.
Task<ItemPtr> Later(TypeArgument, Task<ItemPtr> task) { co_return co_await task; }

}  // namespace

ScriptApi BindTestApi() {
  ScriptApi api;
  api.Enum<Suit>("Suit", {{Suit::Joker, "Joker"}});
  api.Record<Card>().Field("suit", &Card::suit).Field("rank", &Card::rank).Field("tags", &Card::tags);
  api.Class<Item>().Inheritable();
  api.Class<Shelf>()
      .Constructor()
      .Field("items", &Shelf::items)
      .Field("onPicked", &Shelf::onPicked)
      .Method("Put", [](Shelf& shelf, std::vector<ItemPtr> items) { shelf.items = items; }, {"items"})
      .Method("Sort",
              [](Shelf& shelf, ItemOrder order) {
                // The comparison answers with a sign, but the sort wants true only for strictly
                // less, so equal items must give false.
                std::ranges::sort(shelf.items,
                                  [&](const ItemPtr& x, const ItemPtr& y) { return order(x, y) < 0; });
              },
              {"order"});
  // Five overloads share one name, so a call has to be matched by its parameter type.
  api.StaticClass("Mirror")
      .Static("Echo", &Echo<std::uint64_t>, {"value"})
      .Static("Echo", &Echo<std::string>, {"value"})
      .Static("Echo", &Echo<Bytes>, {"value"})
      .Static("Echo", &Echo<std::map<std::string, Card>>, {"value"})
      .Static("Echo", &Echo<CancellationToken>, {"value"})
      .Static("EchoAll", &Echo<std::vector<double>>, {"params values"})
      .Static("Later", &Later, {"task"});
  return api;
}

}  // namespace korvane::test
