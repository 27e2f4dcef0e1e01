// The whole tutor on random keys, seed after seed, through every topic and
// mode in both languages: no crash and no sanitizer report (the sanitizer
// build runs it too), no hang (every pause is on the virtual clock, and the
// program ends when Esc and Enter are pressed), no store exhaustion (error 1)
// except where the student's own combinators can make one term outgrow the
// store, no text on a window's frame but its title and the labels put there
// on purpose, and afterwards lab.txt a journal of at most seven rows, sorted.
// Every fifth seed works with a damaged exercise file, and every other pair of
// seeds runs as cltutor --plain does.
//
// CLTUTOR_RANDOM_SEEDS (one for each topic, mode and language: 36 for six
// topics), CLTUTOR_FIRST_SEED (1) and CLTUTOR_RANDOM_KEYS
// (1500 per seed) set the size of the run; scripts/random-keys is the full
// run.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/cp866.h"
#include "basics/decimal_text.h"
#include "basics/program_stop.h"
#include "random_keys/random_key_console.h"
#include "screen/line_editor.h"
#include "screen/screen_services.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/topic_table.h"
#include "terms/term_model.h"
#include "topics/kit/lesson_state.h"

namespace cltutor::testing {
namespace {

// The topic in which the student defines combinators: one term of theirs
// may need more nodes than the store holds.
const std::uint16_t kOwnCombinatorsTopic = RowOfDriver(CombinatorStudyTopic).number;

// Every topic in every mode in both languages, one run each.
constexpr std::size_t kModes = 3;
const std::size_t kCombinations = TopicRows().size() * kModes * 2;

// Texts that a screen puts on a frame on purpose, besides titles: the
// language panel's labels and the explanation panel's label in the topic menu.
const std::vector<std::string> kFrameLabels = {std::string(Cp866(" Язык ").view()), " Language ", " Explain ",
                                               std::string(Cp866(" Пояснения ").view())};

unsigned Setting(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

std::string Repeat(std::string_view keys, unsigned times) {
  std::string out;
  for (unsigned i = 0; i < times; ++i) out += keys;
  return out;
}

// The keys that take run `pass` of `seed` into a topic and mode: over
// kCombinations seeds the first runs go through every topic, mode (of the
// topic's mode menu) and language, and the later runs of a seed go on
// through the others.
std::string PrefixFor(unsigned seed, unsigned pass) {
  const unsigned turn = seed + pass;
  const bool russian = turn % 2 == 1;
  const std::size_t topics = TopicRows().size();
  const TopicRow& row = TopicRows()[(turn / 2) % topics];
  const std::size_t mode = (turn / (2 * topics)) % kModes;
  std::string keys = std::string(russian ? "{Enter}{Enter}{Enter}" : "{Enter}{Enter}{Down}{Enter}") + "St" +
                     std::to_string(seed % 1000) + "{Enter}" + Repeat("{Down}", row.number) + "{Enter}";
  if (!row.modeMenu.empty()) keys += PickMode(row, row.modeMenu[mode % row.modeMenu.size()].mode);
  return keys;
}

// A sorted journal of seed % 8 rows to start with.
std::string StartingJournal(unsigned seed) {
  std::string rows;
  for (unsigned i = 0; i < seed % 8; ++i) {
    std::string row = "Old" + std::to_string(i);
    row.resize(11, ' ');
    rows += row + DecimalText(40 - 10 * static_cast<long>(i)) + "\r\n";
  }
  return rows;
}

// Cells that are neither the frame's own character nor part of the title or
// a label, in one frame line of `iw` inside columns.
std::string FrameFault(std::string line, const std::string& expected, std::string_view title) {
  std::vector<std::string> allowed = kFrameLabels;
  if (!title.empty()) allowed.emplace_back(title.substr(0, expected.size() - 2));
  for (const std::string& text : allowed)
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1))
      line.replace(at, text.size(), expected.substr(at, text.size()));
  return line == expected ? std::string() : Cp866ToUtf8(line);
}

std::string RowOf(Window w, int row, int columns) {
  std::vector<Cell> cells(static_cast<std::size_t>(columns));
  ReadCells(w, 0, row, cells);
  std::string text;
  for (const Cell& c : cells) text += static_cast<char>(c.ch);
  return text;
}

// The first frame of an open window that holds a stray text, described.
std::string StrayTextOnAFrame() {
  for (Window w : OpenWindows()) {
    const WindowSpec layout = GetWindowSpec(w);
    if (!layout.Framed) continue;
    const int iw = InnerWidth(w), ih = InnerHeight(w);
    const auto& f = layout.FrameChars;
    const auto lineOf = [&](char left, char middle, char right) {
      return std::string(1, left) + std::string(static_cast<std::size_t>(iw), middle) + std::string(1, right);
    };
    const std::string where = "window at " + std::to_string(layout.Left) + "," + std::to_string(layout.Top) + ": ";
    if (auto fault = FrameFault(RowOf(w, 0, iw + 2), lineOf(f[0], f[1], f[2]), WindowTitle(w)); !fault.empty())
      return where + "top line \"" + fault + "\"";
    if (auto fault = FrameFault(RowOf(w, ih + 1, iw + 2), lineOf(f[5], f[6], f[7]), WindowTitle(w)); !fault.empty())
      return where + "bottom line \"" + fault + "\"";
    for (int row = 1; row <= ih; ++row) {
      const std::string sides = RowOf(w, row, iw + 2);
      if (sides.front() != f[3] || sides.back() != f[4]) return where + "side of row " + std::to_string(row);
    }
  }
  return {};
}

struct RunReport {
  std::size_t runs = 0;  // of the program: a run that ends is started again
  std::size_t keys = 0;
  // Keys read while the lesson stood at a topic and mode (the menus and the
  // introduction count for the last one chosen).
  std::vector<std::array<std::size_t, kModes>> keysIn =
      std::vector<std::array<std::size_t, kModes>>(TopicRows().size());
  std::size_t pauses = 0;
  std::uint64_t pausedMs = 0;
  bool storeExhausted = false;  // error 1 in the topic of the student's own combinators
  std::size_t plainKeys = 0;    // keys read in runs as cltutor --plain
};

// Seeds 2 and 3, 6 and 7, ... run plain: the screens as the tutor first had
// them, without the shell's editing keys.
bool PlainSeed(unsigned seed) { return seed / 2 % 2 == 1; }

// The rows of a journal, each checked for its form.
std::vector<long> JournalScores(const std::string& bytes) {
  std::vector<long> scores;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a row without CR LF";
    if (end == std::string::npos) break;
    const std::string row = bytes.substr(start, end - start);
    EXPECT_TRUE(row.size() >= 12 && row.size() <= 14 && row.substr(8, 3) == "   ") << row;
    scores.push_back(ReadDecimal(row.size() > 11 ? row.substr(11) : ""));
    start = end + 2;
  }
  return scores;
}

