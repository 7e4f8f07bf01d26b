/*
 * Turns records into JSON lists of [index, tag, value] and back, and applies the server's patches
 * to a record in place. `Decode` and `ApplyPatch` each work through a `SchemaCodec` object that
 * notes how to take back every change to the record. They clear those notes on success; if
 * anything throws first, the destructor runs them, and the record is as it was before the call.
 */
#include "korvane/platform/rooms/schema_codec.h"

#include <fmt/core.h>

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

using Json = nlohmann::json;

/// In the order of the alternatives of `SchemaField::member`.
constexpr std::array<std::string_view, 4> kTags{"string", "boolean", "int32", "array"};

void Require(bool condition, const char* complaint) {
  if (!condition) throw FormatException(complaint);
}

// The result points into `record` and is good for as long as that lives.
SchemaField FieldAt(Schema& record, const Json& index) {
  const int wanted = ReadInt32(index);
  for (const SchemaField& field : record.Fields()) {
    if (field.index == wanted) return field;
  }
  throw FormatException(fmt::format("The record has no field {}.", wanted));
}

SchemaArray& ArrayAt(Schema& record, const Json& index) {
  const SchemaField field = FieldAt(record, index);
  Require(std::holds_alternative<SchemaArray*>(field.member), "The field is no array.");
  return *std::get<SchemaArray*>(field.member);
}

// `end` itself is excluded.
int PositionBelow(int end, const Json& value) {
  const int position = ReadInt32(value);
  Require(position >= 0 && position < end, "The position is outside the array.");
  return position;
}

}  // namespace

std::int32_t ReadInt32(const Json& value) {
  // Unsigned values are tested apart, since 18446744073709551615 read as signed would be -1 and
  // pass. Fractions are refused, even 3.0.
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<std::int32_t>(value.get<std::uint64_t>())
                        : value.is_number_integer() && std::in_range<std::int32_t>(value.get<std::int64_t>());
  Require(fits, "A 32-bit integer was expected.");
  return value.get<std::int32_t>();
}

// An int32 field with index 2 and value 7 becomes [2, "int32", 7]. An array's value is the list of
// its elements, each encoded the same way.
Json SchemaCodec::Encode(Schema& record) {
  const auto encode = []<class T>(T* member) {
    if constexpr (std::is_same_v<T, SchemaArray>) {
      Json elements = Json::array();
      for (const auto& element : member->m_Elements) elements.push_back(Encode(*element));
      return elements;
    } else {
      return Json(*member);
    }
  };
  Json fields = Json::array();
  for (const auto& [index, member] : record.Fields())
    fields.push_back(Json::array({index, kTags[member.index()], std::visit(encode, member)}));
  return fields;
}

// Fields that the list leaves out keep their values.
void SchemaCodec::Decode(const Json& fields, Schema& record) {
  SchemaCodec change;
  change.SetFields(fields, record);
  // From here on the changes stand.
  change.m_Undo.clear();
}

void SchemaCodec::ApplyPatch(const Json& operations, Schema& state) {
  Require(operations.is_array(), "A patch is a list of operations.");
  SchemaCodec change;
  // Each operation sees the result of those before it, so positions count in the array as it is by
  // then. If the third fails, the first two are undone as well.
  for (const Json& operation : operations) change.Apply(operation, state);
  change.m_Undo.clear();
}

SchemaCodec::~SchemaCodec() {
  // The last change goes first, as positions hold just for the moment they were noted. After [a,
  // b] has lost position 0 twice, putting back b and then a restores it; the other order would
  // give [b, a].
  for (auto undo = m_Undo.rbegin(); undo != m_Undo.rend(); ++undo) (*undo)();
}

template <class T>
void SchemaCodec::Assign(T& target, T value) {
  // The exchange writes the new value while the note takes the old one. The note keeps a
  // reference, so the record must outlive it; a removed element does, held by the note of its
  // removal.
  m_Undo.push_back([&target, old = std::exchange(target, std::move(value))] { target = old; });
}

void SchemaCodec::SetFields(const Json& fields, Schema& record) {
  Require(fields.is_array(), "A record is a list of fields.");
  for (const Json& field : fields) SetField(field, record);
}

void SchemaCodec::SetField(const Json& field, Schema& record) {
  Require(field.is_array() && field.size() == 3, "A field is an index, a tag and a value.");
  const auto member = FieldAt(record, field[0]).member;
  // A differing tag means that the two sides declare the record differently.
  Require(field[1] == std::string(kTags[member.index()]), "The tag is not the field's.");

  const Json& value = field[2];
  if (const auto text = std::get_if<std::string*>(&member)) {
    Require(value.is_string() || value.is_null(), "A text was expected.");
    // Null stands for an empty text.
    Assign(**text, value.is_null() ? "" : Encoding::ToValidUtf8(value.get_ref<const std::string&>()));
  } else if (const auto flag = std::get_if<bool*>(&member)) {
    Require(value.is_boolean(), "A boolean was expected.");
    Assign(**flag, value.get<bool>());
  } else if (const auto number = std::get_if<std::int32_t*>(&member)) {
    Assign(**number, ReadInt32(value));
  } else {
    Require(value.is_array(), "An array was expected.");
    SchemaArray& array = *std::get<SchemaArray*>(member);
    std::vector<std::shared_ptr<Schema>> elements;
    // All elements are built before the array changes, so a bad one leaves it untouched.
    for (const Json& fields : value) elements.push_back(NewElement(fields, array));
    Assign(array.m_Elements, std::move(elements));
  }
}

std::shared_ptr<Schema> SchemaCodec::NewElement(const Json& fields, const SchemaArray& array) {
  std::shared_ptr<Schema> element = array.NewElement();
  // Nothing else holds the element yet, so its decoding needs no note in the caller's list.
  Decode(fields, *element);
  return element;
}

// The forms are ["set", path, field], ["insert", path, index, position, fields] and ["remove",
// path, index, position].
void SchemaCodec::Apply(const Json& operation, Schema& state) {
  Require(operation.is_array() && operation.size() >= 3, "The operation is too short.");
  const Json& path = operation[1];
  Require(path.is_array() && path.size() % 2 == 0, "A path is pairs of a field and a position.");
  Schema* record = &state;
  // Walks down from the state: [3, 0, 1, 2] means element 0 of array field 3, then element 2 of
  // that element's array field 1. An empty path means the state itself.
  for (std::size_t i = 0; i < path.size(); i += 2) {
    const SchemaArray& array = ArrayAt(*record, path[i]);
    record = array.m_Elements[PositionBelow(array.Count(), path[i + 1])].get();
  }
  if (operation[0] == "set" && operation.size() == 3) return SetField(operation[2], *record);

  SchemaArray& array = ArrayAt(*record, operation[2]);
  auto& elements = array.m_Elements;
  if (operation[0] == "insert" && operation.size() == 5) {
    // One more than the count, so that a position just past the last element appends.
    const int at = PositionBelow(array.Count() + 1, operation[3]);
    elements.insert(elements.begin() + at, NewElement(operation[4], array));
    m_Undo.push_back([&elements, at] { elements.erase(elements.begin() + at); });
  } else {
    Require(operation[0] == "remove" && operation.size() == 4, "The operation is unknown.");
    const int at = PositionBelow(array.Count(), operation[3]);
    // Noted before the erasure, while the position still holds the element. Undoing puts back the
    // same object, not a copy.
    m_Undo.push_back([&elements, at, old = elements[at]] { elements.insert(elements.begin() + at, old); });
    elements.erase(elements.begin() + at);
  }
}

}  // namespace korvane::platform
