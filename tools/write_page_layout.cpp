// write_page_layout OUTPUT
//
// Writes the page's layout text (the designed window in CSS pixels with the page's own
// controls and sentences, web/page_contract.md) for the page's build, which puts it into the
// page: the page builds its controls from it while its module is still compiling.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tool_main.h"
#include "web/form1_page.h"

namespace hakohige {

int RunTool(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) {
    std::cerr << "usage: write_page_layout OUTPUT\n";
    return 2;
  }
  std::ofstream output(PathFromUtf8(arguments[1]), std::ios::binary);
  output << Form1Page::LayoutJson();
  output.close();
  if (!output) {
    std::cerr << "write_page_layout: cannot write " << arguments[1] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace hakohige
