#include "korvane/platform/script/symbol_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "korvane/platform/content/quote.h"
#include "korvane/platform/core/errors.h"

namespace korvane::platform {
namespace {

// The header: a magic number, the major and minor versions (the runtime looks at the major alone), the
// build id of the assembly that the symbols are for, and the table of the file's parts.
constexpr std::uint64_t kMagic = 0x45e82623fd7fa614;
constexpr std::uint32_t kMajorVersion = 50;
constexpr std::size_t kVersionAt = 8, kBuildIdAt = 16, kBuildIdSize = 16, kPartsAt = 32;

/// The fields of the table of parts, 32 bits each, in order.
enum Field : std::size_t {
  kTotalSize,
  kDataOffset,
  kDataSize,
  kUnitCount,
  kUnitOffset,
  kUnitSize,
  kSourceCount,
  kSourceOffset,
  kSourceSize,
  kMethodCount,
  kMethodOffset,
  kMethodSize,
  kTypeCount,
  kScopeCount,
  kScopeOffset,
  kScopeSize,
  kLineBase,
  kLineRange,
  kOpcodeBase,
  kIsAspxSource,
  kFieldCount,
};
constexpr std::size_t kHeaderSize = kPartsAt + kFieldCount * 4;

// The entries of the tables. A method's: its token, and the offsets of its record and of its line numbers.
// A source file's, a compile unit's and an anonymous scope's: a number, and the offset of its record.
constexpr std::uint64_t kMethodEntrySize = 12, kSourceEntrySize = 8, kUnitEntrySize = 8, kScopeEntrySize = 8;
/// What follows a source file's name in its record: the id of the checksum's algorithm and the checksum,
/// 16 bytes each, and whether the file was generated.
constexpr std::uint64_t kAfterSourceName = 33;
/// Of a method's record: whether its line numbers are followed by a column for each row, and by the line and
/// column where each row ends.
constexpr std::uint32_t kHasColumns = 2, kHasEnds = 4;

// The opcodes of the line numbers, which are those of DWARF's line programs.
constexpr std::uint8_t kExtended = 0, kCopy = 1, kAdvancePc = 2, kAdvanceLine = 3, kSetFile = 4,
                       kConstAddPc = 8;
constexpr std::uint8_t kEndSequence = 1;
/// The extended opcodes of the runtime's own, which it skips by their sizes.
constexpr std::uint8_t kFirstOwnExtended = 0x40, kLastOwnExtended = 0x7f;
constexpr std::uint8_t kLongestOpcodeBase = 255;

constexpr std::size_t kLongestNumber = 5;

std::uint64_t LittleEndian(ByteSpan bytes, std::uint64_t at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

/// Reads a part of the assembly, which has passed its digest check and yet is read with care.
struct AssemblyReader {
  std::uint64_t Read(std::uint64_t at, std::size_t size) const {
    if (at > bytes.size() || bytes.size() - at < size) throw FormatException(kNoBuildId);
    return LittleEndian(bytes, at, size);
  }
  std::uint32_t U16(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 2)); }
  std::uint32_t U32(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 4)); }

  static constexpr const char* kNoBuildId =
      "They cannot be matched with the assembly, which has no build id.";
  ByteSpan bytes;
};

