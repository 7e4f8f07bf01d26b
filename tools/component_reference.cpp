// Writes the reference of the components in Markdown, from their descriptions: every component that scene
// data can name, by the folder that registers it, with each field's kind of value, default and summary.
//
//     korvane-component-reference docs/components.md [--check]
//
// With --check it writes nothing, and fails when the file is not what it would write.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/platform/core/errors.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "korvane/shell/startup/game.h"

namespace {

using namespace korvane;

// Any clone can run it, whichever of its builds it has.
constexpr std::string_view kCommand = "scripts/references";

// The example's code is a file of its own, card_counter_example.h, which tests/tools/pack_test.cpp builds and
// runs, so that what the page shows is what was run.
constexpr std::string_view kOwnComponent = R"(## A component of your own

A game's own component derives from `Component`, overrides the hooks that it needs, and lists in `Describe` its
fields and the methods that events may call. It lives in a namespace of the game's; data names it by the class's
own name, without the namespace. This one counts the cards left in a deck and shows the count in a `Text`:

```cpp
)";

/// What follows the example's code.
constexpr std::string_view kAfterOwnComponent = R"(```

- `Field` names a member as data writes it. What is not listed is neither loaded nor cloned. Any kind of value
  that the tables above show will do, a component as `Ref<T>`, an asset as `std::shared_ptr<T>`, an event as
  `Event<>`. An `int` may take a range, `Field(name, member, min, max)`: a value outside it fails the load, also in
  `korvane-pack`.
- `Method` lets an event of scene data call it, as `"CardCounter.Draw"`. A method may take one parameter, which
  the binding's `"argument"` or the event gives.
- `Check` judges the whole once the data has set the fields, for what no one field can tell, such as a name that
  must be among those of a list. It takes a method `void (const DataNode& data) const`, which fails the load with
  `data.Fail(problem)`, or at one field with `data.Require("low").Fail(problem)`, so that the message names the
  file, the object and the field, in the game and in `korvane-pack` alike: "Deck.prefab, object /Deck, field
  Deal.low: low is above high." A class keeps the checks of its `Base`, and each `Check` adds one; all of them
  run, the base's first. `Animator` checks so that its states name only states that it has.

