/*
 * Maps a judged verdict to its answer-log word through a switch without a default; a value outside
 * the cases yields kWrong.
 */
#include "topics/kit/verdict_word.h"

#include "answer_log/answer_record.h"

namespace cltutor {

std::string_view VerdictWord(JudgedVerdict verdict) {
  switch (verdict) {
    case JudgedVerdict::Right: return verdict::kRight;
    case JudgedVerdict::Wrong: return verdict::kWrong;
    case JudgedVerdict::Unreadable: return verdict::kUnreadable;
    case JudgedVerdict::Program: return verdict::kProgram;
  }
  return verdict::kWrong;
}

}  // namespace cltutor
