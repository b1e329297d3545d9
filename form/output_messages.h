#pragma once

// What the user is told when a picture taken out of the window (a surface, the handout) cannot
// be copied, saved or printed: the same sentences in every face.

#include <string>
#include <string_view>

namespace hakohige {

inline std::string SaveFailedMessage(std::string_view fileName) {
  return "「" + std::string(fileName) +
         "」に保存できませんでした。保存する場所に書き込めるか、"
         "ディスクに空きがあるかを確かめて、別の場所か名前で保存してください。";
}

// endings: the face's own, as the user writes them (".png、.svg、.pdf").
inline std::string UnknownEndingMessage(std::string_view fileName, std::string_view endings) {
  return "「" + std::string(fileName) + "」には保存できません。ファイル名の終わりを " +
         std::string(endings) + " のどれかにしてください。";
}

inline std::string ClipboardFailedMessage() {
  return "クリップボードを使えませんでした。もう一度操作してください。";
}

inline std::string PrintFailedMessage() {
  return "印刷を始められませんでした。プリンターの電源と接続を確かめてください。";
}

}  // namespace hakohige
