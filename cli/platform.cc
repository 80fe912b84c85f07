#include "cli/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include <random>
#else
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tavrelcod::cli::platform {
namespace {

#ifdef _WIN32
// The colon counts as a separator so that "C:out.txt" splits into the folder "C:" and the name
// "out.txt".
constexpr std::string_view kSeparators = "/\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

// The longest name of a file that Linux's file systems and NTFS take, in
// bytes there and UTF-16 units here (of which a UTF-8 name has no more
// than bytes).
constexpr std::size_t kMaxName = 255;
// What the temporary name adds: a dot before, one and six random
// characters after.
constexpr std::size_t kTemporaryExtra = 8;

// The name of the temporary file beside `path`, up to its random part: the
// name with a dot before it, cut short (between characters) where the
// whole would be longer than a name may be.
std::string TemporaryStem(std::string_view path) {
  const std::string_view folder = FolderOf(path);
  std::string_view name = path.substr(folder.size());
  if (name.size() > kMaxName - kTemporaryExtra) {
    std::size_t cut = kMaxName - kTemporaryExtra;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  std::string stem(folder);
  stem += '.';
  stem += name;
  stem += '.';
  return stem;
}

}  // namespace

std::string_view FolderOf(std::string_view path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string ReservedDeviceName(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return "";
  const std::size_t separator = path.find_last_of("/\\:");
  const std::string_view name =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string device;
  for (const char c : stem) device += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  const bool numbered = device.size() == 4 &&
                        (device.starts_with("COM") || device.starts_with("LPT")) &&
                        device[3] >= '1' && device[3] <= '9';
  if (!numbered && device != "CON" && device != "PRN" && device != "AUX" && device != "NUL") {
    return "";
  }
  if (device == "NUL" && path.size() == 3) return "";
  return device;
}

#ifndef _WIN32
// ---- POSIX -------------------------------------------------------------

void SetUpProcess() {
  std::signal(SIGPIPE, SIG_IGN);
  // A standard descriptor closed at start would be the number of the first
  // file opened, the -o file among them, which would then get what is
  // meant for it (the warnings of stderr). Each is opened on /dev/null the
  // other way round, so that using it fails as a closed one does (EBADF)
  // while its number stays taken.
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

std::vector<std::string> Arguments(int argc, char** argv) {
  // Skips the program's name. The min keeps the range valid when argc is 0, where argv + 1 would
  // lie past its end.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

long Read(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

// May take fewer bytes than asked, so callers loop. As SetUpProcess ignores SIGPIPE, a closed pipe
// comes back as -1 with EPIPE instead of ending the process.
long Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int Close(int fd) { return ::close(fd); }

std::optional<FileSpan> RegularFileSpan(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0 || start > st.st_size) return std::nullopt;
  return FileSpan{static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(st.st_size)};
}

long ReadAt(int fd, char* data, std::size_t size, std::uint64_t offset) {
  return ::pread(fd, data, size, static_cast<off_t>(offset));
}

void Seek(int fd, std::uint64_t offset) { ::lseek(fd, static_cast<off_t>(offset), SEEK_SET); }

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

// stat follows links, so a link to a regular file counts as one; a missing path does not.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t ProcessorCount() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  // The affinity mask counts the processors this process may run on: 2 when it is pinned to 2 of
  // 16. The fallback may report 0 for unknown, hence the minimum of 1.
  const int available = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                            ? CPU_COUNT(&cpus)
                            : static_cast<int>(std::thread::hardware_concurrency());
  return static_cast<std::size_t>(std::max(available, 1));
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  // A link is followed to the name it ends at, which need not exist yet
  // (a dangling link makes its file, as a shell's redirection does), and
  // the link stays.
  path_ = path;
  struct stat st {};
  for (int links = 0; ::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
    const ssize_t n = links < 40 ? ::readlink(path_.c_str(), to.data(), to.size()) : -1;
    if (n < 0 || static_cast<std::size_t>(n) >= to.size()) {
      error = path + ": " + std::strerror(n < 0 && links < 40 ? errno : ELOOP);
      return false;
    }
    to.resize(static_cast<std::size_t>(n));
    path_ = to.starts_with('/') ? to : std::string(FolderOf(path_)) + to;
  }
  const bool exists = ::stat(path_.c_str(), &st) == 0;
  // A file that the user may not write is not replaced, though its folder
  // would allow it: the shell's redirection refuses it too.
  if (exists && S_ISREG(st.st_mode) &&
      ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
    direct_ = true;
    return true;
  }
  temp_ = TemporaryStem(path_) + "XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    error = path + ": cannot create a file beside it: " + std::strerror(errno);
    return false;
  }
  // The mode a new file would get, or the one the file has.
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd_, mode);
  return true;
}

bool OutputFile::Commit(std::string& error) {
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file. Direct outputs skip this, as pipes and many devices refuse fsync.
  const bool written = direct_ || ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  // Tells the destructor that nothing is left to close or remove.
  fd_ = -1;
  if (direct_) {
    if (!closed) error = path_ + ": " + std::strerror(errno);
    return closed;
  }
  // The rename is tried only after a good sync and close, so a failure before it leaves the old
  // file untouched. The message is made before unlink can change errno.
  if (!written || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    error = path_ + ": " + std::strerror(errno);
    ::unlink(temp_.c_str());
    return false;
  }
  return true;
}

OutputFile::~OutputFile() {
  // A descriptor still open means that Commit never ran: the temporary file goes and the target
  // keeps its old contents. What went to a device directly stays written.
  if (fd_ < 0) return;
  ::close(fd_);
  if (!direct_) ::unlink(temp_.c_str());
}

#else
// ---- Windows -----------------------------------------------------------
//
// Descriptors are the C runtime's, read and written through their handles
// with ReadFile and WriteFile: no text mode can come between, and a failure
// keeps its Windows error, which ErrorNumber turns into the errno whose
// message Linux gives for the same fault.

namespace {

// Codes not listed become EIO. ERROR_BROKEN_PIPE becomes EPIPE for writes only, since Read takes
// it for the end of input before it gets here.
int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

// The handle still belongs to the descriptor: close it with Close, not with CloseHandle.
HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// GetConsoleMode fails on files, pipes and NUL, which makes it the test for a real console.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// The longest start of `text` that ends between UTF-8 sequences: a write
// may end amid a character, whose rest comes with the next one.
std::size_t WholeSequences(std::string_view text) {
  std::size_t end = text.size();
  // Three bytes back are enough, as a UTF-8 sequence has at most four. For 'a' E2 82 the lead byte
  // E2 is found at back 2 and needs 3 bytes, so the end is 1 and two bytes wait. Three
  // continuation bytes in a row leave the end at the full size, so malformed text is not held
  // back.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) end = text.size() - back;
    break;
  }
  return end;
}

// What a console's reading and writing hold over: the UTF-8 of a line
// typed, not yet taken, and the start of a character written in part.
struct ConsoleState {
  std::string typed;
  // Bytes of `typed` already handed out; when it equals the size, a new line must be read.
  std::size_t typed_taken = 0;
  // At most three bytes between writes, as WholeSequences holds back no more.
  std::string unfinished;
};

ConsoleState& ConsoleOf(int fd) {
  static ConsoleState states[3];
  // The clamp keeps the index inside the array; descriptors above 2 use the slot of 2.
  return states[std::clamp(fd, 0, 2)];
}

long WriteConsole(HANDLE handle, int fd, const char* data, std::size_t size) {
  std::string& unfinished = ConsoleOf(fd).unfinished;
  unfinished.append(data, size);
  const std::size_t whole = WholeSequences(unfinished);
  const std::wstring wide = Widen(std::string_view(unfinished).substr(0, whole));
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    // At most 16384 UTF-16 units go out at a time, as the console limits the size of one write.
    // The loop advances by what was really written.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
    if (!::WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0) {
      unfinished.clear();
      errno = ErrorNumber(::GetLastError());
      return -1;
    }
    done += written;
  }
  unfinished.erase(0, whole);
  // Bytes held back count as taken. A smaller number would make the caller send them again, and
  // they would appear twice.
  return static_cast<long>(size);
}

// A line typed on the console, as UTF-8 whatever its code page. Ctrl-Z
// alone on a line ends the input, as Ctrl-D does on a terminal.
long ReadConsole(HANDLE handle, int fd, char* data, std::size_t size) {
  ConsoleState& console = ConsoleOf(fd);
  // A line longer than `size` is handed out over several calls: 5 bytes with a size of 2 come as
  // 2, 2 and 1. The console is asked again only after that.
  if (console.typed_taken == console.typed.size()) {
    wchar_t line[4096];
    DWORD got = 0;
    if (!::ReadConsoleW(handle, line, 4096, &got, nullptr)) {
      errno = ErrorNumber(::GetLastError());
      return -1;
    }
    std::wstring_view typed(line, got);
    // The caller takes 0 for the end of input, so an empty read ends it just as Ctrl-Z does.
    if (typed.empty() || typed.starts_with(L"\x1A")) return 0;
    console.typed = Narrow(typed);
    console.typed_taken = 0;
  }
  const std::size_t n = std::min(size, console.typed.size() - console.typed_taken);
  std::memcpy(data, console.typed.data() + console.typed_taken, n);
  console.typed_taken += n;
  return static_cast<long>(n);
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whole UTF-8 sequences or UTF-16 pairs, through the system's conversion.
std::wstring WidenValid(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), 1 << 30));
  const int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_size);
  return wide;
}

