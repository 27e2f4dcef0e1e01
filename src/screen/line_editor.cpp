#include "screen/line_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "basics/fixed_text.h"
#include "basics/recovery_points.h"

namespace cltutor {

namespace {

// Editing commands as control characters; the extended keys map onto them
// and the same characters typed with Ctrl act alike. Ctrl-E, Ctrl-K, Ctrl-U
// and Ctrl-W are the line keys of the shells students know.
namespace cmd {
constexpr std::uint8_t Home = 1, Right = 4, ShellEnd = 5, End = 6, Del = 7, Backspace = 8,
                       KillToEnd = 11, Enter = 13, ModeMenu = 15, Left = 19, KillLine = 21,
                       Insert = 22, KillWord = 23, Esc = 27;
}

// The command of an extended key, or 0 when it has none.
std::uint8_t CommandOfScanCode(std::uint8_t code) {
  switch (code) {
    case scan::F1: return cmd::ModeMenu;
    case scan::Home: return cmd::Home;
    case scan::Left: return cmd::Left;
    case scan::Right: return cmd::Right;
    case scan::End: return cmd::End;
    case scan::Ins: return cmd::Insert;
    case scan::Del: return cmd::Del;
    default: return 0;
  }
}

// Whether Ctrl-E, Ctrl-K, Ctrl-U and Ctrl-W act; without them those keys do
// nothing, as in the editor's first form.
bool& ShellKeysOn() {
  static bool on = true;
  return on;
}

bool IsShellKey(std::uint8_t ch) {
  return ch == cmd::ShellEnd || ch == cmd::KillToEnd || ch == cmd::KillLine || ch == cmd::KillWord;
}

bool Typeable(std::uint8_t ch) { return (ch >= 32 && ch <= 126) || (ch >= 128 && ch <= 239); }


struct Editor {
  std::span<char> text;
  std::string s;  // the text being edited, never longer than text.size()
  std::size_t fieldWidth = 0;
  std::size_t position = 0;
  bool insertMode = true;
  std::size_t drawn = 0;  // the length of the text last drawn
  int column = 1, row = 1;  // where the field starts in the current window

  std::size_t Capacity() const { return text.size(); }

  // The text as it is (a control character in a given text shows, it does
  // not act), one blank after it when shorter than the field to wipe out a
  // deleted character, blanks over the rest of what was drawn before when
  // more went at once, and the cursor at the position.
  void Redraw() {
    position = std::min(position, fieldWidth);
    const std::size_t cells = std::max(s.size() < fieldWidth ? s.size() + 1 : s.size(), std::min(drawn, fieldWidth));
    PutText(column, row, s, static_cast<int>(cells));
    MoveCursor(column + static_cast<int>(position), row);
    drawn = s.size();
  }

  void Delete(std::size_t at) {
    if (at < s.size()) s.erase(at, 1);
  }

  // Ctrl-W: the blanks just before the cursor and the word before them.
  void DeleteWordBefore() {
    std::size_t start = std::min(position, s.size());
    const std::size_t end = start;
    while (start > 0 && s[start - 1] == ' ') --start;
    while (start > 0 && s[start - 1] != ' ') --start;
    s.erase(start, end - start);
    position = start;
  }

  void Type(char ch) {
    if (insertMode) {
      const std::size_t at = std::min(position, s.size());
      if (s.size() < Capacity()) {
        s.insert(at, 1, ch);
      } else if (at < s.size()) {  // full: the last character drops out
        s.insert(at, 1, ch);
        s.pop_back();
      }                            // full and at the end: the typed one drops out
    } else if (position < s.size()) {
      s[position] = ch;
    } else if (position == s.size() || position == fieldWidth) {
      if (s.size() < Capacity()) s.push_back(ch);
    }                              // past the end of the text: not taken
    ++position;
  }

  // Moves and edits; false for the keys that do neither.
  bool Edit(std::uint8_t ch) {
    if (IsShellKey(ch) && !ShellKeysOn()) return false;
    switch (ch) {
      case cmd::Home: position = 0; break;
      case cmd::Left: if (position > 0) --position; break;
      case cmd::Right: if (position < fieldWidth) ++position; break;
      case cmd::End: case cmd::ShellEnd: position = s.size(); break;
      case cmd::KillToEnd:
        if (position < s.size()) s.erase(position);
        break;
      case cmd::KillLine: s.clear(); position = 0; break;
      case cmd::KillWord: DeleteWordBefore(); break;
      case cmd::Del:
        if (position < fieldWidth) Delete(position);
        break;
      case cmd::Backspace:
        if (position > 0) Delete(--position);
        break;
      case cmd::Insert: insertMode = !insertMode; break;
      default:
        if (!Typeable(ch)) return false;
        Type(static_cast<char>(ch));
        break;
    }
    return true;
  }
};

// A key as an editing character: an extended key by its command, 0 for one
// that has none.
std::uint8_t EditKeyOf(KeyPress key) { return key.ch == 0 ? CommandOfScanCode(key.scan) : key.ch; }

}  // namespace

void SetShellEditingKeys(bool on) { ShellKeysOn() = on; }

void EditLine(std::span<char> text, std::uint16_t fieldWidth, const EditHooks& hooks,
              const EditStart& start) {
  const std::vector<char> given(text.begin(), text.end());
  Editor ed;
  ed.text = text;
  ed.s = std::string(TextOf(text));
  ed.fieldWidth = fieldWidth;
  ed.column = CursorColumn();
  ed.row = CursorRow();
  ed.position = start.position;

  MoveCursor(ed.column, ed.row);
  WriteRepeated(' ', fieldWidth);

  bool firstKeyTaken = !start.firstKey.has_value();
  for (;;) {
    ed.Redraw();
    const KeyPress key = firstKeyTaken ? WaitForKey() : start.firstKey.value_or(KeyPress{});
    firstKeyTaken = true;
    const std::uint8_t ch = EditKeyOf(key);
    if (ch == cmd::Enter) return;
    if (ch == cmd::Esc) {
      std::copy(given.begin(), given.end(), text.begin());
      if (hooks.closeWindows) hooks.closeWindows();
      throw LessonPointJump{};
    }
    if (ch == cmd::ModeMenu && hooks.changeMode) {
      const Window editing = CurrentWindow();
      hooks.changeMode();
      SelectWindow(editing);
    }
    if (ed.Edit(ch)) SetText(text, ed.s);
  }
}

}  // namespace cltutor
