// SPDX-License-Identifier: Apache-2.0
#pragma once
// Counts the host calls per member and makes chosen calls fail, so tests
// and benchmarks can sweep failures through every call an operation makes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "substitute/members.h"

namespace substitute {

class CallMonitor {
 public:
  // Called at the entry of every member of every substitute host object,
  // control and component (for example "Application.SetStatusText",
  // "AttributeSet.Item"). Counts the call in the member's own counter and
  // throws host::Error when a fault rule matches it.
  void EnterMember(MemberId member) {
    ++total_;
    ++counts_[member.Index()];
    if (armed_) [[unlikely]] {
      ApplyFaults(member.Name());
    }
  }
  // As EnterMember for a member named at run time: a listed member counts
  // in its counter, any other name in one of its own.
  void Enter(std::string_view member);

  // The n-th call from now (1-based) fails with that number and description.
  void FailNthCall(std::uint64_t n, std::int32_t number, std::string description);
  // Every call of `member` fails.
  void FailMember(std::string member, std::int32_t number, std::string description);
  void ClearFaults();

  // The member whose call the most recent fault failed; empty before any.
  const std::string& LastFailedMember() const { return last_failed_; }

  std::uint64_t TotalCalls() const;
  std::uint64_t Calls(std::string_view member) const;
  // Every member called since the counts were last reset, with its count.
  std::map<std::string, std::uint64_t, std::less<>> Counts() const;
  void ResetCounts();

 private:
  struct Fault {
    std::int32_t number = 0;
    std::string description;
  };
  // Throws when a fault rule matches the call just counted.
  void ApplyFaults(std::string_view member);
  void Rearm() { armed_ = fail_at_.has_value() || !member_faults_.empty(); }

  std::array<std::uint64_t, kMemberNames.size()> counts_{};
  std::map<std::string, std::uint64_t, std::less<>> other_counts_;  // names not listed
  std::uint64_t total_ = 0;
  bool armed_ = false;  // whether any fault rule is set
  std::optional<std::uint64_t> fail_at_;  // absolute call number
  Fault nth_fault_;
  std::map<std::string, Fault, std::less<>> member_faults_;
  std::string last_failed_;
};

}  // namespace substitute
