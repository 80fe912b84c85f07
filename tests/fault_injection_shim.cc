// An LD_PRELOAD library that makes read, pread, write, fsync and close fail
// on chosen descriptors, for tests that run a program through faults of its
// input and output. TAVRELCOD_FAULTS holds rules separated by commas, each
// CALL:FD:WHAT:WHEN:
//   CALL  read, pread, write, fsync or close (these two with call=N or
//         every=N; a close that fails closes the descriptor all the same,
//         as Linux does)
//   FD    the descriptor
//   WHAT  EIO, ENOSPC, EPIPE or EINTR: the error; or short: short counts
//   WHEN  byte=N   the bytes up to offset N pass (the call that would cross
//                  it is cut short there), the call after fails
//         call=N   the Nth call on the descriptor fails
//         every=N  every Nth call fails
//         max=N    (short) call K moves at most 1 + K % N bytes
//         at=N     (pread, and pread takes no byte=N) the bytes before
//                  offset N read as they are, a pread that would cross it
//                  is cut short there, and a pread at N or after fails:
//                  a bad stretch of the disk from N on, which gives the
//                  same whatever the order that threads read in
// A rule closed:FD closes the descriptor before the program starts, as a
// shell's 2>&- leaves it.
// EINTR fails one call and moves nothing; the other errors fail that call
// and every later one, as a dead disk or a closed pipe does (EPIPE raises
// SIGPIPE first, as the kernel does). Each failure that a rule first causes
// is appended to the file TAVRELCOD_FAULT_LOG, when set, as
// "CALL FD ERROR at BYTE", BYTE being the bytes moved on the descriptor
// before it (for pread, N of at=N, or the failed call's offset).

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum class Call { kRead, kPread, kWrite, kFsync, kClose };
enum class When { kByte, kCall, kEvery, kMax, kAt };

struct Rule {
  Call call = Call::kRead;
  int fd = -1;
  int error = 0;  // 0: short counts
  When when = When::kByte;
  unsigned long long n = 0;
  // What the rule has seen of its descriptor.
  unsigned long long bytes = 0;
  unsigned long long calls = 0;
  bool failed = false;  // a lasting error has struck
  bool logged = false;
  std::mutex mutex;
};

using ReadFunction = ssize_t (*)(int, void*, size_t);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using FdFunction = int (*)(int);

