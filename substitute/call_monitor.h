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

namespace substitute {

class CallMonitor {
 public:
  // Called at the entry of every member of every substitute host object,
  // control and component, with its name as "Object.Member" (for example
  // "Application.SetStatusText", "AttributeSet.Item"). Counts the call and
  // throws host::Error when a fault rule matches it. The name's characters
  // must stay as they are for the monitor's life (a literal, as at every
  // call site): the monitor knows a name again by its address.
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
  const std::map<std::string, std::uint64_t, std::less<>>& Counts() const;
  void ResetCounts();

 private:
  struct Fault {
    std::int32_t number = 0;
    std::string description;
  };
  // A member's counter as a recent call found it. Every host call comes
  // through Enter, so a sheet walk of a million objects makes millions of
  // them; the slots, picked and matched by the address and length of the
  // member's name, spare most of them the search of counts_ by text.
  struct Slot {
    const char* name = nullptr;
    std::size_t size = static_cast<std::size_t>(-1);  // matches no name until learnt
    std::uint64_t* count = nullptr;
  };
  static constexpr std::size_t kSlots = 64;
  Slot& SlotOf(const char* name);
  // The counter of `member`, looked up by its text, which `slot` then keeps.
  std::uint64_t& Learn(Slot& slot, std::string_view member);
  // Throws when a fault rule matches the call just counted.
  void ApplyFaults(std::string_view member);

  std::map<std::string, std::uint64_t, std::less<>> counts_;
  std::array<Slot, kSlots> slots_{};
  std::uint64_t total_ = 0;
  std::optional<std::uint64_t> fail_at_;  // absolute call number
  Fault nth_fault_;
  std::map<std::string, Fault, std::less<>> member_faults_;
  std::string last_failed_;
};

}  // namespace substitute