/// The build id of an assembly: the id of its module, in its metadata, where the runtime reads it too.
ByteSpan BuildIdOf(ByteSpan assembly) {
  constexpr std::uint32_t kPeSignature = 0x4550, kMetadataSignature = 0x424a5342, kPe32Plus = 0x20b;
  constexpr std::uint64_t kPeAt = 0x3c, kCoffSize = 20, kSectionHeaderSize = 40, kCliDirectory = 14;
  const AssemblyReader pe{assembly};

  const std::uint64_t coff = pe.U32(kPeAt) + std::uint64_t{4};
  if (pe.U32(coff - 4) != kPeSignature) throw FormatException(AssemblyReader::kNoBuildId);
  const std::uint32_t sectionCount = pe.U16(coff + 2), optionalSize = pe.U16(coff + 16);
  const std::uint64_t optional = coff + kCoffSize;
  const std::uint64_t directories = optional + (pe.U16(optional) == kPe32Plus ? 112 : 96);
  const auto fileOffset = [&](std::uint32_t address) {
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
      const std::uint64_t section = optional + optionalSize + i * kSectionHeaderSize;
      const std::uint32_t start = pe.U32(section + 12), size = pe.U32(section + 16);
      if (address >= start && address - start < size)
        return pe.U32(section + 20) + std::uint64_t{address - start};
    }
    throw FormatException(AssemblyReader::kNoBuildId);
  };

  const std::uint64_t metadata = fileOffset(pe.U32(fileOffset(pe.U32(directories + kCliDirectory * 8)) + 8));
  if (pe.U32(metadata) != kMetadataSignature) throw FormatException(AssemblyReader::kNoBuildId);
  std::uint64_t stream = metadata + 16 + pe.U32(metadata + 12);
  const std::uint32_t streamCount = pe.U16(stream + 2);
  std::uint64_t tables = 0, guids = 0, guidsSize = 0;
  stream += 4;
  for (std::uint32_t i = 0; i < streamCount; ++i) {
    std::string name;
    for (std::uint64_t at = stream + 8; const auto c = static_cast<char>(pe.Read(at, 1)); ++at) name += c;
    if (name == "#~" || name == "#-") tables = metadata + pe.U32(stream);
    if (name == "#GUID") {
      guids = metadata + pe.U32(stream);
      guidsSize = pe.U32(stream + 4);
    }
    stream += 8 + (name.size() + 4) / 4 * 4;
  }

  // The module's row comes first, after the number of rows of each table there is: its generation, name
  // and id, of which the last two are indices of 2 bytes or 4, by the heaps' sizes.
  constexpr std::uint64_t kModuleTable = 1, kLargeStrings = 1, kLargeGuids = 2;
  const std::uint64_t heapSizes = pe.Read(tables + 6, 1), present = pe.Read(tables + 8, 8);
  if (!tables || !guids || !(present & kModuleTable)) throw FormatException(AssemblyReader::kNoBuildId);
  const std::uint64_t module = tables + 24 + 4 * static_cast<std::uint64_t>(std::popcount(present));
  const std::uint64_t idAt = module + 2 + (heapSizes & kLargeStrings ? 4 : 2);
  const std::uint64_t id = heapSizes & kLargeGuids ? pe.U32(idAt) : pe.U16(idAt);
  if (id == 0 || id * kBuildIdSize > guidsSize) throw FormatException(AssemblyReader::kNoBuildId);
  pe.Read(guids + id * kBuildIdSize - 1, 1);
  return assembly.subspan(guids + (id - 1) * kBuildIdSize, kBuildIdSize);
}

/// The data section, in which every record lies.
struct Section {
  ByteSpan file;
  std::uint64_t begin, end;
  /// How many more bytes records may take. Records that share their bytes are refused when they take more
  /// than the section has, so that the check never takes long.
  std::uint64_t unread;
};

/// What a record is, for a refusal, as in "The line table of their method 0x06000001". It is made into text
/// only then.
struct RecordName {
  std::string_view what;
  std::uint32_t number;
  bool isToken = false;
};

/// Reads a record of the data section as the runtime reads it, and refuses the file where that would lead
/// beyond the section.
class Cursor {
 public:
  Cursor(Section& section, std::uint64_t at, RecordName name) : m_Section(section), m_At(at), m_Name(name) {
    if (at < section.begin || at > section.end) Refuse("lies outside their data section");
  }

  std::uint64_t at() const { return m_At; }

  std::uint8_t Byte() {
    Take(1);
    return m_Section.file[m_At - 1];
  }

