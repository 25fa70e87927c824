// The record-file reader: line splitting, CP932/UTF-8 decoding, key tests,
// comma fields, the conversions and tables, under the scan loop.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/record_file_reader.h"

namespace {

// Uses every reader operation on the current line, the way the loaders do.
void testKeys(cab::RecordFileReader& r) {
  if (r.isKey("[Int]")) {
    r.nextLine();
    r.intField(1);
    r.realField(2);
    r.fixedField(3);
  }
  if (r.isKey("[Digits]")) {
    r.nextLine();
    for (int n = 1; n <= 8; ++n) r.digitAt(n);
  }
  if (r.isKey("[Table]")) {
    r.setSectionLabel("[Table]");
    r.readTable(8, [&](int) {
      r.intField(1);
      r.fixedField(2);
      r.field(3);
    });
  }
  if (r.isKey("[Texts]")) r.readTable(4, [&](int) { r.character(2); }, {.skipSemicolonRows = true, .stringRows = true});
  if (r.isKey("[Stops]")) {
    r.nextLine();
    r.realField(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the file kind, and so the message texts.
  const auto kind = static_cast<cab::FileKind>(data[0] % 4);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    cab::RecordFileReader reader(kind, bytes);
    reader.scan(testKeys);
  } catch (const cab::DataError&) {
  }
  return 0;
}
