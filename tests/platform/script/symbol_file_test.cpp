/*
 * Forges debug symbols and checks that SymbolFile::ForRuntime refuses those that would make the
 * runtime read outside their bounds. The tests start from the symbols of a real script, overwrite
 * a value or append a record, point an offset at it, and expect a FormatException that names the
 * broken part. Source file names are repaired instead of refused: characters that a log would not
 * show become question marks, and the records stay readable.
 */
#include "korvane/platform/script/symbol_file.h"

#include "korvane/platform/core/files.h"
#include "tests/support/engine_test.h"
#include "tests/support/script/symbol_forgery.h"

namespace korvane::test {
namespace {

using F = SymbolForgery;
using namespace std::literals;

class SymbolFileTest : public testing::Test {
 protected:
  /// A record of a method, with `unit` and the tables given, and by default columns after its line numbers.
  static std::string Record(std::uint32_t unit, std::uint32_t locals, std::uint32_t blocks,
                            std::uint32_t scopeVariables, std::uint32_t realName = 0,
                            std::uint32_t flags = 2) {
    // The numbers are of variable length, seven bits to a byte, so offsets from 128 to 16,383 take
    // two bytes. The third number is held at 0.
    return F::Number(unit) + F::Number(locals) + F::Number(0) + F::Number(blocks) +
           F::Number(scopeVariables) + F::Number(realName) + F::Number(flags);
  }

  /// Gives the method `index` a record with `flags` and empty tables.
  static void Flags(F& file, std::uint32_t index, std::uint32_t flags) {
    // A lone zero byte reads as a count of 0, so this one serves as all three tables.
    const std::uint32_t empty = file.Append(std::string(1, '\0'));
    file.Put(file.Method(index, 1), file.Append(Record(1, empty, empty, empty, 0, flags)));
  }

  /// Gives the first method the line numbers `program`, which it reads columns after.
  static void Lines(F& file, std::string_view program) { file.Put(file.Method(0, 2), file.Append(program)); }

  /// Gives the first method a record whose one table is `table`, and the others empty. The table comes last
  /// when `isLast`, so that the data section ends with it.
  static void Table(F& file, int which, std::string_view table, bool isLast = false) {
    const std::uint32_t empty = file.Append(std::string(1, '\0'));
    // Puts the offset into the slot that `which` picks: locals, blocks, scope variables or the
    // real name. The other tables get the empty one, but an unused real name gets 0, which stands
    // for none.
    const auto record = [&](std::uint32_t at) {
      return Record(1, which == 0 ? at : empty, which == 1 ? at : empty, which == 2 ? at : empty,
                    which == 3 ? at : 0);
    };
    if (isLast) {
      // Offsets near the file's end take two bytes each as numbers, so the record is as long with either.
      const auto at = static_cast<std::uint32_t>(file.bytes.size() + record(empty).size());
      file.Put(file.Method(0, 1), file.Append(record(at)));
      file.Append(table);
      return;
    }
    // Here the table goes first, so its offset is known when the record is written.
    const std::uint32_t at = file.Append(table);
    file.Put(file.Method(0, 1), file.Append(record(at)));
  }

  /// Checks the symbols in a buffer of exactly their size, so that the sanitizer sees a read past their end.
  Bytes ForRuntime(const Bytes& forged) const {
    const auto exact = std::make_unique<std::uint8_t[]>(forged.size());
    std::ranges::copy(forged, exact.get());
    return SymbolFile::ForRuntime(assembly, ByteSpan(exact.get(), forged.size()));
  }