// The shipped exercise file, and for every fifth seed one damaged by it: cut
// short or with a few characters changed, so that the reduction-step topic
// refuses it or works on what it reads.
std::string ExerciseFileFor(unsigned seed) {
  std::string bytes = FileBytes(std::string(CLTUTOR_SOURCE_DIR) + "/data/cmb.txt");
  if (seed % 5 != 4) return bytes;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
  if (seed % 2 == 0) return bytes.substr(0, at(random));
  constexpr std::string_view kReplacements = "()xyzSKI= \r\n.l@";
  for (int i = 0; i < 4; ++i) bytes[at(random)] = kReplacements[at(random) % kReplacements.size()];
  return bytes;
}

// The program run again and again in one directory until the seed's random
// keys are used up.
RunReport RunSeed(unsigned seed, unsigned keys) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", StartingJournal(seed));
  WriteFileBytes("cmb.txt", ExerciseFileFor(seed));
  RunReport report;
  const bool plain = PlainSeed(seed);
  SetShellEditingKeys(!plain);
  LessonState lesson;
  std::string stray;
  RandomKeyConsole console(seed, keys, [&](const ScreenImage&, std::size_t key) {
    const auto mode = static_cast<std::size_t>(lesson.Mode);
    if (lesson.Topic < report.keysIn.size() && mode >= 1 && mode <= kModes)
      ++report.keysIn[lesson.Topic][mode - 1];
    if (TermStoreExhausted()) {
      if (lesson.Topic == kOwnCombinatorsTopic) report.storeExhausted = true;
      else ADD_FAILURE() << "error 1 in topic " << lesson.Topic << " before key " << key;
    }
    if (stray.empty()) {
      stray = StrayTextOnAFrame();
      if (!stray.empty()) ADD_FAILURE() << "before key " << key << ", text on a frame: " << stray;
    }
  });
  for (unsigned pass = 0; console.RandomKeysLeft() > 0 && !::testing::Test::HasFailure(); ++pass) {
    console.SetPrefix(PrefixFor(seed, pass));
    lesson = LessonState{};
    lesson.Plain = plain;
    try {
      StartScreen(console);
      ResetEngine();
      RunLesson(lesson);
      StopScreen();
    } catch (const RunawayProgram& runaway) {
      ADD_FAILURE() << runaway.what() << " (after " << console.KeysRead() << " keys), on this screen:\n"
                    << console.ScreenText();
    } catch (const ProgramStop& stop) {
      ADD_FAILURE() << "the program stopped: " << stop.what();
    }
    ++report.runs;
    const std::vector<long> scores = JournalScores(FileBytes("lab.txt"));
    EXPECT_GE(scores.size(), 1u);
    EXPECT_LE(scores.size(), 7u);
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << FileBytes("lab.txt");
  }
  SetShellEditingKeys(true);
  report.keys = console.KeysRead();
  if (plain) report.plainKeys = report.keys;
  report.pauses = console.Pauses();
  report.pausedMs = console.PausedMs();
  return report;
}

