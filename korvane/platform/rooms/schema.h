#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "korvane/platform/core/base.h"

namespace korvane::platform {

class SchemaArray;

/// One field of a record. The member's type gives its tag: "string", "boolean", "int32" or "array".
struct SchemaField {
  int index;
  std::variant<std::string*, bool*, std::int32_t*, SchemaArray*> member;
};

/// A record that a room keeps in step with its server, or that travels as a message's payload.
class Schema {
 public:
  virtual ~Schema() = default;

  /// The indices and types are a wire format: the server declares the same.
  virtual std::vector<SchemaField> Fields() = 0;
};

/// A synchronised array of records, as the room library sees it.
class SchemaArray {
 public:
  virtual ~SchemaArray() = default;

  int Count() const { return static_cast<int>(m_Elements.size()); }

 protected:
  friend class SchemaCodec;
  virtual std::shared_ptr<Schema> NewElement() const = 0;

  std::vector<std::shared_ptr<Schema>> m_Elements;
};

/// A synchronised array of `T`. An element stays the same object for as long as the server keeps it.
template <class T>
class ArraySchema : public SchemaArray {
 public:
  /// Null for an index that is out of range.
  std::shared_ptr<T> operator[](int index) const {
    return index >= 0 && index < Count() ? std::static_pointer_cast<T>(m_Elements[index]) : nullptr;
  }

  /// The first element that passes, or null.
  template <class Test>
  std::shared_ptr<T> Find(Test test) const {
    for (int i = 0; i < Count(); ++i) {
      if (auto element = (*this)[i]; test(*element)) return element;
    }
    return nullptr;
  }

 private:
  std::shared_ptr<Schema> NewElement() const override { return std::make_shared<T>(); }
};

}  // namespace korvane::platform
