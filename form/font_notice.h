#pragma once

// What the user is told where the device has no face that writes Japanese, so that every text
// of the window would be empty boxes: the same sentences in every face, with their English,
// which a face without Japanese still draws.

#include <string>
#include <string_view>

namespace hakohige {

inline constexpr std::string_view kNoJapaneseFontLine =
    "日本語のフォントがないため文字を表示できません。";
inline constexpr std::string_view kNoJapaneseFontLineEnglish =
    "No Japanese font was found, so the texts cannot be shown.";

// The program's message at its start: the line, what to do, and both in English.
inline std::string NoJapaneseFontMessage() {
  return std::string(kNoJapaneseFontLine) +
         "日本語のフォント（IPA Pゴシックなど）を入れてから、もう一度起動してください。\n\n" +
         std::string(kNoJapaneseFontLineEnglish) +
         " Install a Japanese font (IPAPGothic, for example) and start the program again.";
}

}  // namespace hakohige
