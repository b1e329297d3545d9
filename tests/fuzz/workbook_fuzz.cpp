// The bytes of a workbook file, read as the loader reads the file the user names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/read_workbook.h"
#include "tests/support/xlsx_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = hakohige::fuzz::WorkbookPath();
  hakohige::testing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  hakohige::fuzz::ReadLikeTheLoader(path);
  return 0;
}