void AppendNarrowed(std::wstring_view utf16, std::string& narrow) {
  if (utf16.empty()) return;
  const int size = static_cast<int>(std::min<std::size_t>(utf16.size(), 1 << 29));
  const int narrow_size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size,
                                                nullptr, 0, nullptr, nullptr);
  const std::size_t at = narrow.size();
  narrow.resize(at + static_cast<std::size_t>(narrow_size));
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, narrow.data() + at,
                        narrow_size, nullptr, nullptr);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring wide;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
    const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
    if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) continue;
    wide += WidenValid(utf8.substr(start, i - start));
    wide += static_cast<wchar_t>(0xD000 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
    start = i + 3;
    i += 2;
  }
  wide += WidenValid(utf8.substr(start));
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  std::string narrow;
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const wchar_t c = utf16[i];
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      ++i;
      continue;
    }
    if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) continue;
    AppendNarrowed(utf16.substr(start, i - start), narrow);
    const auto unit = static_cast<unsigned>(c);
    narrow += static_cast<char>(0xE0 | unit >> 12);
    narrow += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
    narrow += static_cast<char>(0x80 | (unit & 0x3F));
    start = i + 1;
  }
  AppendNarrowed(utf16.substr(start), narrow);
  return narrow;
}

void SetUpProcess() {
  // In text mode the C runtime would write "\n" as "\r\n" and end input at Ctrl-Z for anything
  // that goes through its own calls.
  for (int fd = 0; fd < 3; ++fd) ::_setmode(fd, _O_BINARY);
  // Escape sequences, for the colours of --preview, where the console
  // knows them (Windows 10 and later); an older one refuses the mode.
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(stream);
    DWORD mode = 0;
    // A redirected stream has no console mode and is left alone. The new bit is added to the mode
    // already set.
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
      ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
  }
}

