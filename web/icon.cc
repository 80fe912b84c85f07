// Writes the page's icon, the program's (pictures/app_icon.h), to the file
// that its one argument names; the web build runs it under node.

#include <cstdio>
#include <string>

#include "pictures/app_icon.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: tavrelcod_web_icon FILE\n", stderr);
    return 2;
  }
  const std::string svg = tavrelcod::AppIconSvgDocument();
  std::FILE* file = std::fopen(argv[1], "wb");
  const bool written =
      file != nullptr && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "tavrelcod_web_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
