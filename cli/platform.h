// What the tool asks of its operating system, in one place: the command
// line, reading and writing descriptors, the console, files and their
// replacement, the processor count. platform.cc has a part for POSIX
// systems and one for Windows; the rest of the tool calls these and no
// system function of its own.
//
// Text is UTF-8 throughout, file names included. On Windows the words of
// the command line come from its wide form, descriptors are read and written
// as bytes (no CR LF, no Ctrl-Z as the end), and a console gets its text as
// UTF-16, so that it shows Cyrillic whatever its code page; a file or a pipe
// gets the UTF-8 bytes, as on Linux.

#ifndef TAVRELCOD_CLI_PLATFORM_H_
#define TAVRELCOD_CLI_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelcod::cli::platform {

/// Before anything is read or written: a closed pipe must show as a failed
/// write (EPIPE) with a message and exit status 1, not as a silent death by
/// signal; on Windows the standard descriptors are set to bytes.
void SetUpProcess();

/// The words of the command line after the program's name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

/// Opens the file `path` for reading: its descriptor, or -1 with errno set.
int OpenForReading(const std::string& path);

/// Reads at most `size` bytes: how many, 0 at the end, -1 with errno set.
long Read(int fd, char* data, std::size_t size);

/// Writes at most `size` bytes: how many, or -1 with errno set.
long Write(int fd, const char* data, std::size_t size);

int Close(int fd);

/// Where a regular file's descriptor stands and where the file ends, as
/// they are when asked.
struct FileSpan {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

/// The span of `fd` when it is a regular file that can be read at any
/// offset; nothing for a pipe, a terminal, a device, or anything else.
std::optional<FileSpan> RegularFileSpan(int fd);

/// Reads at most `size` bytes at `offset`, from any thread at once: how
/// many, 0 at the end, -1 with errno set. Where the descriptor stands is
/// not the offset's business (it may move on Windows; Seek sets it).
long ReadAt(int fd, char* data, std::size_t size, std::uint64_t offset);

/// Puts the descriptor at `offset`, as reading up to there would leave it.
void Seek(int fd, std::uint64_t offset);

/// Whether `fd` is a terminal (a console on Windows), which gets each line
/// as soon as it is done.
bool IsTerminal(int fd);

/// Whether `path` names a regular file (a link to one included).
bool IsRegularFile(const std::string& path);

/// The processors this process may run on (taskset, containers and job
/// objects give fewer than the machine has), at least 1.
std::size_t ProcessorCount();

/// The output file of -o: a temporary file beside it, which takes its
/// place in one step only when the run succeeds, so that a failed run
/// leaves it as it was and nothing half written behind. A link is followed,
/// so that the file it names is the one replaced; a device or a pipe
/// (/dev/null, NUL, a FIFO) is written as it is, since there is no file to
/// replace.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// False with `error` set ("PATH: why") when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  int fd() const { return fd_; }
  /// Puts what was written in the file's place, on the disk first.
  bool Commit(std::string& error);

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool direct_ = false;
};

/// Whether the system gives a file's name to a device where the name is a
/// device's (Windows: aux.txt is AUX), so that the tool refuses such names.
#ifdef _WIN32
constexpr bool kDeviceNames = true;
#else
constexpr bool kDeviceNames = false;
#endif

/// The device that `path` names on Windows in place of a file, as Windows
/// spells it (CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9): the path's last
/// part, in any case, with or without an extension, blanks and dots after
/// the name aside; "" for any other path, for a bare NUL, which stands
/// for /dev/null there and is asked for by name, and for a path of the
/// device namespace (\\.\COM1), which asks for a device by its form.
std::string ReservedDeviceName(std::string_view path);

/// The folder part of `path` with its last separator, "" for none: the
/// temporary file of OutputFile is made there.
std::string_view FolderOf(std::string_view path);

#ifdef _WIN32
/// UTF-8 to UTF-16 and back, for the wide side of Windows. A lone
/// surrogate, which UTF-16 may hold (a file's name, a word of the command
/// line) and UTF-8 has no form for, is written as the three bytes that
/// UTF-8 would give its value (ED A0 80 for U+D800) and read back from
/// them: text that holds one is invalid UTF-8, refused as the same bytes
/// are on Linux, while a file's name keeps it and names that very file.
/// Any other sequence that is not UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
#endif

}  // namespace tavrelcod::cli::platform

#endif  // TAVRELCOD_CLI_PLATFORM_H_
