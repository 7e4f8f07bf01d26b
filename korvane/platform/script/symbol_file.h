#pragma once

#include "korvane/platform/core/base.h"

namespace korvane::platform {

/// The symbols of an assembly: the ".mdb" file that mcs -debug writes beside it, which lets a trace name the
/// source file and line of each frame. The runtime reads such a file by the offsets and counts that it holds,
/// as they stand, so none reaches it before each range that it reads has been found inside the file.
class SymbolFile {
 public:
  /// The bytes to give the runtime with `assembly`: `symbols`, but for a "?" in place of each control or
  /// format character, and each byte that is not UTF-8, in the names of the source files, which a trace
  /// shows. Throws `FormatException`, with why, for symbols of another build of the assembly and for any
  /// of whose tables, records or line numbers lies outside where it must.
  static Bytes ForRuntime(ByteSpan assembly, ByteSpan symbols);
};

}  // namespace korvane::platform
