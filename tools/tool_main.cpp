#include "tools/tool_main.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>

#include "workbook/utf8.h"

namespace {

// A wide argument (UTF-16) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(const wchar_t* wide) {
  std::string text;
  const std::size_t length = std::wcslen(wide);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t code = static_cast<char16_t>(wide[i]);
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    hakohige::AppendUtf8(text, code);
  }
  return text;
}

}  // namespace

// The wide entry point: Windows hands the command line over as UTF-16, which the narrow argv
// would give in the ANSI code page (「データＢ.xlsx」 as "???B.xlsx" under code page 1252).
int wmain(int argc, wchar_t* argv[]) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
  return hakohige::RunTool(arguments);
}

#else

int main(int argc, char* argv[]) {
  return hakohige::RunTool(std::vector<std::string>(argv, argv + argc));
}

#endif