  ```cpp
  type.Field("low", &Deal::m_Low).Field("high", &Deal::m_High).Check(&Deal::CheckRange);
  // ...
  void CheckRange(const korvane::DataNode& data) const {
    if (m_Low > m_High) data.Require("low").Fail("low is above high");
  }
  ```
- The hooks, virtual in `Component`: `Awake` once, when the object is first active, with every field and
  reference set (`gameObject()` and `transform()` cannot be used in the constructor); `OnEnable` and `OnDisable`
  as it is switched on and off; `Start` once before its first `Update`; `Update` and `LateUpdate` each frame; and
  `OnDestroy` at the end. An error out of one is logged, and the frame goes on.

Register it in `Game::Options::registerComponents`, and build the game's own `korvane-pack` with it too, so that
the pack reads scenes as the game does (see [Content](content.md#packing)):

```cpp
Game game({/* ... */ .registerComponents = cards::RegisterCardComponents});
```
```cpp
#include "tools/pack_tool.h"

int main(int argc, char** argv) { return korvane::PackTool(argc, argv, cards::RegisterCardComponents); }
```

A template on a canvas can then name it:

```json
{ "name": "Deck", "rect": {},
  "components": [{ "type": "CardCounter", "cards": 40, "label": "Count" }],
  "children": [
    { "name": "Count", "rect": {}, "components": [{ "type": "Text" }] },
    { "name": "Draw", "rect": {},
      "components": [{ "type": "Button", "onClick": [{ "object": "..", "call": "CardCounter.Draw" }] }] }] }
```
)";

/// The folder below the repository's, such as "korvane/ui/widgets", of a source file's path.
std::string FolderOf(std::string_view file) {
  constexpr std::string_view kRoot = "korvane/";
  const std::size_t root = file.rfind(kRoot);
  const std::string_view below = root == std::string_view::npos ? file : file.substr(root + kRoot.size());
  return std::string(kRoot) + std::string(below.substr(0, below.rfind('/')));
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (text.ends_with('\n')) text.remove_suffix(1);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

/// The first line in which the file differs from what it should be.
std::string FirstDifference(const std::string& written, const std::string& wanted) {
  const std::vector<std::string> has = Lines(written), should = Lines(wanted);
  std::size_t line = 0;
  while (line < has.size() && line < should.size() && has[line] == should[line]) ++line;
  const auto quote = [line](const std::vector<std::string>& lines) {
    return line < lines.size() ? fmt::format("\"{}\"", lines[line]) : std::string("(the end of the file)");
  };
  return fmt::format("Line {} is\n  {}\nand should be\n  {}", line + 1, quote(has), quote(should));
}

class Reference {
 public:
  Reference() {
    for (const auto& [type, file] : ComponentTypes::All()) {
      const std::string folder = FolderOf(file);
      if (!m_Folders.contains(folder)) m_FolderOrder.push_back(folder);
      m_Folders[folder].push_back(type);
      m_Components[type->name] = type;
    }
    for (auto& [folder, types] : m_Folders) {
      std::ranges::sort(types, {}, &TypeInfo::name);
      for (const TypeInfo* type : types) Collect(*type);
    }
  }

  std::string Write() {
    Line(fmt::format("<!-- Generated from the components' descriptions by `{}`. Do not edit. -->", kCommand));
    Line("# Components");
    Line();
    Line(
        "Every component that a scene or a template can name, by the folder that holds it, with each field "
        "that its data can set. A field left out keeps its default. [Scene data](content.md#scene-data) "
        "tells how a value of each kind is written; in short:");
    Line();
    Line(
        "- A component, a `GameObject` or a `Transform`: a path such as `\"Window/Title\"`, or "
        "`{ \"asset\": key }` of a template.");
    Line("- An asset: `{ \"asset\": key }`.");
    Line(
        "- An event: a list of `{ \"object\": path, \"call\": \"Type.Method\" }`, of the methods that a "
        "component lists. One with a parameter takes the binding's `\"argument\"`, or else the event's own.");
    Line();
    Line(fmt::format(
        "This file is generated from the descriptions: after changing one, run `{}`. A test fails "
        "until it is run. [A component of your own](#a-component-of-your-own) shows how to write one in C++.",
        kCommand));
    Line();
    Line("## Contents");
    Line();
    // In the order of the headings, as a repeated heading's anchor counts those before it.
    Anchor("Components");
    Anchor("Contents");
    for (const std::string& folder : m_FolderOrder) {
      m_Links[folder] = Anchor(folder);
      for (const TypeInfo* type : m_Folders[folder]) m_Links[type->name] = Anchor(type->name);
    }
    m_Links["Records"] = Anchor("Records");
    for (const auto& [name, record] : m_Records) m_Links[name] = Anchor(name);
    m_Links["Enums"] = Anchor("Enums");
    for (const auto& [name, members] : m_Enums) m_Links[name] = Anchor(name);
    Anchor("A component of your own");

    for (const std::string& folder : m_FolderOrder) {
      std::vector<std::string> links;
      for (const TypeInfo* type : m_Folders[folder]) links.push_back(Link(type->name));
      Line(fmt::format("- **{}**: {}", Link(folder), fmt::join(links, " · ")));
    }
    Line(fmt::format("- **{}** and **{}** that the fields take", Link("Records"), Link("Enums")));

    for (const std::string& folder : m_FolderOrder) {
      Line();
      Line("## " + folder);
      for (const TypeInfo* type : m_Folders[folder]) WriteComponent(*type);
    }
    WriteRecords();
    WriteEnums();
    Line();
    m_Text += kOwnComponent;
    m_Text += Files::ReadText(KORVANE_COMPONENT_EXAMPLE);
    m_Text += kAfterOwnComponent;
    return std::move(m_Text);
  }

 private:
  void Line(std::string_view text = "") { (m_Text += text) += '\n'; }

  /// The records and enums that the type's fields take, and theirs.
  void Collect(const TypeInfo& type) {
    for (const TypeInfo::Field& field : type.fields) {
      const ValueInfo value = field.value();
      if (!value.enumName.empty() &&
          m_Enums.emplace(value.enumName, value.enumMembers).first->second != value.enumMembers) {
        throw InvalidOperationException("Two enums are named " + value.enumName + ".");
      }
      if (value.record && m_Records.emplace(value.record->name, value.record).second) Collect(*value.record);
    }
  }

  void WriteComponent(const TypeInfo& type) {
    Line();
    Line("### " + type.name);
    // A base that the reference lists has its fields there.
    const TypeInfo* listed = type.base;
    while (listed && !m_Components.contains(listed->name)) listed = listed->base;
    const std::size_t inherited = listed ? listed->fields.size() : 0;
    if (listed && inherited > 0) {
      Line();
      Line(fmt::format("It takes the fields of {} too.", Link(listed->name)));
    }
    if (!type.create) {
      Line();
      Line("Data cannot add it, but a reference can name it as the type of another.");
    }
    const std::unique_ptr<Component> instance = type.create ? type.create() : nullptr;
    WriteFields(type, inherited, instance.get());
    WriteMethods(type);
  }

  void WriteRecords() {
    Line();
    Line("## Records");
    Line();
    Line("A record is a JSON object of the fields below.");
    for (const auto& [name, record] : m_Records) {
      Line();
      Line("### " + name);
      const std::shared_ptr<void> instance = record->createRecord ? record->createRecord() : nullptr;
      WriteFields(*record, 0, instance.get());
    }
  }

  void WriteEnums() {
    Line();
    Line("## Enums");
    Line();
    Line("An enum is written as the name of a member, or as its number.");
    for (const auto& [name, members] : m_Enums) {
      Line();
      Line("### " + name);
      Line();
      std::vector<std::string> named;
      for (const auto& [number, member] : members) named.push_back(fmt::format("`{}` {}", member, number));
      Line(fmt::format("{}", fmt::join(named, " · ")));
    }
  }

  void WriteFields(const TypeInfo& type, std::size_t from, const void* instance) {
    if (from == type.fields.size()) {
      if (from == 0) Line(), Line("It has no fields.");
      return;
    }
    const auto fields = std::span(type.fields).subspan(from);
    const bool isSummed =
        std::ranges::any_of(fields, [](const auto& field) { return !field.summary.empty(); });
    Line();
    Line(isSummed ? "| Field | Kind | Default | Meaning |" : "| Field | Kind | Default |");
    Line(isSummed ? "|---|---|---|---|" : "|---|---|---|");
    for (const TypeInfo::Field& field : fields) {
      const ValueInfo value = field.value();
      const std::string row =
          fmt::format("| `{}` | {} | {} |", field.name, Kind(value), Default(field, value, instance));
      Line(isSummed ? fmt::format("{} {} |", row, Cell(field.summary)) : row);
    }
  }

  void WriteMethods(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo::Method& method : type.methods) {
      const std::string parameter = method.describeParameter ? method.describeParameter().kind : "";
      const std::string name = fmt::format("`{}({})`", method.name, parameter);
      if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    if (names.empty()) return;
    Line();
    Line(fmt::format("An event can call {}.", fmt::join(names, ", ")));
  }

  /// The kind, its last word linked to where the reference lists it.
  std::string Kind(const ValueInfo& value) const {
    const std::size_t space = value.kind.rfind(' ') + 1;
    const std::string last = value.kind.substr(space);
    if (!m_Links.contains(last)) return value.kind;
    return value.kind.substr(0, space) + Link(last);
  }

  /// As data would give it, or nothing where it is null, and a record as its own table has it.
  static std::string Default(const TypeInfo::Field& field, const ValueInfo& value, const void* instance) {
    if (!instance) return "";
    std::string json;
    field.write(instance, json);
    if (json == "null") return "";
    if (value.kind == value.enumName && !value.enumName.empty()) {
      const auto member = std::ranges::find(value.enumMembers, std::stoll(json),
                                            &std::pair<std::int64_t, std::string_view>::first);
      if (member != value.enumMembers.end()) return fmt::format("`\"{}\"`", member->second);
    }
    if (value.record && value.kind == value.record->name && value.record->createRecord) {
      std::string fresh;
      value.record->Write(value.record->createRecord().get(), fresh);
      if (json == fresh) return "";
    }
    return fmt::format("`{}`", Cell(json));
  }

  static std::string Cell(std::string text) {
    std::string escaped;
    for (const char c : text) {
      if (c == '|') escaped += '\\';
      escaped += c;
    }
    return escaped;
  }

  std::string Link(const std::string& name) const { return fmt::format("[{}](#{})", name, m_Links.at(name)); }

  /// As a heading is linked: lower case, without punctuation, dashes for spaces and a number for a repeat.
  std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
        anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else if (c == ' ') {
        anchor += '-';
      }
    }
    const int repeat = m_Anchors[anchor]++;
    return repeat == 0 ? anchor : fmt::format("{}-{}", anchor, repeat);
  }

  std::vector<std::string> m_FolderOrder;
  std::map<std::string, std::vector<const TypeInfo*>> m_Folders;
  std::map<std::string, const TypeInfo*> m_Components;
  std::map<std::string, const TypeInfo*> m_Records;
  std::map<std::string, std::vector<std::pair<std::int64_t, std::string_view>>> m_Enums;
  std::map<std::string, int> m_Anchors;
  std::map<std::string, std::string> m_Links;
  std::string m_Text;
};

}  // namespace

int main(int argc, char** argv) try {
  const bool check = argc == 3 && std::string_view(argv[2]) == "--check";
  if (argc != 2 && !check) {
    fmt::print(stderr, "usage: korvane-component-reference components.md [--check]\n");
    return 2;
  }
  const std::filesystem::path file = argv[1];
  RegisterComponents();
  const std::string text = Reference().Write();
  if (!check) {
    Files::Write(file, text);
    return EXIT_SUCCESS;
  }
  const std::string written = std::filesystem::exists(file) ? Files::ReadText(file) : "";
  if (written == text) return EXIT_SUCCESS;
  fmt::print(stderr, "{} is not what the descriptions give now. {}\n", file.string(),
             FirstDifference(written, text));
  fmt::print(stderr, "Run {}, and commit the file with the change.\n", kCommand);
  return EXIT_FAILURE;
} catch (...) {
  fmt::print(stderr, "korvane-component-reference: {}\n", korvane::Errors::Message());
  return 2;
}