TEST(RandomKeys, EveryTopicAndModeSurvivesThem) {
  const unsigned seeds = Setting("CLTUTOR_RANDOM_SEEDS", static_cast<unsigned>(kCombinations));
  const unsigned first = Setting("CLTUTOR_FIRST_SEED", 1);
  const unsigned keys = Setting("CLTUTOR_RANDOM_KEYS", 1000);
  RunReport total;
  unsigned exhausted = 0;
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RunReport run = RunSeed(seed, keys);
    total.runs += run.runs;
    for (std::size_t t = 0; t < total.keysIn.size(); ++t)
      for (std::size_t m = 0; m < kModes; ++m) total.keysIn[t][m] += run.keysIn[t][m];
    total.keys += run.keys;
    total.plainKeys += run.plainKeys;
    total.pauses += run.pauses;
    total.pausedMs += run.pausedMs;
    exhausted += run.storeExhausted ? 1 : 0;
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "random keys: seeds " << first << " to " << first + seeds - 1 << ", " << total.runs
            << " runs of the tutor, " << total.keys << " keys read, " << total.pauses << " pauses (" << total.pausedMs / 1000
            << " s on the virtual clock), " << exhausted << " runs with a term too large for the store, "
            << total.plainKeys << " of the keys as cltutor --plain\n";
  if (seeds >= 4) {
    EXPECT_GT(total.plainKeys, 0u);
    EXPECT_LT(total.plainKeys, total.keys);
  }
  for (const TopicRow& row : TopicRows()) {
    const auto& keysIn = total.keysIn[row.number];
    std::cout << "  keys in topic " << row.number << ", modes 1 to 3:";
    for (std::size_t m = 0; m < kModes; ++m) std::cout << " " << keysIn[m];
    std::cout << "\n";
    if (seeds < kCombinations) continue;
    // Each mode of the topic's menu; a topic without one in whatever mode it found.
    for (const ModeItem& item : row.modeMenu) {
      EXPECT_GT(keysIn[static_cast<std::size_t>(item.mode) - 1], 0u)
          << "topic " << row.number << " mode " << static_cast<int>(item.mode);
    }
    if (row.modeMenu.empty()) {
      EXPECT_GT(keysIn[0] + keysIn[1] + keysIn[2], 0u) << "topic " << row.number;
    }
  }
}

}  // namespace
}  // namespace cltutor::testing
