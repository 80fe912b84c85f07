// Writes the page's words from the message catalogue (conversion/messages.h),
// which the web build runs under node:
//   tavrelcod_web_words PAGE OUT_PAGE OUT_WORDS
// OUT_WORDS is words.js, every word of the page in Russian and English by
// its MessageKey, those with arguments as templates (with the plural
// categories of a count); OUT_PAGE is the page PAGE with the Russian words
// in each element that data-text names (an element with a lang of its own
// in that language), so that its first paint, and a page whose library does
// not load, say them from the same catalogue.

#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/messages.h"
#include "json.h"

namespace {

using tavrelcod::Language;
using tavrelcod::PageArguments;
using tavrelcod::PageWord;

using tavrelcod::web::AppendJson;

void AppendHtml(std::string_view text, std::string& out) {
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else {
      out += c;
    }
  }
}

// The plural categories of CLDR that the language's integers fall in, each
// with a count of its own.
std::span<const std::pair<std::string_view, std::size_t>> PluralCategories(Language language) {
  static constexpr std::pair<std::string_view, std::size_t> kEnglish[] = {{"one", 1}, {"other", 2}};
  static constexpr std::pair<std::string_view, std::size_t> kRussian[] = {
      {"one", 1}, {"few", 2}, {"many", 5}, {"other", 5}};
  if (language == Language::kEnglish) return kEnglish;
  return kRussian;
}

// A word: a string; a template, {"text": ...}; a count's templates by
// category, {"one": ..., "other": ...}.
void AppendWord(const PageWord& word, Language language, std::string& out) {
  if (word.arguments == PageArguments::kNone) {
    AppendJson(tavrelcod::PageWordTemplate(word, language), out);
    return;
  }
  out += '{';
  if (word.arguments == PageArguments::kCount) {
    bool first = true;
    for (const auto& [category, count] : PluralCategories(language)) {
      if (!first) out += ',';
      first = false;
      AppendJson(category, out);
      out += ':';
      AppendJson(tavrelcod::PageWordTemplate(word, language, count), out);
    }
  } else {
    AppendJson("text", out);
    out += ':';
    AppendJson(tavrelcod::PageWordTemplate(word, language), out);
  }
  out += '}';
}

std::string WordsScript() {
  std::string out =
      "// The page's words, written by the build from the message catalogue.\n"
      "'use strict';\n"
      "const pageWords = {";
  for (const auto& [code, language] :
       {std::pair{"ru", Language::kRussian}, std::pair{"en", Language::kEnglish}}) {
    if (out.back() != '{') out += ',';
    out += "\n  ";
    AppendJson(code, out);
    out += ": {";
    for (const PageWord& word : tavrelcod::PageWords()) {
      if (out.back() != '{') out += ',';
      out += "\n    ";
      AppendJson(tavrelcod::MessageKey(word.id), out);
      out += ": ";
      AppendWord(word, language, out);
    }
    out += "\n  }";
  }
  out += "\n};\n";
  return out;
}

// The word that the page's data-text name stands for: "linesLabel" is
// "page-lines-label".
const PageWord* FindPageWord(std::string_view name) {
  std::string key = "page-";
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') {
      key += '-';
      key += static_cast<char>(c - 'A' + 'a');
    } else {
      key += c;
    }
  }
  for (const PageWord& word : tavrelcod::PageWords()) {
    if (tavrelcod::MessageKey(word.id) == key) return &word;
  }
  return nullptr;
}

// The page with its words filled in: each element's text up to the next
// tag. Fails on a name that the catalogue does not hold.
bool FillPage(std::string_view page, std::string& out) {
  static constexpr std::string_view kName = "data-text=\"";
  for (std::size_t at; (at = page.find(kName)) != std::string_view::npos;) {
    const std::size_t name_start = at + kName.size();
    const std::size_t name_end = page.find('"', name_start);
    const std::size_t tag_end = page.find('>', name_end);
    const std::size_t text_end = page.find('<', tag_end);
    if (name_end == std::string_view::npos || tag_end == std::string_view::npos ||
        text_end == std::string_view::npos) {
      std::cerr << "tavrelcod_web_words: an element of data-text is not closed\n";
      return false;
    }
    const std::string_view name = page.substr(name_start, name_end - name_start);
    const PageWord* word = FindPageWord(name);
    if (word == nullptr || word->arguments != PageArguments::kNone) {
      std::cerr << "tavrelcod_web_words: no word of the page is called " << name << "\n";
      return false;
    }
    const std::string_view tag = page.substr(0, tag_end + 1);
    out += tag;
    const bool english = tag.substr(tag.rfind('<')).find("lang=\"en\"") != std::string_view::npos;
    AppendHtml(
        tavrelcod::PageWordTemplate(*word, english ? Language::kEnglish : Language::kRussian), out);
    page.remove_prefix(text_end);
  }
  out += page;
  return true;
}

bool Write(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::cerr << "tavrelcod_web_words: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: tavrelcod_web_words PAGE OUT_PAGE OUT_WORDS\n";
    return 2;
  }
  std::ifstream source(argv[1], std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  if (!source) {
    std::cerr << "tavrelcod_web_words: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string filled;
  if (!FillPage(page, filled)) return 1;
  return Write(argv[2], filled) && Write(argv[3], WordsScript()) ? 0 : 1;
}
