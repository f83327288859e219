#include "substitute/call_monitor.h"

#include <utility>

#include "host/error.h"

namespace substitute {

namespace {
constexpr char kFaultSource[] = "Substitute host";
}

CallMonitor::Slot& CallMonitor::SlotOf(const char* name) {
  const auto address = reinterpret_cast<std::uintptr_t>(name);
  static_assert(kSlots == 64, "the slot index takes the top six bits");
  return slots_[((address ^ (address >> 12)) * 0x9E3779B97F4A7C15u) >> 58];
}

std::uint64_t& CallMonitor::Learn(Slot& slot, std::string_view member) {
  auto count = counts_.find(member);
  if (count == counts_.end()) count = counts_.emplace(std::string(member), 0).first;
  slot = Slot{member.data(), member.size(), &count->second};
  return count->second;
}

void CallMonitor::Enter(std::string_view member) {
  ++total_;
  Slot& slot = SlotOf(member.data());
  if (slot.name == member.data() && slot.size == member.size()) [[likely]] {
    ++*slot.count;
  } else {
    ++Learn(slot, member);
  }
  if (fail_at_ || !member_faults_.empty()) [[unlikely]] {
    ApplyFaults(member);
  }
}

void CallMonitor::ApplyFaults(std::string_view member) {
  if (fail_at_ && *fail_at_ == total_) {
    fail_at_.reset();
    last_failed_ = std::string(member);
    throw host::Error(nth_fault_.number, kFaultSource, nth_fault_.description);
  }
  if (!member_faults_.empty()) {
    auto fault = member_faults_.find(member);
    if (fault != member_faults_.end()) {
      last_failed_ = std::string(member);
      throw host::Error(fault->second.number, kFaultSource, fault->second.description);
    }
  }
}

void CallMonitor::FailNthCall(std::uint64_t n, std::int32_t number, std::string description) {
  if (n == 0) {
    fail_at_.reset();
    return;
  }
  fail_at_ = total_ + n;
  nth_fault_ = Fault{number, std::move(description)};
}

void CallMonitor::FailMember(std::string member, std::int32_t number, std::string description) {
  member_faults_[std::move(member)] = Fault{number, std::move(description)};
}

void CallMonitor::ClearFaults() {
  fail_at_.reset();
  member_faults_.clear();
}

std::uint64_t CallMonitor::TotalCalls() const { return total_; }

std::uint64_t CallMonitor::Calls(std::string_view member) const {
  auto count = counts_.find(member);
  return count == counts_.end() ? 0 : count->second;
}

const std::map<std::string, std::uint64_t, std::less<>>& CallMonitor::Counts() const {
  return counts_;
}

void CallMonitor::ResetCounts() {
  // The pending n-th-call fault keeps its distance from now.
  if (fail_at_) fail_at_ = *fail_at_ - total_;
  counts_.clear();
  slots_.fill(Slot{});
  total_ = 0;
}

}  // namespace substitute