  /// An unsigned LEB128 number, which the runtime reads into 32 bits with no end in sight but its last byte.
  std::uint32_t Number() {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kLongestNumber; ++i) {
      const std::uint8_t byte = Byte();
      value |= std::uint64_t{byte & 0x7fu} << (7 * i);
      if (!(byte & 0x80)) {
        if (value > std::numeric_limits<std::uint32_t>::max()) break;
        return static_cast<std::uint32_t>(value);
      }
    }
    Refuse("holds a number of more than 32 bits");
  }

  /// A number that counts the source files, or the compile units, from 1.
  std::uint32_t Index(std::uint32_t count, std::string_view ofWhat) {
    const std::uint32_t index = Number();
    if (index == 0 || index > count) Refuse(fmt::format("names the {} {} of {}", ofWhat, index, count));
    return index;
  }

  /// A length in bytes, and then that many bytes of UTF-8.
  std::string_view Text() {
    const std::uint32_t length = Number();
    if (length > std::numeric_limits<std::int32_t>::max()) Refuse(kBeyond);
    const auto text = std::string_view(reinterpret_cast<const char*>(m_Section.file.data() + m_At), length);
    Take(length);
    return text;
  }

  void Skip(std::uint64_t count) { Take(count); }

  /// Numbers of a table, such as the parent, start and end of each of `count` blocks, each taking `per`.
  void SkipNumbers(std::uint32_t count, std::uint32_t per) {
    for (std::uint64_t i = 0; i < std::uint64_t{count} * per; ++i) Number();
  }

  [[noreturn]] void Refuse(std::string_view problem) const {
    const std::string name = m_Name.isToken ? fmt::format("{} {:#010x}", m_Name.what, m_Name.number)
                                            : fmt::format("{} {}", m_Name.what, m_Name.number);
    throw FormatException(fmt::format("{} {}.", name, problem));
  }

 private:
  static constexpr std::string_view kBeyond = "reaches beyond their data section";

  void Take(std::uint64_t count) {
    if (count > m_Section.end - m_At) Refuse(kBeyond);
    if (count > m_Section.unread) throw FormatException("Their records overlap one another.");
    m_Section.unread -= count;
    m_At += count;
  }

  Section& m_Section;
  std::uint64_t m_At;
  RecordName m_Name;
};

/// Where the name of a source file stands, and how long it is.
struct SourceName {
  std::uint64_t lengthAt, at;
  std::uint32_t length;

  auto operator<=>(const SourceName&) const = default;
};

