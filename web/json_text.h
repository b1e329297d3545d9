#pragma once

// The writer of the JSON texts that the browser face's C++ half gives its script: objects,
// arrays, texts, numbers and truth values, nothing more.

#include <string>
#include <string_view>

namespace hakohige {

class JsonText {
 public:
  // Members of an object are written as Key(name) followed by their value.
  JsonText& BeginObject();
  JsonText& EndObject();
  JsonText& BeginArray();
  JsonText& EndArray();
  JsonText& Key(std::string_view name);
  JsonText& Text(std::string_view text);
  // The shortest form that reads back as the same double; a float widens to it exactly.
  JsonText& Number(double value);
  JsonText& Number(int value);
  JsonText& Truth(bool value);
  JsonText& Null();

  const std::string& str() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  bool needsComma_ = false;
};

}  // namespace hakohige
