# Writes a C++ source that holds a file's bytes, run by the build as
#   cmake -DINPUT=file -DOUTPUT=source.cpp -P embed_bytes.cmake
# The source defines hakohige::ShippedWorkbookBytes() (web/shipped_workbook.h).
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Written by web/embed_bytes.cmake from the shipped workbook.
#include \"web/shipped_workbook.h\"

namespace hakohige {
namespace {
constexpr unsigned char kBytes[] = {
    ${bytes}};
}  // namespace

std::span<const unsigned char> ShippedWorkbookBytes() { return kBytes; }

}  // namespace hakohige
")