  const Bytes assembly = Files::ReadBytes(KORVANE_TEST_SCRIPT);
  const Bytes symbols = Files::ReadBytes(KORVANE_TEST_SCRIPT ".mdb");
};

TEST_F(SymbolFileTest, TakesTheSymbolsThatMcsWrites) {
  EXPECT_EQ(SymbolFile::ForRuntime(assembly, symbols), symbols);
}

TEST_F(SymbolFileTest, TakesARecordThatEndsRightAtTheEndOfTheDataSection) {
  F forged{symbols};
  // The record is 1 + 3 + 33 = 37 bytes, and appending it makes its last byte the section's last.
  // A bound that is off by one would refuse it.
  forged.Put(forged.Source(0, 1), forged.Append(F::Number(3) + "abc" + std::string(33, '\0')));
  EXPECT_EQ(ForRuntime(forged.bytes), forged.bytes);
}

TEST_F(SymbolFileTest, RefusesSymbolsWithARangeThatTheRuntimeWouldReadOutsideWhereItMustLie) {
  // Far past the end of the file, yet still positive as a signed 32-bit number, so a check for
  // negative values cannot be what catches it.
  constexpr std::uint32_t kFar = 0x7ffffff0;
  // Besides those of the header, which come first.
  const SymbolLie records[] = {
      {"the header without the table's end", [](F& file) { file.CutTo(F::kHeaderSize - 1); }, "cut short"},
      {"longer than it says", [](F& file) { file.bytes.push_back(0); }, "say that they end after"},
      {"of another version", [](F& file) { file.Put(8, 49); }, "not symbols that this runtime reads"},

      {"a source count that overflows 32 bits when multiplied",
       [](F& file) {
         // 0x20000001 * 8 is 0x100000008, which 32 bits cut to 8, and that would agree with the
         // size set next. The check has to multiply in more than 32 bits.
         file.Set(F::kSourceCount, 0x20000001);
         file.Set(F::kSourceSize, 8);
       },
       "table of source files has 8 bytes"},
      {"a compile unit table too short for its count", [](F& file) { file.Set(F::kUnitCount, 4); },
       "table of compile units has"},
      {"an anonymous scope table far out",
       [](F& file) {
         // Count and size agree on one entry of 8 bytes, which leaves the offset as the only lie.
         file.Set(F::kScopeCount, 1);
         file.Set(F::kScopeSize, 8);
         file.Set(F::kScopeOffset, kFar);
       },
       "table of anonymous scopes lies outside"},
      {"a data section whose end is past 32 bits", [](F& file) { file.Set(F::kDataSize, 0xffffffff); },
       "data section lies outside the file"},
      {"a data section over the header", [](F& file) { file.Set(F::kDataOffset, 0); },
       "data section lies outside the file"},
      {"an opcode base beyond a byte", [](F& file) { file.Set(F::kOpcodeBase, 0x109); },
       "opcode base of 265"},

      {"a source file's record far out", [](F& file) { file.Put(file.Source(0, 1), kFar); },
       "record of their source file 1 lies outside their data section"},
      {"a source file's name longer than the section",
       [](F& file) { file.Write(file.U32(file.Source(1, 1)), F::Number(kFar)); },
       "record of their source file 2 reaches beyond their data section"},
      {"a source file's name length of more than 32 bits",
       [](F& file) { file.Write(file.U32(file.Source(1, 1)), "\xff\xff\xff\xff\x7f"); },
       "holds a number of more than 32 bits"},
      {"a source file without a name", [](F& file) { file.bytes[file.U32(file.Source(1, 1))] = 0; },
       "record of their source file 2 has no name"},
      {"a source file's checksum past the section's end",
       [](F& file) {
         // The section ends with the name, though the record goes on after it. The literal is
         // split because \x03abc would be read as a single escape.
         file.Put(file.Source(0, 1), file.Append("\x03"
                                                 "abc"));
       },
       "record of their source file 1 reaches beyond"},
      {"a compile unit of a source file that is not there",
       [](F& file) { file.Put(file[F::kUnitOffset] + 4, file.Append("\x7f\x00\x00"sv)); },
       "compile unit 1 names the source file 127 of 3"},
      {"a compile unit of source file 0",
       [](F& file) { file.Put(file[F::kUnitOffset] + 4, file.Append("\x00\x00"sv)); },
       "The record of their compile unit 1 names the source file 0 of 3."},
      {"a compile unit that includes source file 127",
       [](F& file) { file.Put(file[F::kUnitOffset] + 4, file.Append("\x01\x01\x7f"sv)); },
       "The record of their compile unit 1 names the source file 127 of 3."},
      {"a compile unit's record that reaches one byte past the data section",
       [](F& file) { file.Put(file[F::kUnitOffset] + 4, file.Append("\x01\x01"sv)); },
       "The record of their compile unit 1 reaches beyond their data section."},

      {"a method's line table far out", [](F& file) { file.Put(file.Method(0, 2), kFar); },
       "line table of their method 0x06000001 lies outside their data section"},
      {"a method's record in the method table",
       [](F& file) { file.Put(file.Method(1, 1), file[F::kMethodOffset] + 12); },
       "record of their method 0x06000002 lies outside their data section"},
      {"a method's record in the header, one byte before the data section",
       [](F& file) { file.Put(file.Method(0, 1), file[F::kDataOffset] - 1); },
       "The record of their method 0x06000001 lies outside their data section."},
      {"a method's record at the section's end",
       [](F& file) { file.Put(file.Method(0, 1), file[F::kDataOffset] + file[F::kDataSize]); },
       "record of their method 0x06000001 reaches beyond"},
      {"a method of a compile unit that is not there",
       [](F& file) { file.Put(file.Method(0, 1), file.Append(Record(4, 0, 0, 0))); },
       "names the compile unit 4 of 3"},
      {"a method's locals far out",
       [](F& file) { file.Put(file.Method(0, 1), file.Append(Record(1, kFar, 0, 0))); },
       "table of locals of their method 0x06000001 lies outside"},
      {"a local's name past the section's end", [](F& file) { Table(file, 0, "\x01\x00\x7f"sv); },
       "table of locals of their method 0x06000001 reaches beyond"},
      {"more blocks than there is room for", [](F& file) { Table(file, 1, "\xff\xff\xff\xff\x07"); },
       "table of blocks of their method 0x06000001 reaches beyond"},
      {"more scope variables than there is room for", [](F& file) { Table(file, 2, "\x10\x01"); },
       "table of scope variables of their method 0x06000001 reaches beyond"},
      {"a block without the last of its four numbers",
       [](F& file) { Table(file, 1, "\x01\x00\x00\x00"sv, true); },
       "The table of blocks of their method 0x06000001 reaches beyond their data section."},
      {"a real name past the section's end", [](F& file) { Table(file, 3, "\x7f"); },
       "real name of their method 0x06000001 reaches beyond"},

      {"lines of a source file beyond the table",
       [](F& file) { Lines(file, "\x04\x7f\x01\x00\x01\x01\x00"sv); },
       "line table of their method 0x06000001 names the source file 127 of 3"},
      {"lines of source file 0", [](F& file) { Lines(file, "\x04\x00\x01\x00\x01\x01\x00"sv); },
       "names the source file 0 of 3"},
      {"lines of a source file whose entry's offset overflows 32 bits",
       [](F& file) { Lines(file, "\x04" + F::Number(0x20000001) + "\x01\x00\x01\x01\x00"s); },
       "names the source file 536870913 of 3"},
      {"lines without their end", [](F& file) { Lines(file, "\x01\x01\x01"); }, "reaches beyond"},
      {"lines that jump past the section's end", [](F& file) { Lines(file, "\x00\xff\x40"sv); },
       "line table of their method 0x06000001 reaches beyond"},
      {"lines with an unknown opcode", [](F& file) { Lines(file, "\x05\x00\x01\x01"sv); },
       "has the unknown opcode 5"},
      {"lines with an unknown extended opcode", [](F& file) { Lines(file, "\x00\x01\x02"sv); },
       "has the unknown extended opcode 2"},
      {"lines with an extended opcode of no size", [](F& file) { Lines(file, "\x00\x00\x01"sv); },
       "extended opcode of no size"},
      {"lines without room for the ends of their rows, which flags 4 asks for",
       [](F& file) {
         // The program is one row (01), its end (00 01 01) and one byte more, which is too little
         // once flags 4 ask for the ends of the rows.
         Flags(file, 0, 4);
         Lines(file, "\x01\x00\x01\x01\x00"sv);
       },
       "The line table of their method 0x06000001 reaches beyond their data section."},
      {"lines shared by a method that asks for the ends of their rows and one that does not",
       [](F& file) {
         // The shared table stops right at its end marker. The first method has flags 0 and needs
         // nothing after it, but the second has flags 4 and reads on. A check made once for a
         // table, and not for each method that uses it, would miss this.
         Flags(file, 0, 0);
         Flags(file, 1, 4);
         Lines(file, "\x01\x00\x01\x01"sv);
         file.Put(file.Method(1, 2), file.U32(file.Method(0, 2)));
       },
       "The line table of their method 0x06000002 reaches beyond their data section."},
      {"an opcode base at its bound, by which the line tables' own opcodes are unknown",
       [](F& file) { file.Set(F::kOpcodeBase, 255); }, "has the unknown opcode"},
      {"lines whose columns are cut off", [](F& file) { Lines(file, "\x01\x01\x00\x01\x01\x00"sv); },
       "line table of their method 0x06000001 reaches beyond"},
      {"line tables that overlap one another, which would take long to check",
       [](F& file) {
         // Holds 4,000 rows, their end and a zero column for each row. A start at any of the rows
         // gives a table that is valid on its own, so only the overlap is wrong.
         const std::uint32_t at =
             file.Append(std::string(4000, '\x01') + "\x00\x01\x01"s + std::string(4000, '\0'));
         // The first method reads 4,000 rows, the second 3,999 and so on, all to the same end, so
         // the work would grow as methods times rows.
         for (std::uint32_t i = 0; i < file[F::kMethodCount]; ++i) file.Put(file.Method(i, 2), at + i);
       },
       "Their records overlap one another."},
  };
  std::vector<SymbolLie> cases = HeaderLies();
  cases.insert(cases.end(), std::begin(records), std::end(records));
  for (const auto& [what, forge, refusal] : cases) {
    // A new copy of the real symbols for each case keeps one forgery from carrying over into the
    // next.
    F forged{symbols};
    forge(forged);
    // The text is matched as well as the type, so that a case cannot pass because some other check
    // refused it.
    EXPECT_THAT([&] { ForRuntime(forged.bytes); }, ThrowsMessage<FormatException>(HasSubstr(refusal)))
        << what;
  }
}

TEST_F(SymbolFileTest, ShowsAQuestionMarkForEachCharacterOfASourceNameThatTheLogWouldNotShow) {
  const std::string_view name = "./tests/platform/script/Crossings.cs";
  const std::size_t at = F{symbols}.Find(name);
  // Guards the writes below against a name that was not found.
  ASSERT_LT(at, symbols.size());

  F forged{symbols};
  // Exactly as long as the real name, 36 bytes, so the length stored before it stays right. The
  // newline, the escape and 0xff, which UTF-8 never contains, are one byte each and become one "?"
  // each, so nothing moves. The literal is split because \xff would take in the C that follows.
  forged.Write(at,
               "./\n[Warning] forged\x1b[2J\xff"
               "Crossings.cs");
  const Bytes shown = SymbolFile::ForRuntime(assembly, forged.bytes);
  EXPECT_EQ(AsText(shown).substr(at, name.size()), "./?[Warning] forged?[2J?Crossings.cs");
  // A second pass finds nothing left to replace, and the result is itself accepted.
  EXPECT_EQ(SymbolFile::ForRuntime(assembly, shown), shown);

  // An override from right to left takes three bytes, and its "?" one: what follows the name moves up.
  F overridden{symbols};
  // Again 36 bytes: 24 for the folders, 3 for the override and 9 for the rest.
  overridden.Write(at,
                   "./tests/platform/script/\u202e"
                   "Crossings");
  const Bytes shorter = SymbolFile::ForRuntime(assembly, overridden.bytes);
  const std::string_view afterName = AsText(symbols).substr(at + name.size(), 33);
  // The name shrinks from 36 bytes to 34, so its length byte becomes 0x22. The 33 bytes after it
  // move up by two and two zeros follow them, which keeps the stretch compared at 1 + 34 + 33 + 2
  // = 70 bytes.
  EXPECT_EQ(AsText(shorter).substr(at - 1, 1 + name.size() + afterName.size()),
            "\x22./tests/platform/script/?Crossings" + std::string(afterName) + std::string(2, '\0'));
  EXPECT_EQ(SymbolFile::ForRuntime(assembly, shorter), shorter);
}

}  // namespace
}  // namespace korvane::test
