// The whole lesson on every sheet of a workbook, run on the page's C++ half natively: for
// each sheet the state after the sheet choice and after ①, ② and ③, one JSON text a line.
// The page's tests hold what the page shows in a browser to these lines.
//   lesson_dump WORKBOOK

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "form/layout.h"
#include "tools/tool_main.h"
#include "web/form1_page.h"

int hakohige::RunTool(const std::vector<std::string>& argv) {
  if (argv.size() != 2) {
    std::cerr << "usage: lesson_dump WORKBOOK\n";
    return 1;
  }
  std::ifstream file(hakohige::PathFromUtf8(argv[1]), std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  if (!file && !file.eof()) {
    std::cerr << "lesson_dump: cannot read " << argv[1] << "\n";
    return 1;
  }
  hakohige::Form1Page page(std::move(bytes), nullptr);
  for (size_t i = 0; i < hakohige::layout::kSheetNames.size(); ++i) {
    std::cout << page.Click("Option1(" + std::to_string(i) + ")") << '\n';
    for (const char* name : {"Command2", "Command3", "Command4"}) {
      std::cout << page.Click(name) << '\n';
    }
  }
  return 0;
}
