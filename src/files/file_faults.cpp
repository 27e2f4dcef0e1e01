/*
 * Keeps one process-wide plan of injected file faults. Constructing a FileFaultPlan arms it and
 * destroying one resets it, while FileFaultDue logs operations to it and picks the one to fail.
 */
#include "files/file_faults.h"

#include <array>
#include <cerrno>

namespace cltutor {

namespace {

struct Plan {
  bool active = false;
  std::uint32_t failAt = 0;
  int error = 0;
  std::vector<FileOperationRecord> operations;
};

Plan& CurrentPlan() {
  static Plan plan;
  return plan;
}

// Indexed by the enum value, so the order must match FileOperation; at() throws for a value past
// the end.
constexpr std::array<std::string_view, 8> kOperationNames = {"Open",  "Read",   "Write", "Flush",
                                                              "Close", "Create", "Erase", "Rename"};

}  // namespace

std::string_view FileOperationName(FileOperation operation) {
  return kOperationNames.at(static_cast<std::size_t>(operation));
}

FileFaultPlan::FileFaultPlan(std::uint32_t failAt, int error) {
  CurrentPlan() = Plan{.active = true, .failAt = failAt, .error = error, .operations = {}};
}

FileFaultPlan::~FileFaultPlan() { CurrentPlan() = Plan{}; }

const std::vector<FileOperationRecord>& FileFaultPlan::Operations() const { return CurrentPlan().operations; }

bool FileFaultDue(FileOperation operation, std::string_view name) {
  Plan& plan = CurrentPlan();
  if (!plan.active) return false;
  plan.operations.push_back({operation, std::string(name)});
  // The operation is already listed, so the size is its number from 1, and a failAt of 0 never
  // matches.
  if (plan.operations.size() != plan.failAt) return false;
  errno = plan.error;
  return true;
}

}  // namespace cltutor
