#include "screen/scripted_console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "basics/cp866.h"

namespace cltutor {

namespace {

// PC scan code of the key that types an ordinary character on a US (Latin)
// or ЙЦУКЕН (Cyrillic) layout; the shifted character shares its key. None of
// these is the code of a named key (Esc 1, Backspace 14, Tab 15, Enter 28,
// F1 59, the cursor block 71 to 83). Characters without a key of their own
// get 0.
std::uint8_t CharacterScan(std::uint8_t ch) {
  static constexpr std::string_view kLatinRows[] = {
      "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static constexpr std::string_view kShiftedRows[] = {
      "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  static constexpr std::uint8_t kFirstScan[] = {2, 16, 30, 44};
  if (ch == ' ') return 57;
  if (ch == '\\' || ch == '|') return 43;
  for (std::size_t r = 0; r < 4; ++r) {
    for (auto row : {kLatinRows[r], kShiftedRows[r]}) {
      const auto at = row.find(static_cast<char>(ch));
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirstScan[r] + at);
    }
  }
  // Cyrillic letters by the key that carries them: й..ъ on the Q row, ф..э on
  // the A row, я..ю on the Z row, ё on the ` key. Upper and lower case alike.
  static constexpr auto kCyrillic = Cp866("йцукенгшщзхъфывапролджэячсмитьбюё");
  static constexpr auto kCyrillicUpper = Cp866("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
  static constexpr std::uint8_t kCyrillicScan[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                   27, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                                   40, 44, 45, 46, 47, 48, 49, 50, 51, 52, 41};
  for (auto letters : {kCyrillic.view(), kCyrillicUpper.view()}) {
    const auto at = letters.find(static_cast<char>(ch));
    if (at != std::string_view::npos) return kCyrillicScan[at];
  }
  return 0;
}

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

constexpr std::array kNamedKeys = {
    NamedKey{"f1", {0, scan::F1}},        NamedKey{"up", {0, scan::Up}},
    NamedKey{"down", {0, scan::Down}},    NamedKey{"left", {0, scan::Left}},
    NamedKey{"right", {0, scan::Right}},  NamedKey{"home", {0, scan::Home}},
    NamedKey{"end", {0, scan::End}},      NamedKey{"ins", {0, scan::Ins}},
    NamedKey{"del", {0, scan::Del}},      NamedKey{"esc", {27, scan::Esc}},
    NamedKey{"enter", {13, scan::Enter}}, NamedKey{"bksp", {8, scan::Backspace}},
    NamedKey{"tab", {9, 15}},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

KeyPress NamedKeyPress(std::string_view name) {
  const std::string lower = Lower(name);
  for (const auto& named : kNamedKeys)
    if (named.name == lower) return named.key;
  if (lower.size() == 6 && lower.starts_with("ctrl-") && lower[5] >= 'a' && lower[5] <= 'z')
    return {static_cast<std::uint8_t>(lower[5] - 'a' + 1), 0};
  throw std::invalid_argument("unknown key name in a key script: {" + std::string(name) + "}");
}

// A character written as itself: the control characters that have a key of
// their own get that key's scan code.
KeyPress CharacterKeyPress(std::uint8_t ch) {
  switch (ch) {
    case 27: return {27, scan::Esc};
    case '\r':
    case '\n': return {13, scan::Enter};
    case '\b': return {8, scan::Backspace};
    case '\t': return {9, 15};
    default: return {ch, CharacterScan(ch)};
  }
}

std::vector<KeyPress> ParseKeys(std::string_view script) {
  std::vector<KeyPress> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back(CharacterKeyPress('{'));
        i += 2;
        continue;
      }
      const auto close = script.find('}', i + 1);
      if (close == std::string_view::npos)
        throw std::invalid_argument("unclosed key name in a key script: " + std::string(script.substr(i)));
      keys.push_back(NamedKeyPress(script.substr(i + 1, close - i - 1)));
      i = close + 1;
      continue;
    }
    const std::size_t start = i;
    const char32_t c = DecodeUtf8(script, i);
    const auto byte = UnicodeToCp866(c);
    if (!byte || c == 0xFFFD)
      throw std::invalid_argument("a key script character outside code page 866: " +
                                  std::string(script.substr(start, i - start)));
    keys.push_back(CharacterKeyPress(*byte));
  }
  return keys;
}

}  // namespace

ScriptedConsole::ScriptedConsole(std::string_view keys, std::uint64_t startMs) : nowMs_(startMs) {
  last_.timeMs = startMs;
  AddKeys(keys);
}

void ScriptedConsole::AddKeys(std::string_view keys) {
  const auto parsed = ParseKeys(keys);  // all or nothing
  keys_.insert(keys_.end(), parsed.begin(), parsed.end());
}

void ScriptedConsole::Present(const ScreenImage& screen, CursorState cursor) {
  last_.screen = screen;
  last_.cursor = cursor;
  last_.timeMs = nowMs_;
}

KeyPress ScriptedConsole::ReadKey() {
  if (keys_.empty()) throw KeyScriptExhausted();
  keyFrames_.push_back(last_);
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedConsole::Pause(unsigned milliseconds) {
  pauses_.push_back(milliseconds);
  pauseFrames_.push_back(last_);
  nowMs_ += milliseconds;
  totalPauseMs_ += milliseconds;
}

std::string ScriptedConsole::Text(int column, int row, int length) const {
  return FrameText(last_.screen, column, row, length);
}

std::string FrameText(const ScreenImage& screen, int column, int row, int length) {
  std::string out;
  if (row < 0 || row >= kScreenRows) return out;
  const int first = std::max(column, 0);
  const int end = std::min(column + std::max(length, 0), kScreenColumns);
  for (int x = first; x < end; ++x)
    AppendUtf8(out, kCp866ToUnicode[screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)].ch]);
  return out;
}

}  // namespace cltutor
