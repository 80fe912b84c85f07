// libFuzzer target for the parts of a c-header that come from its input:
// whatever the strings file and its name, the header must declare exactly
// the names that were accepted, in comments that a compiler takes without a
// warning; accepted names are free identifiers; and no two file names share
// a guard. c_header_test compiles the seed corpus to show that compilers
// read headers as HeaderFault does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "c_header_sample.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "c_header_fuzz: %s\n", what.c_str());
  std::abort();
}

bool IsFreeIdentifier(std::string_view name) {
  if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return false;
  }
  for (char c : name) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return name.find("__") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tavrelcod::testing::HeaderSample s = tavrelcod::testing::MakeHeaderSample(input);
  if (const std::string fault = tavrelcod::testing::HeaderFault(s); !fault.empty()) Fail(fault);

  if (!IsFreeIdentifier(s.guard) || !s.guard.ends_with("_H_"))
    Fail("the guard " + s.guard + " is not free");
  std::set<std::string_view> names;
  for (const std::string& name : s.names) {
    if (!IsFreeIdentifier(name) || name == s.guard || name.ends_with("_H_")) {
      Fail("the name " + name + " is not free");
    }
    if (!names.insert(name).second) Fail("the name " + name + " is declared twice");
  }

  // Guards of all file names met in this run, so that two that share a
  // guard are caught whenever the fuzzer meets both. The guard is the file's
  // (what follows the last '/'), not the path's.
  static std::unordered_map<std::string, std::string> file_of_guard;
  if (file_of_guard.size() > (1u << 16)) file_of_guard.clear();
  const std::string_view path = tavrelcod::testing::SplitSampleLines(input)[0];
  const std::string file =
      path.empty() ? "(standard input)" : std::string(path.substr(path.rfind('/') + 1));
  const auto [it, fresh] = file_of_guard.emplace(s.guard, file);
  if (!fresh && it->second != file)
    Fail("'" + file + "' and '" + it->second + "' share " + s.guard);
  return 0;
}
