/*
 * Checks one exercise file and prints what it finds, either as fault lines or as a one-line
 * summary with the exit status. The lines read are grouped by combinator, the fault search runs
 * over lines and groups together, and the reading's form record supplies the notes on line ends
 * and encoding. The fixed messages are Bilingual pairs whose Russian half is held in CP866, so
 * they pass through Cp866ToUtf8 on their way out. A file that cannot be read is reported on `err`
 * alone; everything else goes to `out`.
 */
#include "check/exercise_file_check.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "terms/term_model.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/exercise_file_text.h"
#include "exercise_file/step_exercises.h"

namespace cltutor {

namespace {

// English comes first, then Russian; In(language) picks one. The English is plain ASCII, which the
// conversion from CP866 leaves as it is.
constexpr Bilingual kLfAlone = {"its lines end with LF alone; the tutor reads them as CR LF",
                                "строки кончаются одним LF; программа читает их как CR LF"_cp866};
constexpr Bilingual kUtf8 = {"it is in UTF-8; the tutor reads it as CP866",
                             "он в кодировке UTF-8; программа читает его как CP866"_cp866};
constexpr Bilingual kWarning = {"warning: ", "предупреждение: "_cp866};
constexpr Bilingual kUtf16 = {
    "it looks like UTF-16, which the tutor cannot read: save it in CP866 or UTF-8",
    "похоже, он в UTF-16, его программа прочесть не может: сохраните его в CP866 или UTF-8"_cp866};
constexpr Bilingual kNulByte = {
    "it holds a NUL byte, which no text holds: the tutor takes it for the end of a field",
    "в нём байт NUL, которого в тексте не бывает: программа считает его концом поля"_cp866};
// Starts with a blank because it continues a line that already names the byte: kByte, the hex
// value, then this text.
constexpr Bilingual kStrayByte = {
    " is no UTF-8, though the rest of the file is: the tutor reads its bytes as CP866",
    " - не UTF-8, хотя остальной файл в UTF-8: программа читает его байты как CP866"_cp866};
constexpr Bilingual kByte = {"byte ", "байт "_cp866};
constexpr Bilingual kOutsideCp866 = {
    " has no CP866 code, so the tutor cannot read the file as UTF-8 and reads its bytes as CP866",
    " нет в CP866, поэтому программа не может прочесть файл как UTF-8 и читает его байты как CP866"_cp866};
constexpr Bilingual kFrameBytes = {
    "it holds bytes CP866 has for frame lines, as another code page (Windows-1251, KOI8-R) writes "
    "letters; the tutor reads only CP866 and UTF-8",
    "в нём байты, которые в CP866 - символы рамок, а в другой кодировке (Windows-1251, KOI8-R) - "
    "буквы; программа читает только CP866 и UTF-8"_cp866};

// These notes are no faults: they leave the exit status alone and appear for a faultless file too.
// Both can appear for one file.
void PrintForm(std::string_view fileName, const ExerciseFileForm& form, Language language,
               std::ostream& out) {
  if (form.LfLineEnds > 0) out << fileName << ": " << Cp866ToUtf8(kLfAlone.In(language)) << '\n';
  if (form.Utf8) out << fileName << ": " << Cp866ToUtf8(kUtf8.In(language)) << '\n';
}

// Why the faults may come from the file's code page.
void PrintForeign(std::string_view fileName, const ExerciseFileForm& form, Language language,
                  std::ostream& out) {
  const auto where = [&] { out << fileName << ':' << form.ForeignLine << ": "; };
  // Without a default case, the compiler can warn when a ForeignText value is added and not
  // handled here.
  switch (form.Foreign) {
    case ForeignText::None:
      return;
    case ForeignText::Utf16:
      where();
      out << Cp866ToUtf8(kUtf16.In(language)) << '\n';
      return;
    // The character has no CP866 code, so it is written as UTF-8 directly; only the text after it
    // is converted.
    case ForeignText::Utf8OutsideCp866: {
      std::string character;
      AppendUtf8(character, form.ForeignCharacter);
      where();
      out << '"' << character << '"' << Cp866ToUtf8(kOutsideCp866.In(language)) << '\n';
      return;
    }
    case ForeignText::NulByte:
      where();
      out << Cp866ToUtf8(kNulByte.In(language)) << '\n';
      return;
    case ForeignText::StrayUtf8Byte: {
      // Here ForeignCharacter holds a byte value: 0xE9 prints as "0xE9", four characters and the
      // closing NUL, which fit the buffer.
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(form.ForeignCharacter));
      where();
      out << Cp866ToUtf8(kByte.In(language)) << hex << Cp866ToUtf8(kStrayByte.In(language)) << '\n';
      return;
    }
    case ForeignText::FrameBytes:
      where();
      out << Cp866ToUtf8(kFrameBytes.In(language)) << '\n';
      return;
  }
}

constexpr Bilingual kRegularOnly = {
    "an exercise file is a regular file of at most 1 MiB (1048576 bytes)",
    "файл упражнений - обычный файл не больше 1 МиБ (1048576 байт)"_cp866};
// Both texts spell the number out by hand, so changing the limit stops the build until they are
// changed too.
static_assert(kExerciseFileLimit == 1048576, "kRegularOnly names the limit");

constexpr Bilingual kLinkLoop = {
    "the name is a loop of symbolic links, which leads to no file",
    "это имя - петля символических ссылок, она не ведёт ни к какому файлу"_cp866};

// True for a name whose symbolic links lead round in a loop.
bool NamesALinkLoop(std::string_view fileName) {
  // The error_code overload reports failure instead of throwing. A loop gives type none with this
  // error, while a missing file gives not_found and so doesn't match.
  std::error_code error;
  const auto status = std::filesystem::status(fileName, error);
  return status.type() == std::filesystem::file_type::none &&
         error == std::errc::too_many_symbolic_link_levels;
}

// True for a name that leads to something, but to no regular file.
bool NamesNoRegularFile(std::string_view fileName) {
  std::error_code error;
  const auto status = std::filesystem::status(fileName, error);
  // exists() is false for both none and not_found, so a missing name or a link loop gets no remark
  // here; a directory does.
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// A file of many faults shows the first of them and how many more there are.
constexpr std::size_t kFaultsShown = 100;

}  // namespace

// Returns 1 when the file cannot be read or has at least one fault that is no warning, else 0.
// Warnings alone still end with the "no faults" summary.
int CheckExerciseFile(std::string_view fileName, Language language, std::ostream& out,
                      std::ostream& err) {
  const ExerciseLinesReading reading = TryReadExerciseLines(fileName);
  if (!reading.failure.empty()) {
    err << reading.failure << '\n';
    if (NamesNoRegularFile(fileName)) err << fileName << ": " << Cp866ToUtf8(kRegularOnly.In(language)) << '\n';
    if (NamesALinkLoop(fileName)) err << fileName << ": " << Cp866ToUtf8(kLinkLoop.In(language)) << '\n';
    return 1;
  }
  const std::vector<ExerciseFileLine>& lines = reading.lines;
  // The engine starts afresh before the exercises are grouped and checked, as it does before a run
  // of Checker.
  ResetEngine();
  const StepExercises exercises = GroupStepExercises(lines);
  PrintForm(fileName, reading.form, language, out);
  bool faulty = false;
  const std::vector<ExerciseFault> faults = FindAllFaults(lines, exercises, language);
  for (std::size_t i = 0; i < faults.size(); ++i) {
    const ExerciseFault& fault = faults[i];
    // Runs for every entry, even those past the display limit: after 100 warnings, a real fault at
    // index 100 is not printed but still makes the status 1.
    faulty = faulty || !fault.Warning;
    if (i >= kFaultsShown) continue;
    out << fileName << ':' << fault.Line << ": ";
    if (fault.Warning) out << Cp866ToUtf8(kWarning.In(language));
    out << Cp866ToUtf8(fault.Text) << '\n';
  }
  if (faults.size() > kFaultsShown) {
    // The test above keeps this unsigned subtraction from wrapping; 101 entries give 1 and the
    // singular wording.
    const std::size_t more = faults.size() - kFaultsShown;
    if (language == Language::English)
      out << fileName << ": " << more << " more " << (more == 1 ? "fault or warning" : "faults and warnings")
          << " not shown\n";
    else
      out << fileName << ": ещё не показано ошибок и предупреждений: " << more << '\n';
  }
  // The code page is mentioned only beside real faults, as their possible cause; a file that
  // passes gets no such remark.
  if (faulty) {
    PrintForeign(fileName, reading.form, language, out);
    return 1;
  }

  std::size_t count = 0;
  for (const CombinatorExercises& entry : exercises.Combinators) count += entry.Exercises.size();
  const std::size_t combinators = exercises.Combinators.size();
  // The Russian words here are ordinary literals without _cp866, so they are written without
  // Cp866ToUtf8, which would garble them.
  if (language == Language::English)
    out << fileName << ": " << combinators << " combinators, " << count << " exercises, no faults\n";
  else
    out << fileName << ": комбинаторов " << combinators << ", упражнений " << count
        << ", ошибок нет\n";
  return 0;
}

}  // namespace cltutor
