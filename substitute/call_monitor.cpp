// SPDX-License-Identifier: Apache-2.0
#include "substitute/call_monitor.h"

#include <utility>

#include "host/error.h"

namespace substitute {

namespace {
constexpr char kFaultSource[] = "Substitute host";
}

// Searches the list of names from the start. The position found is also the member's slot in
// counts_, and an empty result sends the caller to other_counts_.
std::optional<MemberId> MemberId::Find(std::string_view name) {
  for (std::size_t i = 0; i < kMemberNames.size(); ++i) {
    if (kMemberNames[i] == name) return MemberId(i);
  }
  return std::nullopt;
}

void CallMonitor::Enter(std::string_view member) {
  if (std::optional<MemberId> listed = MemberId::Find(member)) {
    EnterMember(*listed);
    return;
  }
  // The total goes up before the fault check, because fail_at_ is compared with a total that
  // includes this call.
  ++total_;
  auto count = other_counts_.find(member);
  if (count == other_counts_.end()) count = other_counts_.emplace(std::string(member), 0).first;
  ++count->second;
  if (armed_) ApplyFaults(member);
}

void CallMonitor::ApplyFaults(std::string_view member) {
  if (fail_at_ && *fail_at_ == total_) {
    // The n-th-call fault fires once, so it is cleared before the throw. Faults set for a member
    // stay until ClearFaults.
    fail_at_.reset();
    Rearm();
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
  } else {
    // With 7 calls counted, n = 1 stores 8, which the very next call reaches. A new request
    // replaces a pending one, and n = 0 cancels it.
    fail_at_ = total_ + n;
    nth_fault_ = Fault{number, std::move(description)};
  }
  Rearm();
}

void CallMonitor::FailMember(std::string member, std::int32_t number, std::string description) {
  member_faults_[std::move(member)] = Fault{number, std::move(description)};
  Rearm();
}

void CallMonitor::ClearFaults() {
  fail_at_.reset();
  member_faults_.clear();
  Rearm();
}

std::uint64_t CallMonitor::TotalCalls() const { return total_; }

std::uint64_t CallMonitor::Calls(std::string_view member) const {
  if (std::optional<MemberId> listed = MemberId::Find(member)) return counts_[listed->Index()];
  auto count = other_counts_.find(member);
  return count == other_counts_.end() ? 0 : count->second;
}

std::map<std::string, std::uint64_t, std::less<>> CallMonitor::Counts() const {
  // The two sources cannot clash, since Enter puts a listed name in counts_ and only other names
  // here.
  std::map<std::string, std::uint64_t, std::less<>> counts = other_counts_;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] != 0) counts.emplace(std::string(kMemberNames[i]), counts_[i]);
  }
  return counts;
}

void CallMonitor::ResetCounts() {
  // The pending n-th-call fault keeps its distance from now.
  if (fail_at_) fail_at_ = *fail_at_ - total_;
  counts_.fill(0);
  other_counts_.clear();
  // Comes after the rebasing of fail_at_, which needs the old total: with 10 calls counted and a
  // fault at 13, it becomes 3, still the third call from now.
  total_ = 0;
}

}  // namespace substitute