class Checker {
 public:
  Checker(ByteSpan assembly, ByteSpan symbols) : m_File(symbols) {
    CheckHeader(assembly);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
      m_Fields[field] = static_cast<std::uint32_t>(LittleEndian(m_File, kPartsAt + 4 * field, 4));
    }
    CheckParts();
  }

  /// Goes through every record that the runtime may read, and gives where the names of the source files
  /// stand. `namesAreShown` refuses a name that has a character that the log would not show as it is.
  std::set<SourceName> Check(bool namesAreShown) {
    std::set<SourceName> names;
    for (std::uint32_t i = 0; i < field(kSourceCount); ++i) names.insert(CheckSource(i, namesAreShown));
    for (std::uint32_t i = 0; i < field(kUnitCount); ++i) CheckUnit(i);
    for (std::uint32_t i = 0; i < field(kMethodCount); ++i) CheckMethod(i);
    return names;
  }

 private:
  std::uint32_t field(Field which) const { return m_Fields[which]; }
  std::uint32_t EntryField(Field table, std::uint64_t entrySize, std::uint32_t index, std::size_t at) const {
    return static_cast<std::uint32_t>(LittleEndian(m_File, field(table) + index * entrySize + 4 * at, 4));
  }

  void CheckHeader(ByteSpan assembly) const {
    if (m_File.empty()) throw FormatException("They are empty.");
    if (m_File.size() < kVersionAt + 4 || LittleEndian(m_File, 0, 8) != kMagic ||
        LittleEndian(m_File, kVersionAt, 4) != kMajorVersion) {
      throw FormatException("They are not symbols that this runtime reads.");
    }
    if (m_File.size() < kHeaderSize || LittleEndian(m_File, kPartsAt, 4) > m_File.size()) {
      throw FormatException("They are cut short.");
    }
    if (const auto size = LittleEndian(m_File, kPartsAt, 4); size < m_File.size()) {
      throw FormatException(
          fmt::format("They have {} bytes, and say that they end after {}.", m_File.size(), size));
    }
    // So that the runtime does not write a line of its own about them to the standard error.
    if (!std::ranges::equal(BuildIdOf(assembly), m_File.subspan(kBuildIdAt, kBuildIdSize))) {
      throw FormatException("They are of another build of the assembly.");
    }
  }

  /// The data section, and the tables that lie beside it.
  void CheckParts() {
    const std::uint64_t dataEnd = std::uint64_t{field(kDataOffset)} + field(kDataSize);
    if (field(kDataOffset) < kHeaderSize || dataEnd > m_File.size()) {
      throw FormatException("Their data section lies outside the file.");
    }
    m_Data = {m_File, field(kDataOffset), dataEnd, field(kDataSize)};
    CheckTable("table of compile units", kUnitCount, kUnitOffset, kUnitSize, kUnitEntrySize);
    CheckTable("table of source files", kSourceCount, kSourceOffset, kSourceSize, kSourceEntrySize);
    CheckTable("table of methods", kMethodCount, kMethodOffset, kMethodSize, kMethodEntrySize);
    CheckTable("table of anonymous scopes", kScopeCount, kScopeOffset, kScopeSize, kScopeEntrySize);

    // The runtime divides by the range, and takes the base's lowest byte.
    if (field(kLineRange) == 0) throw FormatException("Their line numbers have a range of 0.");
    if (field(kOpcodeBase) > kLongestOpcodeBase) {
      throw FormatException(fmt::format("Their line numbers have an opcode base of {}.", field(kOpcodeBase)));
    }
  }

  void CheckTable(std::string_view name, Field count, Field offset, Field size,
                  std::uint64_t entrySize) const {
    if (field(size) != field(count) * entrySize) {
      throw FormatException(fmt::format("Their {} has {} bytes, for {} entries of {}.", name, field(size),
                                        field(count), entrySize));
    }
    if ((field(size) > 0 && field(offset) < kHeaderSize) ||
        std::uint64_t{field(offset)} + field(size) > m_File.size()) {
      throw FormatException(fmt::format("Their {} lies outside the file.", name));
    }
  }

  SourceName CheckSource(std::uint32_t index, bool namesAreShown) {
    Cursor record(m_Data, EntryField(kSourceOffset, kSourceEntrySize, index, 1),
                  {"The record of their source file", index + 1});
    const std::uint64_t lengthAt = record.at();
    const std::string_view name = record.Text();
    record.Skip(kAfterSourceName);
    // A trace cannot be made with a name that is empty.
    if (name.empty()) record.Refuse("has no name");
    // What a trace shows of the file. A new line in it would forge a line of the log.
    if (namesAreShown && !IsShownAsItIs(name)) {
      record.Refuse(fmt::format("has the name {}, which the log would not show as it is", QuoteForLog(name)));
    }
    const auto at =
        static_cast<std::uint64_t>(reinterpret_cast<const std::uint8_t*>(name.data()) - m_File.data());
    return {lengthAt, at, static_cast<std::uint32_t>(name.size())};
  }

  void CheckUnit(std::uint32_t index) {
    Cursor record(m_Data, EntryField(kUnitOffset, kUnitEntrySize, index, 1),
                  {"The record of their compile unit", index + 1});
    record.Index(field(kSourceCount), "source file");
    const std::uint32_t includes = record.Number();
    for (std::uint32_t i = 0; i < includes; ++i) record.Index(field(kSourceCount), "source file");
  }

  void CheckMethod(std::uint32_t index) {
    const std::uint32_t token = EntryField(kMethodOffset, kMethodEntrySize, index, 0);
    Cursor record(m_Data, EntryField(kMethodOffset, kMethodEntrySize, index, 1),
                  {"The record of their method", token, true});
    record.Index(field(kUnitCount), "compile unit");
    const std::uint32_t locals = record.Number();
    record.Number();  // Its namespace's
    const std::uint32_t blocks = record.Number(), scopeVariables = record.Number(),
                        realName = record.Number();
    const std::uint32_t flags = record.Number();

    if (IsNew(locals)) {
      Cursor table(m_Data, locals, {"The table of locals of their method", token, true});
      const std::uint32_t count = table.Number();
      for (std::uint32_t i = 0; i < count; ++i) {
        table.Number();
        table.Text();
        table.Number();
      }
    }
    if (IsNew(blocks)) {
      Cursor table(m_Data, blocks, {"The table of blocks of their method", token, true});
      table.SkipNumbers(table.Number(), 4);
    }
    if (IsNew(scopeVariables)) {
      Cursor table(m_Data, scopeVariables, {"The table of scope variables of their method", token, true});
      table.SkipNumbers(table.Number(), 2);
    }
    if (realName != 0) Cursor(m_Data, realName, {"The real name of their method", token, true}).Text();

    const std::uint32_t lines = EntryField(kMethodOffset, kMethodEntrySize, index, 2);
    if (!m_CheckedLines.emplace(lines, flags & (kHasColumns | kHasEnds)).second) return;
    Cursor program(m_Data, lines, {"The line table of their method", token, true});
    const std::uint32_t rows = CheckLines(program);
    if (flags & kHasColumns) program.SkipNumbers(rows, 1);
    if (flags & kHasEnds) program.SkipNumbers(rows, 2);
  }

  /// Whether a table that methods may share has yet to be checked.
  bool IsNew(std::uint32_t offset) { return m_CheckedTables.insert(offset).second; }

  /// Runs a method's line numbers as the runtime does when it looks up the line of a frame, on to their end,
  /// and gives the number of rows.
  std::uint32_t CheckLines(Cursor& program) const {
    const auto opcodeBase = static_cast<std::uint8_t>(field(kOpcodeBase));
    std::uint32_t file = 1, rows = 0;
    // The runtime reads the name of the file of each row.
    const auto row = [&] {
      if (file == 0 || file > field(kSourceCount)) {
        program.Refuse(fmt::format("names the source file {} of {}", file, field(kSourceCount)));
      }
      ++rows;
    };
    for (;;) {
      const std::uint8_t opcode = program.Byte();
      if (opcode == kExtended) {
        const std::uint8_t size = program.Byte();
        const std::uint64_t end = program.at() + size;
        if (size == 0) program.Refuse("has an extended opcode of no size");
        const std::uint8_t extended = program.Byte();
        if (extended == kEndSequence) return rows;
        if (extended < kFirstOwnExtended || extended > kLastOwnExtended) {
          program.Refuse(fmt::format("has the unknown extended opcode {}", extended));
        }
        program.Skip(end - program.at());
      } else if (opcode >= opcodeBase) {
        row();
      } else if (opcode == kCopy) {
        row();
      } else if (opcode == kAdvancePc || opcode == kAdvanceLine) {
        program.Number();
      } else if (opcode == kSetFile) {
        file = program.Number();
      } else if (opcode != kConstAddPc) {
        program.Refuse(fmt::format("has the unknown opcode {}", opcode));
      }
    }
  }

  ByteSpan m_File;
  std::array<std::uint32_t, kFieldCount> m_Fields{};
  Section m_Data{};
  std::set<std::uint32_t> m_CheckedTables;
  std::set<std::pair<std::uint32_t, std::uint32_t>> m_CheckedLines;
};

