/*
 * Feeds JSON scenes, templates and components to the engine and checks what comes out: fields,
 * references, event bindings, clones, placement, and the exact wording of errors. The test
 * components describe their fields and methods to the type registry, which is how the data can
 * fill them and name their methods in bindings. Most tests go through Spawn or AddAsset, so
 * reading, resolving references and the components' own checks are tried together. Limits on
 * nesting, on objects in a file and on circular bindings are tested close to their edges.
 */
#include <chrono>
#include <nlohmann/json.hpp>

#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/core/type.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

// The second name is outside ASCII, so matching a name in the data and listing the names in an
// error are both tried on multi-byte text.
enum class Mode { Off, 简体中文 };

class Gadget;

// A plain struct inside a list, so references must be found and remapped below the component's own
// fields.
struct Link {
  static void Describe(Type<Link>& type) { type.Field("to", &Link::to).Field("mode", &Link::mode); }
  Ref<Gadget> to;
  Mode mode = Mode::Off;
};

// Its methods are the targets of the bindings in the data: Add leaves a sum to check, and Fire
// raises the event again, which lets a binding lead back to its own start.
class Gadget : public Component {
 public:
  static void Describe(Type<Gadget>& type) {
    type.Field("count", &Gadget::count)
        .Field("color", &Gadget::color)
        .Field("links", &Gadget::links)
        .Field("onFired", &Gadget::onFired)
        .Method("Add", &Gadget::Add)
        .Method("Fire", &Gadget::Fire)
        .Method("FireGuarded", &Gadget::FireGuarded);
  }
  void Add(int amount) { count += amount; }
  void Fire(int amount) { onFired.Invoke(amount); }
  // Catches and logs what Fire throws, so a caller further up does not learn of the error.
  void FireGuarded(int amount) {
    Log::Guard([&] { Fire(amount); });
  }

  int count = 0;
  Color color;
  std::vector<Link> links;
  Event<int> onFired;
};

/// Judges its data as a whole, as a component does whose fields depend on each other.
class Range : public Component {
 public:
  static void Describe(Type<Range>& type) {
    type.Field("low", &Range::low).Field("high", &Range::high).Check(&Range::CheckOrder);
  }
  // Runs once the fields are filled, as it compares two of them. Failing on the node of "low" puts
  // that field into the message; equal values pass.
  void CheckOrder(const DataNode& data) const {
    if (low > high) data.Require("low").Fail("low is above high");
  }

  int low = 0;
  int high = 0;
};

/// Keeps its base's check, and has two of its own.
class Dice : public Range {
 public:
  static void Describe(Type<Dice>& type) {
    // Base brings in the fields and the check of Range. Both checks added here are kept beside it,
    // neither replacing another.
    type.Base<Range>().Field("sides", &Dice::sides).Check(&Dice::CheckSides).Check(&Dice::CheckHigh);
  }
  void CheckSides(const DataNode& data) const {
    if (sides < 2) data.Fail("a die has two sides at least");
  }
  // Equal to the sides is allowed. With the default of 6 sides, "high": 7 alone is enough to fail.
  void CheckHigh(const DataNode& data) const {
    if (high > sides) data.Fail("high is above the sides");
  }

  int sides = 6;
};

class SceneDataTest : public EngineTest {
 protected:
  SceneDataTest() { ComponentTypes::Register<Gadget, Range, Dice>(); }
};

// Two objects whose links point at each other: "Inner" names the child and ".." the parent. The
// first binding has no argument and passes on the event's own, the second always passes 100, and
// the third switches Inner off.
constexpr auto kPair = R"({
  "components": [{"type": "Gadget", "count": 3, "color": "#FF000080", "links": [{"to": "Inner", "mode": "简体中文"}],
    "onFired": [{"object": "Inner", "call": "Gadget.Add"},
                {"object": "Inner", "call": "Gadget.Add", "argument": 100},
                {"object": "Inner", "call": "GameObject.SetActive", "argument": false}]}],
  "children": [{"name": "Inner", "components": [{"type": "Gadget", "links": [{"to": ".."}]}]}]})";