int ErrorOf(const std::string& name) {
  if (name == "EIO") return EIO;
  if (name == "ENOSPC") return ENOSPC;
  if (name == "EPIPE") return EPIPE;
  if (name == "EINTR") return EINTR;
  if (name == "short") return 0;
  return -1;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

[[noreturn]] void BadRules(const std::string& rule) {
  std::fprintf(stderr, "fault_injection_shim: bad rule '%s' in TAVRELCOD_FAULTS\n", rule.c_str());
  std::_Exit(125);
}

class Faults {
 public:
  static Faults& Get() {
    static Faults* faults = new Faults;  // never destroyed: calls may come late
    return *faults;
  }

  ssize_t Read(int fd, void* buffer, size_t count) {
    return Apply(Call::kRead, fd, count, [&](size_t n) { return real_read_(fd, buffer, n); });
  }
  ssize_t Pread(int fd, void* buffer, size_t count, off_t offset) {
    return Apply(
        Call::kPread, fd, count, [&](size_t n) { return real_pread_(fd, buffer, n, offset); },
        static_cast<unsigned long long>(offset));
  }
  ssize_t Write(int fd, const void* buffer, size_t count) {
    return Apply(Call::kWrite, fd, count, [&](size_t n) { return real_write_(fd, buffer, n); });
  }
  int Fsync(int fd) {
    return static_cast<int>(Apply(Call::kFsync, fd, 1, [&](size_t) { return real_fsync_(fd); }));
  }
  int Close(int fd) {
    bool closed = false;
    const int result = static_cast<int>(Apply(Call::kClose, fd, 1, [&](size_t) {
      closed = true;
      return real_close_(fd);
    }));
    if (!closed) {  // the failure was the rule's
      const int error = errno;
      real_close_(fd);
      errno = error;
    }
    return result;
  }

 private:
  Faults()
      : real_read_(reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"))),
        real_pread_(reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, "pread"))),
        real_write_(reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"))),
        real_fsync_(reinterpret_cast<FdFunction>(dlsym(RTLD_NEXT, "fsync"))),
        real_close_(reinterpret_cast<FdFunction>(dlsym(RTLD_NEXT, "close"))) {
    if (const char* log = std::getenv("TAVRELCOD_FAULT_LOG")) log_ = log;
    const char* rules = std::getenv("TAVRELCOD_FAULTS");
    if (rules == nullptr || *rules == '\0') return;
    for (const std::string& text : Split(rules, ',')) {
      const std::vector<std::string> f = Split(text, ':');
      if (f.size() == 2 && f[0] == "closed" && !f[1].empty()) {
        real_close_(std::atoi(f[1].c_str()));
        continue;
      }
      if (f.size() != 4 || (f[0] != "read" && f[0] != "pread" && f[0] != "write" &&
                            f[0] != "fsync" && f[0] != "close")) {
        BadRules(text);
      }
      const int error = ErrorOf(f[2]);
      const std::vector<std::string> when = Split(f[3], '=');
      if (error < 0 || when.size() != 2) BadRules(text);
      Rule* rule = new Rule;
      rule->call = f[0] == "read"    ? Call::kRead
                   : f[0] == "pread" ? Call::kPread
                   : f[0] == "write" ? Call::kWrite
                   : f[0] == "fsync" ? Call::kFsync
                                     : Call::kClose;
      rule->fd = std::atoi(f[1].c_str());
      rule->error = error;
      rule->when = When::kByte;
      rule->n = std::strtoull(when[1].c_str(), nullptr, 10);
      if (when[0] == "call")
        rule->when = When::kCall;
      else if (when[0] == "every")
        rule->when = When::kEvery;
      else if (when[0] == "max")
        rule->when = When::kMax;
      else if (when[0] == "at")
        rule->when = When::kAt;
      else if (when[0] != "byte")
        BadRules(text);
      if ((error == 0) != (rule->when == When::kMax) ||
          (rule->when != When::kByte && rule->when != When::kAt && rule->n == 0)) {
        BadRules(text);
      }
      const bool positional = rule->call == Call::kPread;
      const bool moves = rule->call == Call::kRead || positional || rule->call == Call::kWrite;
      if (!moves && rule->when != When::kCall && rule->when != When::kEvery) BadRules(text);
      if ((rule->when == When::kAt) != positional && rule->when != When::kCall &&
          rule->when != When::kEvery && rule->when != When::kMax) {
        BadRules(text);
      }
      rules_.push_back(rule);
    }
  }

  // `offset`: a pread's.
  template <typename Move>
  ssize_t Apply(Call call, int fd, size_t count, Move move, unsigned long long offset = 0) {
    Rule* rule = nullptr;
    for (Rule* r : rules_) {
      if (r->call == call && r->fd == fd) rule = r;
    }
    if (rule == nullptr) return move(count);
    std::lock_guard<std::mutex> lock(rule->mutex);
    ++rule->calls;
    if (rule->failed) return Fail(*rule);
    if (rule->when == When::kAt) {
      if (offset >= rule->n) {
        if (rule->error == EINTR && rule->logged) return move(count);
        rule->bytes = rule->n;
        return count > 0 ? Fail(*rule, false) : move(count);
      }
      return move(static_cast<size_t>(std::min<unsigned long long>(count, rule->n - offset)));
    }
    if (call == Call::kPread) rule->bytes = offset;
    size_t allowed = count;
    bool fail = false;
    switch (rule->when) {
      case When::kByte:
        if (rule->bytes >= rule->n && !rule->logged) {
          fail = true;
        } else if (rule->bytes < rule->n && count > rule->n - rule->bytes) {
          allowed = static_cast<size_t>(rule->n - rule->bytes);
        }
        break;
      case When::kCall:
        fail = rule->calls == rule->n;
        break;
      case When::kEvery:
        fail = rule->calls % rule->n == 0;
        break;
      case When::kMax:
        allowed = std::min<size_t>(count, static_cast<size_t>(1 + rule->calls % rule->n));
        break;
      case When::kAt:  // handled above
        break;
    }
    if (fail && count > 0) return Fail(*rule);
    const ssize_t moved = move(allowed);
    if (moved > 0) rule->bytes += static_cast<unsigned long long>(moved);
    return moved;
  }

  // `lasting`: every later call fails too (an at=N rule fails by offset).
  ssize_t Fail(Rule& rule, bool lasting = true) {
    if (!rule.logged) {
      rule.logged = true;
      Log(rule);
    }
    if (rule.error != EINTR && lasting) rule.failed = true;
    if (rule.error == EPIPE) raise(SIGPIPE);
    errno = rule.error;
    return -1;
  }

  void Log(const Rule& rule) {
    if (log_.empty()) return;
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%s %d %s at %llu\n",
                                rule.call == Call::kRead    ? "read"
                                : rule.call == Call::kPread ? "pread"
                                : rule.call == Call::kWrite ? "write"
                                : rule.call == Call::kFsync ? "fsync"
                                                            : "close",
                                rule.fd,
                                rule.error == EIO      ? "EIO"
                                : rule.error == ENOSPC ? "ENOSPC"
                                : rule.error == EPIPE  ? "EPIPE"
                                                       : "EINTR",
                                rule.bytes);
    const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    if (n > 0) real_write_(out, line, static_cast<size_t>(n));
    real_close_(out);
  }

  ReadFunction real_read_;
  PreadFunction real_pread_;
  WriteFunction real_write_;
  FdFunction real_fsync_;
  FdFunction real_close_;
  std::string log_;
  std::vector<Rule*> rules_;
};

// The rules are read, and closed:FD done, when the library is loaded:
// before the program's own start.
[[gnu::constructor]] void ReadRulesAtStart() { Faults::Get(); }

}  // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) { return Faults::Get().Read(fd, buffer, count); }

// pread64 is the same call where off_t is 64 bits, which programs built
// with 64-bit offsets name.
ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  return Faults::Get().Pread(fd, buffer, count, offset);
}
ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
  return Faults::Get().Pread(fd, buffer, count, offset);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  return Faults::Get().Write(fd, buffer, count);
}

int fsync(int fd) { return Faults::Get().Fsync(fd); }

int close(int fd) { return Faults::Get().Close(fd); }

// What read becomes under _FORTIFY_SOURCE when the buffer's size is known.
ssize_t __read_chk(int fd, void* buffer, size_t count, size_t /*size*/) {
  return Faults::Get().Read(fd, buffer, count);
}
ssize_t __pread_chk(int fd, void* buffer, size_t count, off_t offset, size_t /*size*/) {
  return Faults::Get().Pread(fd, buffer, count, offset);
}
ssize_t __pread64_chk(int fd, void* buffer, size_t count, off_t offset, size_t /*size*/) {
  return Faults::Get().Pread(fd, buffer, count, offset);
}

}  // extern "C"
