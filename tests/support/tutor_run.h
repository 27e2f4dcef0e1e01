// The whole tutor on the scripted console, in a scratch directory of its own
// that holds an empty lab.txt and the shipped cmb.txt.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "topics/kit/mode_menu.h"
#include "topics/topic_table.h"

namespace cltutor::testing {

// Puts an empty journal and the shipped exercise file in the current directory.
inline void PrepareWorkingFiles() {
  WriteFileBytes("lab.txt", "");
  WriteFileBytes("cmb.txt", FileBytes(std::string(CLTUTOR_SOURCE_DIR) + "/data/cmb.txt"));
}

// The keys that pick the first topic worked by `driver` in the topic menu,
// whose highlight starts on the first row.
inline std::string PickTopic(TopicDriver driver) {
  std::string keys;
  for (const TopicRow& row : TopicRows()) {
    if (row.driver == driver) break;
    keys += "{Down}";
  }
  return keys + "{Enter}";
}

// The row of the first topic worked by `driver`.
inline const TopicRow& RowOfDriver(TopicDriver driver) {
  for (const TopicRow& row : TopicRows())
    if (row.driver == driver) return row;
  throw std::invalid_argument("no topic has this driver");
}

// The keys that pick `mode` in the shell's mode menu of `row`, whose
// highlight starts on the first item; none for a topic without a mode menu.
inline std::string PickMode(const TopicRow& row, ExerciseMode mode) {
  if (row.modeMenu.empty()) return {};
  std::string keys;
  for (std::uint16_t i = ModeItemIndex(row.modeMenu, mode); i > 0; --i) keys += "{Down}";
  return keys + "{Enter}";
}

class TutorRun : public ::testing::Test {
 protected:
  void SetUp() override { PrepareWorkingFiles(); }

  // Runs the tutor to its end (with `plain`, as cltutor --plain does); every
  // key of the script must be used.
  void RunTutorWith(std::string_view keys, bool plain = false) {
    console_.AddKeys(keys);
    EXPECT_EQ(RunTutor(console_, plain), 0);
    EXPECT_EQ(console_.KeysLeft(), 0u);
  }
  const PresentedFrame& At(std::size_t key) const { return console_.AtKey(key); }
  // The text of the screen the student saw at a key read, `length` cells at column, row.
  std::string SeenAt(std::size_t key, int column, int row, int length) const {
    return FrameText(At(key).screen, column, row, length);
  }
  std::uint8_t AttrAt(std::size_t key, int column, int row) const {
    return At(key).screen[row][column].attr;
  }

  ScratchDirectory directory_;
  ScriptedConsole console_;
};

}  // namespace cltutor::testing