TEST_F(SceneDataTest, ACloneRemapsInnerReferencesAndKeepsOuterOnes) {
  const auto outside = GameObject::Create("Outside")->AddComponent<Gadget>();
  const auto original = Spawn(kPair)->GetComponent<Gadget>();
  // This link and this handler lead out of the cloned object, and are added by code rather than
  // read from data.
  original->links.push_back({outside});
  original->onFired.Add({outside.get(), &Gadget::Add});

  // Cloning a component clones its whole object with the children, and gives back the matching
  // component of the copy.
  const Ref<Gadget> copy = Instantiate(*original);
  const Ref<Gadget> inner = copy->links[0].to;
  EXPECT_EQ(inner->transform().parent().get(), &copy->transform());
  EXPECT_EQ(inner->links[0].to, copy);
  EXPECT_EQ(copy->links[0].mode, Mode::简体中文);
  EXPECT_EQ(copy->links[1].to, outside);
  // The last two hex digits are the alpha: 80 is 128.
  EXPECT_EQ(copy->color, Color::FromBytes(255, 0, 0, 128));

  copy->onFired.Invoke(7);
  // The copy's bindings act on the copy's own child: 7 from the event and 100 from the fixed
  // argument. The sum of 0 below shows that the original's child was left alone, and that the
  // handler added by code did not come along with the clone.
  EXPECT_EQ(inner->count, 107);
  EXPECT_FALSE(inner->gameObject().activeSelf());
  EXPECT_EQ(original->links[0].to->count + outside->count, 0);
}

TEST_F(SceneDataTest, AnObjectStartsFromATemplateOrKeepsOneLoaded) {
  AddAsset("Pair.prefab", kPair);
  // The data is laid over the template: count 4 wins over the template's 3, "Inner" merges with
  // the child of that name, and "Added" becomes a second child.
  const auto gadget = Spawn(R"({"from": {"asset": "Pair"}, "components": [{"type": "Gadget", "count": 4}],
    "children": [{"name": "Inner", "components": [{"type": "Gadget", "links": [{"to": {"asset": "Pair"}}]}]},
                 {"name": "Added"}]})")
                          ->GetComponent<Gadget>();
  // From here on nothing but the objects' own references can keep the loaded template usable.
  assets.clear();

  EXPECT_EQ(gadget->count, 4);
  EXPECT_EQ(gadget->transform().childCount(), 2);
  // The first link, taken from the template, leads to this object's own Inner. Inner's link was
  // replaced by one to the template itself, which keeps its count of 3 and is not active.
  const Ref<Gadget> prefab = gadget->links[0].to->links[0].to;
  EXPECT_EQ(prefab->count, 3);
  EXPECT_FALSE(prefab->gameObject().activeInHierarchy());
}

TEST_F(SceneDataTest, AnObjectTellsTheTemplateOrSceneThatItsDataComesFrom) {
  AddAsset("Pair.prefab", kPair);
  AddAsset("Table.prefab", R"({"children": [{"name": "Seat", "from": {"asset": "Pair"}}]})");
  const Ref<GameObject> table = Instantiate(std::static_pointer_cast<Prefab>(assets["Table"])->root());
  const Ref<Transform> seat = table->transform().Find("Seat/Inner");
  // What the template has of another is its own.
  EXPECT_EQ(seat->gameObject().origin(), "Table");
  // A clone made from a part of the object keeps the origin of that part.
  EXPECT_EQ(Instantiate(seat->gameObject())->origin(), "Table");

  const auto scene = std::static_pointer_cast<SceneAsset>(
      AddAsset("Home.scene", R"({"objects": [{"name": "Deck", "children": [{"name": "Card"}]}]})"));
  SceneManager::Load(*scene);
  EXPECT_EQ(SceneManager::Find("Deck/Card")->origin(), "Home");
  // An object made by code, without data, takes the name of the scene that is active.
  EXPECT_EQ(GameObject::Create("Made")->origin(), "Home");
}

