#include "workbook/xlsx/xml_characters.h"

#include <cstddef>
#include <cstring>

namespace hakohige::xlsx {

namespace {

// How many bytes before a block its look goes back: a character is at most four bytes.
constexpr std::ptrdiff_t kLookBehind = 3;

// The look at whole blocks of kWidth bytes: for each byte, whether the bytes before it ask it
// to continue a character and whether it does, and whether it is one that needs the exact
// look (a control character, a lead byte of an overlong form, of a surrogate or beyond
// U+10FFFF, or the second byte of what may be U+FFFE or U+FFFF). Most text of a part, ASCII or
// Japanese, passes at a few instructions a block.
template <int kWidth>
struct Blocks {
  typedef unsigned char Block __attribute__((vector_size(kWidth)));
  typedef signed char Mask __attribute__((vector_size(kWidth)));

  // The first block from `from` on that needs the exact look, or where fewer than a block's
  // bytes are left. The kLookBehind bytes before from are the part's. (The blocks stay in
  // this one function, which is inlined where the processor's width is chosen.)
  __attribute__((always_inline)) static const unsigned char* PassPlain(const unsigned char* from,
                                                                       const unsigned char* end) {
    for (; end - from >= kWidth; from += kWidth) {
      Block v, before1, before2, before3;
      std::memcpy(&v, from, sizeof v);
      std::memcpy(&before1, from - 1, sizeof v);
      std::memcpy(&before2, from - 2, sizeof v);
      std::memcpy(&before3, from - 3, sizeof v);
      const Mask asked = (before1 >= 0xC0) | (before2 >= 0xE0) | (before3 >= 0xF0);
      const Mask continues = (v & 0xC0) == 0x80;
      const Mask exact = (asked ^ continues) | (v < 0x20) | ((v & 0xFE) == 0xC0) | (v == 0xE0) |
                         (v == 0xED) | (v >= 0xF0) | ((before1 == 0xEF) & (v == 0xBF));
      unsigned long long words[kWidth / 8];
      std::memcpy(words, &exact, sizeof words);
      unsigned long long any = 0;
      for (const unsigned long long word : words) any |= word;
      if (any != 0) break;
    }
    return from;
  }
};

using PassPlainBlocks = const unsigned char* (*)(const unsigned char*, const unsigned char*);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) const unsigned char* PassPlainWide(const unsigned char* from,
                                                                   const unsigned char* end) {
  return Blocks<32>::PassPlain(from, end);
}
#endif

const unsigned char* PassPlainNarrow(const unsigned char* from, const unsigned char* end) {
  return Blocks<16>::PassPlain(from, end);
}

// The widest blocks the processor takes.
PassPlainBlocks ChoosePassPlain() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return PassPlainWide;
#endif
  return PassPlainNarrow;
}

const PassPlainBlocks kPassPlain = ChoosePassPlain();
constexpr std::ptrdiff_t kBlockWidth = 32;  // the widest, so that either is given whole blocks

}  // namespace

bool XmlCharacterCheck::Step(unsigned char c) {
  if (pending_ == 0) {
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
    // The lead byte says how many continuation bytes follow, and the first one's range
    // excludes the overlong forms, the surrogates and what lies beyond U+10FFFF.
    low_ = 0x80;
    high_ = 0xBF;
    if (c < 0xC2) return false;
    if (c < 0xE0) {
      pending_ = 1;
      code_ = c & 0x1F;
    } else if (c < 0xF0) {
      pending_ = 2;
      code_ = c & 0x0F;
      if (c == 0xE0) low_ = 0xA0;
      if (c == 0xED) high_ = 0x9F;
    } else if (c < 0xF5) {
      pending_ = 3;
      code_ = c & 0x07;
      if (c == 0xF0) low_ = 0x90;
      if (c == 0xF4) high_ = 0x8F;
    } else {
      return false;
    }
    return true;
  }
  if (c < low_ || c > high_) return false;
  low_ = 0x80;
  high_ = 0xBF;
  code_ = code_ << 6 | (c & 0x3F);
  return --pending_ != 0 || (code_ != 0xFFFE && code_ != 0xFFFF);
}

bool XmlCharacterCheck::Check(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = begin + bytes.size();
  const unsigned char* p = begin;
  const unsigned char* exactUntil = begin;
  for (;;) {
    // A byte at a time: the rest of a character begun before, what follows a block that needs
    // the exact look up to where a character ends, and the last bytes.
    while (p < end &&
           (pending_ != 0 || p < exactUntil || p - begin < kLookBehind || end - p < kBlockWidth)) {
      if (!Step(*p++)) return false;
    }
    if (p == end) return true;
    const unsigned char* const from = p;
    const unsigned char* const stop = kPassPlain(from, end);
    // The blocks passed hold whole characters but for those that run into the block at stop,
    // which began no more than three bytes before it: the exact look goes back to the start
    // of the character that holds the third byte before stop.
    p = stop - kLookBehind < from ? from : stop - kLookBehind;
    for (int back = 0; back < kLookBehind && p > from && (*p & 0xC0) == 0x80; ++back) --p;
    exactUntil = stop + kBlockWidth;
  }
}

}  // namespace hakohige::xlsx
