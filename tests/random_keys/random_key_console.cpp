/*
 * Hands the program its keys in three stages: the scripted prefix, then random keys from weighted
 * groups until the budget is spent, then only Esc and Enter. ReadKey goes through the stages in
 * that order and starts the pause limits afresh, while Pause moves the virtual clock on without
 * waiting. The random budget, the ending count and the clock belong to the console, so they carry
 * on when SetPrefix prepares another run.
 */
#include "random_keys/random_key_console.h"

#include <array>
#include <vector>
#include <utility>

#include "basics/cp866.h"

namespace cltutor::testing {

namespace {

struct KeyGroup {
  int weight;
  std::string_view keys;  // key-script names or characters, one key each, split by '|'
};

// The groups a random key is drawn from, by weight.
const std::array kKeyGroups = {
    KeyGroup{14, "{Enter}"},
    KeyGroup{2, "{Esc}"},
    KeyGroup{3, "{F1}"},
    KeyGroup{8, "{Up}|{Down}|{Left}|{Right}"},
    KeyGroup{2, "{Home}|{End}|{Del}|{Ins}"},
    KeyGroup{16, "S|K|I|B|C|W|x|y|z|l|u|v|a|b|c|G|D|n|Y|N"},
    KeyGroup{4, "q|w|e|r|t|o|p|s|d|f|g|h|j|k|m|A|E|F|H|J|L|M|O|P|Q|R|T|U|V|X|Z"},
    KeyGroup{4, "Д|Н|д|н|Ф|ы|в|а|п|р|о|л|ж|э|я|ч|с|м|и|т|ь|б|ю|Ё"},
    KeyGroup{4, "0|1|2|3|4|5|6|7|8|9"},
    KeyGroup{10, "(|)"},
    KeyGroup{3, ".|="},
    KeyGroup{4, " "},
    KeyGroup{6, "{Bksp}"},
};

// Each name is read back through a scripted console, so it must follow the key-script syntax.
// Splitting by bytes works for Cyrillic letters too, as no byte of a multi-byte UTF-8 character
// equals '|'.
std::vector<KeyPress> KeysOf(std::string_view names) {
  std::vector<KeyPress> keys;
  while (!names.empty()) {
    const std::size_t bar = names.find('|');
    std::string name(names.substr(0, bar));
    ScriptedConsole one(name == "{" ? "{{" : name);
    keys.push_back(one.ReadKey());
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
  }
  return keys;
}

struct KeyTable {
  std::vector<std::vector<KeyPress>> groups;
  std::vector<int> weights;
};

const KeyTable& Table() {
  static const KeyTable table = [] {
    KeyTable t;
    for (const KeyGroup& g : kKeyGroups) {
      t.groups.push_back(KeysOf(g.keys));
      t.weights.push_back(g.weight);
    }
    return t;
  }();
  return table;
}

constexpr KeyPress kEsc = {27, scan::Esc};
constexpr KeyPress kEnter = {13, scan::Enter};

}  // namespace

RandomKeyConsole::RandomKeyConsole(std::uint32_t seed, std::size_t randomKeys, KeyCheck check)
    : random_(seed), randomKeys_(randomKeys), check_(std::move(check)),
      nowMs_(1000 + static_cast<std::uint64_t>(seed) * 7919) {}

std::string RandomKeyConsole::ScreenText() const {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) text += FrameText(screen_, 0, row, kScreenColumns) + "\n";
  return text;
}

void RandomKeyConsole::Present(const ScreenImage& screen, CursorState) { screen_ = screen; }

KeyPress RandomKeyConsole::ReadKey() {
  if (check_) check_(screen_, keysRead_);
  ++keysRead_;
  pausedSinceKey_ = 0;
  pausesSinceKey_ = 0;
  nowMs_ += 150;  // a student's key takes time too
  if (prefix_.KeysLeft() > 0) return prefix_.ReadKey();
  if (randomKeys_ > 0) {
    --randomKeys_;
    return RandomKey();
  }
  // The count goes up before the test, so 400 ending keys are handed out and the 401st read
  // throws.
  if (++endingKeys_ > kEndingKeys) throw RunawayProgram("Esc and Enter did not bring the program to its end");
  // Mostly Esc; now and then Enter, at random, so that no rhythm of the
  // program's waits can keep catching the Enter where it starts something.
  return std::uniform_int_distribution<int>(0, 4)(random_) == 0 ? kEnter : kEsc;
}

KeyPress RandomKeyConsole::RandomKey() {
  const KeyTable& table = Table();
  // A weight belongs to the group, not to each key: the weights add up to 80, so Enter comes 14
  // times in 80 and each arrow 2 in 80.
  std::discrete_distribution<std::size_t> group(table.weights.begin(), table.weights.end());
  const auto& keys = table.groups[group(random_)];
  // Each group needs at least one key, or size() - 1 would wrap round to a huge index.
  return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random_)];
}

void RandomKeyConsole::Pause(unsigned milliseconds) {
  ++pauses_;
  ++pausesSinceKey_;
  pausedMs_ += milliseconds;
  pausedSinceKey_ += milliseconds;
  nowMs_ += milliseconds;
  // The count of pauses stops a loop of zero-length pauses, which never reach the time limit.
  if (pausedSinceKey_ > kLongestPauseMs || pausesSinceKey_ > kMostPauses)
    throw RunawayProgram("the program pauses on and on without reading a key");
}

}  // namespace cltutor::testing
