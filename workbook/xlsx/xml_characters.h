#pragma once

// The check that the bytes of a part are UTF-8 holding only the characters XML allows, as the
// parser checks every byte it reads: a scanner that passes over what it does not read runs
// every byte through it, so that it accepts no part that the parser refuses for a character.

#include <cstdint>
#include <string_view>

namespace hakohige::xlsx {

// Checks a part's bytes as they come, in pieces of any size: UTF-8 with no overlong form, no
// surrogate and nothing beyond U+10FFFF, and only characters XML 1.0 allows (no control
// character but tab, line feed and carriage return, no U+FFFE or U+FFFF). Blocks of 16 or 32
// bytes (as wide as the processor takes) that hold only common characters are passed at a
// few instructions each; the rest is looked at a byte at a time.
class XmlCharacterCheck {
 public:
  // Checks the next bytes; false at the first that breaks the rules.
  bool Check(std::string_view bytes);
  // Whether the bytes so far end where a character ends.
  bool AtCharacterEnd() const { return pending_ == 0; }

 private:
  // Checks one byte after those before it; false when it breaks the rules.
  bool Step(unsigned char c);

  int pending_ = 0;  // continuation bytes still to come of the character begun
  unsigned char low_ = 0x80, high_ = 0xBF;  // what the next continuation byte may be
  std::uint32_t code_ = 0;                  // of the character begun, so far
};

}  // namespace hakohige::xlsx
