// The answer log's word for the verdict of a judged answer: "right",
// "wrong", "unreadable" or "program".
#pragma once

#include <string_view>

#include "topics/kit/judged_answer.h"

namespace cltutor {

std::string_view VerdictWord(JudgedVerdict verdict);

}  // namespace cltutor