// The wide command line works on every version of Windows; the words of
// argv are in the ANSI code page, which has no room for most of Unicode.
std::vector<std::string> Arguments(int, char**) {
  std::vector<std::string> words;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return words;
  for (int i = 1; i < count; ++i) words.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return words;
}

int OpenForReading(const std::string& path) {
  const std::wstring wide = Widen(path);
  // CreateFileW would refuse a folder with "access denied", which reads like a permission fault,
  // so folders are looked for first. A missing path passes this test and is reported by
  // CreateFileW.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;  // as reading a folder fails on Linux
    return -1;
  }
  const HANDLE handle =
      ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrorNumber(::GetLastError());
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  // On success the descriptor owns the handle and Close releases both; only on failure must the
  // handle be closed here.
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

long Read(int fd, char* data, std::size_t size) {
  const HANDLE handle = HandleOf(fd);
  if (IsConsole(handle)) return ReadConsole(handle, fd, data, size);
  DWORD got = 0;
  // ReadFile takes a 32-bit count, and the result must fit a long, which has 32 bits on Windows.
  // Callers get a short read for larger sizes.
  const auto want = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
  if (!::ReadFile(handle, data, want, &got, nullptr)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE) return 0;  // the writer is done
    errno = ErrorNumber(error);
    return -1;
  }
  return static_cast<long>(got);
}

long Write(int fd, const char* data, std::size_t size) {
  const HANDLE handle = HandleOf(fd);
  if (IsConsole(handle)) return WriteConsole(handle, fd, data, size);
  DWORD written = 0;
  const auto want = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
  if (!::WriteFile(handle, data, want, &written, nullptr)) {
    errno = ErrorNumber(::GetLastError());
    return -1;
  }
  return static_cast<long>(written);
}

int Close(int fd) { return ::_close(fd); }

std::optional<FileSpan> RegularFileSpan(int fd) {
  const HANDLE handle = HandleOf(fd);
  LARGE_INTEGER size{};
  LARGE_INTEGER start{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size) ||
      !::SetFilePointerEx(handle, LARGE_INTEGER{}, &start, FILE_CURRENT) ||
      start.QuadPart > size.QuadPart) {
    return std::nullopt;
  }
  return FileSpan{static_cast<std::uint64_t>(start.QuadPart),
                  static_cast<std::uint64_t>(size.QuadPart)};
}