TEST_F(SceneDataTest, BadDataNamesFileObjectAndField) {
  // The first text is the inside of a component of object B, the second how the message goes on
  // after "field ". The number 3000000000 is whole but does not fit an int, and ".." leads from B
  // to A, which has no Gadget.
  const std::pair<std::string, std::string> cases[] = {
      {R"("type": "Gizmo")", R"(components[0].type: there is no component "Gizmo")"},
      {R"("type": "Gadget", "size": 1)", "Gadget.size: there is no such field"},
      {R"("type": "Gadget", "count": 1.5)", "Gadget.count: expected a whole number"},
      {R"("type": "Gadget", "count": 3000000000)", "Gadget.count: expected a number from"},
      {R"("type": "Gadget", "color": "#12345G")", "Gadget.color: expected a colour"},
      {R"("type": "Gadget", "links": [{"mode": "On"}])",
       "Gadget.links[0].mode: expected one of Off, 简体中文"},
      {R"("type": "Gadget", "links": [{"to": "/Gone"}])",
       R"(Gadget.links[0].to: there is no object "/Gone")"},
      {R"("type": "Gadget", "links": [{"to": ".."}])", "Gadget.links[0].to: /A has no Gadget"},
      {R"("type": "Gadget", "links": [{"to": {"asset": "X"}}])",
       R"(Gadget.links[0].to: there is no asset "X")"},
      {R"("type": "Gadget", "onFired": [{"object": ".", "call": "Gadget.Go"}])",
       "Gadget.onFired[0].call: there is no"},
  };
  for (const auto& [component, problem] : cases) {
    const std::string scene =
        R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{)" + component + "}]}]}]}";
    EXPECT_THAT([&] { AddAsset("Bad.scene", scene); },
                ThrowsMessage<FormatException>(StartsWith("Bad.scene, object /A/B, field " + problem)));
  }
  // A reader that calls itself for each bracket could run out of stack here; the input has to end
  // in an ordinary error.
  EXPECT_THROW(AddAsset("Deep.scene", std::string(100'000, '[')), FormatException);
}

TEST(ParseJsonTest, ReadsAsTheParserDoesInTimeInLineWithTheSize) {
  // Each value as the library's own parse gives it, in its order, a repeated name too; and each mistake with
  // its message. Each also inside an object of many members, which is read another way.
  const auto withMany = [](std::string_view text) {
    // Puts the text in as the value of a second "m5" after the members m0 to m39, so the repeated
    // name is met in a large object too.
    std::string many = "{";
    for (int i = 0; i < 40; ++i) many += fmt::format(R"("m{}": {}, )", i, i);
    return fmt::format(R"({}"m5": {}, "last": 0}})", many, text);
  };
  for (const std::string_view text :
       {R"({"b": 1, "a": [true, null, -2, 18446744073709551615, 1.5e3, "é\u00e9"], "c": {}, "d": []})",
        R"({"a": 1, "b": {"x": 2}, "a": {"y": [3]}})", R"([[], {}, [{"a": [{}]}]])", R"("text")", "7",
        "{}"}) {
    // Comparing the dumps also compares the order of the members, which a comparison of values
    // alone might not.
    EXPECT_EQ(ParseJson(text).dump(), nlohmann::ordered_json::parse(text).dump()) << text;
    EXPECT_EQ(ParseJson(withMany(text)).dump(), nlohmann::ordered_json::parse(withMany(text)).dump()) << text;
  }
  for (const std::string_view text : {"", "{", R"({"a" 1})", "[1,]", "{} x", R"({"a": 1,})", "nul"}) {
    for (const std::string& whole : {std::string(text), withMany(text)}) {
      std::string expected;
      try {
        (void)nlohmann::ordered_json::parse(whole);
      } catch (const nlohmann::ordered_json::exception& error) {
        expected = error.what();
      }
      // Keeps the part between the library's bracketed prefix and the first semicolon: the
      // position and the kind of mistake have to agree, while the details after it may differ.
      const std::string reason =
          expected.substr(expected.find("] ") + 2, expected.find(";") - expected.find("] ") - 2);
      EXPECT_THAT([&] { ParseJson(whole); }, ThrowsMessage<FormatException>(HasSubstr(reason))) << whole;
    }
  }

  // An object of many members: looking each name up among those before it takes minutes.
  std::string many = "{";
  for (int i = 0; i < 200'000; ++i) many += fmt::format(R"({}"k{}": {})", i > 0 ? "," : "", i, i);
  many += "}";
  const auto began = std::chrono::steady_clock::now();
  const auto parsed = ParseJson(many);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  EXPECT_EQ(parsed.size(), 200'000);
  EXPECT_EQ(parsed.begin().key(), "k0");
  EXPECT_EQ(parsed.back(), 199'999);
}

TEST_F(SceneDataTest, JsonNestedTooDeeplyIsRefusedWithTheWayToWhereItIs) {
  // A template whose each child has one child: each level takes an object and a list.
  const auto nested = [](int levels) {
    // Built from the inside out, so C1 ends up outermost. The root and its list make 2 levels,
    // each C another 2 and "End" one: 98 gives 199 and 99 gives 201, on either side of the limit
    // of 200.
    std::string json = R"({"name": "End"})";
    for (int level = levels; level > 0; --level)
      json = fmt::format(R"({{"name": "C{}", "children": [{}]}})", level, json);
    return R"({"children": [)" + json + "]}";
  };
  EXPECT_NO_THROW(AddAsset("Fine.prefab", nested(98)));
  // C1 to C99 and then "End" are 100 steps down. The object named in the message is C99, the last
  // one entered before the limit was passed.
  const std::vector<std::string> way(100, "children[0]");
  EXPECT_THAT([&] { AddAsset("Deep.prefab", nested(99)); },
              ThrowsMessage<FormatException>(fmt::format(
                  R"(Deep.prefab: The JSON is nested more than 200 deep, at {}, in the object "C99".)",
                  fmt::join(way, "."))));
}

TEST_F(SceneDataTest, EachCheckOfAComponentAndOfItsBaseJudgesItsData) {
  // Each set of data breaks a single check, so the message tells which one ran. A failure in the
  // inherited check is reported under Dice, the component in the data, not under Range.
  const std::pair<std::string, std::string> cases[] = {
      {R"("type": "Range", "low": 2, "high": 1)", "field Range.low: low is above high."},
      {R"("type": "Dice", "low": 2, "high": 1)", "field Dice.low: low is above high."},
      {R"("type": "Dice", "sides": 1, "high": 1)", "field Dice: a die has two sides at least."},
      {R"("type": "Dice", "high": 7)", "field Dice: high is above the sides."},
  };
  for (const auto& [component, problem] : cases) {
    EXPECT_THAT([&] { Spawn(R"({"components": [{)" + component + "}]}"); },
                ThrowsMessage<FormatException>("Spawned.prefab, object /Spawned, " + problem))
        << component;
  }
  // The upper edge: high may equal the number of sides.
  EXPECT_EQ(Spawn(R"({"components": [{"type": "Dice", "low": 1, "high": 6}]})")->GetComponent<Dice>()->high,
            6);
}

TEST_F(SceneDataTest, AFileMakesAtMostTenThousandObjectsOfItsOwn) {
  const auto scene = [](int objects) {
    std::vector<std::string> list(objects, R"({"name": "O"})");
    return fmt::format(R"({{"objects": [{}]}})", fmt::join(list, ", "));
  };
  // Exactly the limit still loads. One more fails at index 10000, which is the 10,001st object as
  // the list counts from zero.
  EXPECT_NO_THROW(AddAsset("Full.scene", scene(10'000)));
  EXPECT_THAT(
      [&] { AddAsset("Over.scene", scene(10'001)); },
      ThrowsMessage<FormatException>(
          "Over.scene, field objects[10000]: one file makes at most 10000 objects, and this one would make "
          "more."));
}

TEST_F(SceneDataTest, BindingsThatGoRoundInACircleEndInAnError) {
  const auto echo = Spawn(R"({"components": [{"type": "Gadget",
      "onFired": [{"object": ".", "call": "Gadget.Fire"}]}]})");
  // Fire raises the event, whose binding calls Fire on the same component. The error that breaks
  // the circle passes through all the levels to this caller.
  EXPECT_THAT([&] { echo->GetComponent<Gadget>()->Fire(1); },
              ThrowsMessage<InvalidOperationException>(HasSubstr("Fire on Spawned go round in a circle")));

  // With the error swallowed at each level, two calls a level would take for ever.
  const auto fork = Spawn(R"({"components": [{"type": "Gadget", "onFired": [
      {"object": ".", "call": "Gadget.FireGuarded"}, {"object": ".", "call": "Gadget.FireGuarded"}]}]})");
  // The guards inside the bindings keep the error from this call, so it is looked for in the log.
  fork->GetComponent<Gadget>()->Fire(1);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("circle")));

  // Two bindings to the same method of one object are no circle: 1 and 100 are both added.
  const auto sound = Spawn(kPair)->GetComponent<Gadget>();
  sound->Fire(1);
  EXPECT_EQ(sound->links[0].to->count, 101);
}

TEST_F(SceneDataTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
  const auto parent = Spawn(R"({"transform": {"position": [10, 0], "rotation": 90, "scale": [2, 2]}})");
  Transform& child = Spawn(R"({"transform": {"position": [10, 4]}})")->transform();

  // Keeps the world placement. The child lies 4 above the parent; turned back by 90 degrees that
  // is 4 along x, and halved by the scale of 2 it becomes the local (2, 0).
  child.SetParent(parent->transform());
  EXPECT_LT(glm::distance(child.localPosition(), Vector3(2, 0, 0)), 1e-4);
  EXPECT_EQ(child.localScale(), Vector3(0.5, 0.5, 1));
  // A parent cannot go below its own child, which would close a loop.
  EXPECT_THROW(parent->transform().SetParent(child), ArgumentException);

  // Moves the child along: its local (2, 0) is doubled and turned by 90 degrees, which gives (0,
  // 4).
  parent->transform().setLocalPosition({0, 0, 0});
  EXPECT_LT(glm::distance(child.position(), Vector3(0, 4, 0)), 1e-4);
  // With false the local values stay as they are, so (2, 0) now counts from the world's origin.
  child.SetParent(nullptr, false);
  EXPECT_LT(glm::distance(child.position(), Vector3(2, 0, 0)), 1e-4);
}

TEST_F(SceneDataTest, ARectangleFollowsItsParent) {
  const auto parent = Spawn(R"({"rect": {"sizeDelta": [200, 100]}, "children": [
    {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [10, -20], "offsetMax": [-30, 0]}}]})");
  const RectTransform& bar = parent->children()[0]->rectTransform();
  // The bar spans the parent's top edge, which runs from -100 to 100 at height 50. The offsets
  // make that -90 to 70 and 30 to 50: 160 by 20, centred on (-10, 40).
  EXPECT_EQ(bar.rect().size(), Vector2(160, 20));
  EXPECT_EQ(bar.position(), Vector3(-10, 40, 0));

  // Takes effect without a step. The edge now runs from -200 to 200 at height 100, so the bar goes
  // from -190 to 170 and from 80 to 100.
  parent->rectTransform().SetSize({400, 200});
  EXPECT_EQ(bar.rect().size(), Vector2(360, 20));
  EXPECT_EQ(bar.position(), Vector3(-10, 90, 0));
}

}  // namespace
}  // namespace korvane::test