/// Writes `value` as a LEB128 number in exactly `size` bytes, which it fits in.
void WriteNumber(Bytes& bytes, std::uint64_t at, std::uint64_t size, std::uint32_t value) {
  for (std::uint64_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>((value >> (7 * i)) & 0x7f) | (i + 1 < size ? 0x80 : 0);
  }
}

/// Puts a "?" in place of what a name must not show. A name that becomes shorter keeps the size of its
/// record, and what follows it moves up.
void ShowNames(Bytes& symbols, const std::set<SourceName>& names) {
  for (const SourceName& name : names) {
    const auto text = std::string_view(reinterpret_cast<const char*>(symbols.data() + name.at), name.length);
    if (IsShownAsItIs(text)) continue;
    const std::string shown = ShownInLog(text);
    WriteNumber(symbols, name.lengthAt, name.at - name.lengthAt, static_cast<std::uint32_t>(shown.size()));
    const auto record = symbols.begin() + static_cast<std::ptrdiff_t>(name.at);
    const auto rest = record + name.length;
    std::ranges::copy(shown, record);
    std::copy(rest, rest + kAfterSourceName, record + static_cast<std::ptrdiff_t>(shown.size()));
    std::fill(record + static_cast<std::ptrdiff_t>(shown.size() + kAfterSourceName), rest + kAfterSourceName,
              0);
  }
}

}  // namespace

Bytes SymbolFile::ForRuntime(ByteSpan assembly, ByteSpan symbols) {
  Bytes shown(symbols.begin(), symbols.end());
  ShowNames(shown, Checker(assembly, symbols).Check(false));
  // Names that shared their bytes with another record may have changed it.
  Checker(assembly, shown).Check(true);
  return shown;
}

}  // namespace korvane::platform