// A read with an offset in its OVERLAPPED is Windows' pread: on a handle
// opened for synchronous reading it waits for its bytes, and calls from
// several threads each get their own offset's.
long ReadAt(int fd, char* data, std::size_t size, std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const auto want = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
  if (!::ReadFile(HandleOf(fd), data, want, &got, &at)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_HANDLE_EOF) return 0;
    errno = ErrorNumber(error);
    return -1;
  }
  return static_cast<long>(got);
}

void Seek(int fd, std::uint64_t offset) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  ::SetFilePointerEx(HandleOf(fd), at, nullptr, FILE_BEGIN);
}

bool IsTerminal(int fd) { return IsConsole(HandleOf(fd)); }

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

std::size_t ProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  // One bit stands for one processor, so a mask of 0xF0 gives 4. The mask is 0 when the process
  // runs in several processor groups, and the count then comes from the standard library.
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<std::size_t>(__builtin_popcountll(process));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  std::wstring wide = Widen(path);
  DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // A link: the file it names is the one replaced.
    const HANDLE target =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target != INVALID_HANDLE_VALUE) {
      wchar_t final_path[MAX_PATH * 4];
      const DWORD n = ::GetFinalPathNameByHandleW(target, final_path, MAX_PATH * 4, 0);
      ::CloseHandle(target);
      if (n > 0 && n < MAX_PATH * 4) {
        wide.assign(final_path, n);
        path_ = Narrow(wide);
        attributes = ::GetFileAttributesW(wide.c_str());
      }
    }
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = path + ": " + std::strerror(EISDIR);
    return false;
  }
  // A read-only file is not replaced, whoever the user: an administrator
  // (or wine's root) may open it for writing, yet its attribute says no.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    error = path + ": " + std::strerror(EACCES);
    return false;
  }
  // A device (NUL, CON) or a named pipe is written as it is.
  const HANDLE existing =
      ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (::GetFileType(existing) != FILE_TYPE_DISK) {
      fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(existing), _O_WRONLY | _O_BINARY);
      if (fd_ < 0) {
        ::CloseHandle(existing);
        error = path + ": " + std::strerror(errno);
        return false;
      }
      direct_ = true;
      return true;
    }
    ::CloseHandle(existing);
  } else if (attributes != INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_ACCESS_DENIED) {
    // A read-only file, or one the user may not write: not replaced.
    error = path + ": " + std::strerror(EACCES);
    return false;
  }
  const std::string stem = TemporaryStem(path_);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = stem;
    for (unsigned n = random(), i = 0; i < 6; ++i, n /= 36) {
      temp_ += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    }
    const HANDLE handle = ::CreateFileW(Widen(temp_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD failure = ::GetLastError();
      if (failure == ERROR_FILE_EXISTS) continue;
      error = path + ": cannot create a file beside it: " + std::strerror(ErrorNumber(failure));
      return false;
    }
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
      ::CloseHandle(handle);
      break;
    }
    return true;
  }
  error = path + ": cannot create a file beside it: " + std::strerror(EEXIST);
  return false;
}

bool OutputFile::Commit(std::string& error) {
  const bool written = direct_ || ::FlushFileBuffers(HandleOf(fd_)) != 0;
  // Taken at once, before closing the file can overwrite the last error.
  const int write_error = written ? 0 : ErrorNumber(::GetLastError());
  const bool closed = ::_close(fd_) == 0;
  fd_ = -1;
  if (direct_) {
    if (!closed) error = path_ + ": " + std::strerror(errno);
    return closed;
  }
  const std::wstring temp = Widen(temp_);
  // The file must be closed before it is moved, since Open created it without sharing. The move
  // replaces an existing target and returns once it has reached the disk.
  if (!written || !closed ||
      !::MoveFileExW(temp.c_str(), Widen(path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Reports the step that failed first: the flush, then the close through errno, then the move.
    const int number = write_error != 0 ? write_error
                       : closed         ? ErrorNumber(::GetLastError())
                                        : errno;
    error = path_ + ": " + std::strerror(number);
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  ::_close(fd_);
  // Deleting has to follow the close, because the open handle shares the file with nobody.
  if (!direct_) ::DeleteFileW(Widen(temp_).c_str());
}

#endif

}  // namespace tavrelcod::cli::platform
