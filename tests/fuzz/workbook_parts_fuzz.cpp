// The XML parts of a workbook, packed into a valid package and read as the loader reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/parts_input.h"
#include "tests/fuzz/read_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = hakohige::fuzz::WorkbookPath();
  hakohige::WriteZip(path, hakohige::fuzz::PartsPackage(
                               std::string_view(reinterpret_cast<const char*>(data), size)));
  hakohige::fuzz::ReadLikeTheLoader(path);
  return 0;
}
