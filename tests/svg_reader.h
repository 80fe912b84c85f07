// Reading the SVG pictures back for tests, with libxml2: the document's
// size, the dots of every path in <defs>, and the glyphs, outlines and
// titles of each screen (or chart cell), by where they are drawn.
//
// It knows only SVG: a <use> is resolved through its href to the path it
// draws, a path's data is read as the rectangles of its dots, and a group's
// translate() is where its contents stand. What the dots should be is the
// tests' business.

#ifndef TAVRELCOD_TESTS_SVG_READER_H_
#define TAVRELCOD_TESTS_SVG_READER_H_

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrelcod::testing {

/// A dot's top left corner, in picture units.
using Dot = std::pair<int, int>;

struct SvgUse {
  std::string href;  // without the '#'
  int x = 0;
  int y = 0;
  std::string fill_opacity;
};

struct SvgRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string fill;
  std::string title;
};

struct SvgText {
  std::string cls;
  std::string text;
};

/// A <g class="screen">, <g class="cell"> or <g class="custom">, with what
/// is drawn in it.
struct SvgGroup {
  int x = 0;  // its translate()
  int y = 0;
  std::string title;
  std::vector<SvgUse> dots;       // lit dots on the glass (in <g class="dots">)
  std::vector<SvgUse> past_edge;  // in <g class="past-edge">
  std::string past_edge_title;
  std::vector<SvgRect> past_edge_rects;
  std::vector<SvgRect> outlines;  // in <g class="differs">
  std::vector<SvgRect> rects;     // directly in the group
  std::vector<SvgUse> uses;       // directly in the group
  std::vector<SvgText> texts;     // anywhere in the group
};

struct SvgPicture {
  std::string width;  // as written: "80.5mm"
  std::string height;
  std::vector<double> view_box;
  std::string title;
  /// The dots of each path of <defs> by id: the corner of each rectangle.
  std::map<std::string, std::set<Dot>> paths;
  /// The size of every dot rectangle seen, to check they are all alike.
  std::set<std::pair<int, int>> dot_sizes;
  std::vector<SvgGroup> screens;
  std::vector<SvgGroup> cells;
  std::vector<SvgGroup> customs;  // a chart's custom glyphs, under its codes
  std::set<std::string> pattern_ids;
};

namespace svg_internal {

inline std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) {
    // xlink:href lives in the XLink namespace.
    value = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>(name),
                         reinterpret_cast<const xmlChar*>("http://www.w3.org/1999/xlink"));
  }
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

inline bool Is(xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name);
}

inline std::string Text(xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

inline int Int(const std::string& text) {
  std::size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size()) throw std::runtime_error("not a whole number: " + text);
  return value;
}

// The title child of a node, if any.
inline std::string TitleOf(xmlNode* node) {
  for (xmlNode* c = node->children; c; c = c->next) {
    if (Is(c, "title")) return Text(c);
  }
  return {};
}

inline SvgUse UseOf(xmlNode* node) {
  SvgUse use;
  use.href = Attribute(node, "href");
  if (!use.href.empty() && use.href[0] == '#') use.href.erase(0, 1);
  use.x = Int(Attribute(node, "x"));
  use.y = Int(Attribute(node, "y"));
  use.fill_opacity = Attribute(node, "fill-opacity");
  return use;
}

inline SvgRect RectOf(xmlNode* node) {
  SvgRect rect;
  const std::string x = Attribute(node, "x");
  const std::string y = Attribute(node, "y");
  rect.x = x.empty() ? 0 : Int(x);
  rect.y = y.empty() ? 0 : Int(y);
  const std::string w = Attribute(node, "width");
  const std::string h = Attribute(node, "height");
  rect.width = w.empty() || w.back() == '%' ? 0 : Int(w);
  rect.height = h.empty() || h.back() == '%' ? 0 : Int(h);
  rect.fill = Attribute(node, "fill");
  rect.title = TitleOf(node);
  return rect;
}

// Path data of dots: "Mx yhWvHh-Wz" again and again.
inline void ReadDots(const std::string& d, std::set<Dot>& dots,
                     std::set<std::pair<int, int>>& sizes) {
  std::size_t i = 0;
  const auto number = [&]() {
    std::size_t used = 0;
    const int n = std::stoi(d.substr(i), &used);
    i += used;
    return n;
  };
  const auto expect = [&](char c) {
    if (i >= d.size() || d[i] != c) {
      throw std::runtime_error("path data: expected '" + std::string(1, c) + "' at " +
                               std::to_string(i) + " of " + d);
    }
    ++i;
  };
  while (i < d.size()) {
    expect('M');
    const int x = number();
    expect(' ');
    const int y = number();
    expect('h');
    const int w = number();
    expect('v');
    const int h = number();
    expect('h');
    if (number() != -w) throw std::runtime_error("path data: a dot that is no rectangle: " + d);
    expect('z');
    if (!dots.emplace(x, y).second) throw std::runtime_error("path data: a dot twice: " + d);
    sizes.emplace(w, h);
  }
}

inline std::pair<int, int> Translate(const std::string& transform) {
  int x = 0;
  int y = 0;
  if (std::sscanf(transform.c_str(), "translate(%d,%d)", &x, &y) != 2) {
    throw std::runtime_error("not a translate(): " + transform);
  }
  return {x, y};
}

inline void ReadGroup(xmlNode* node, SvgGroup& group, std::string_view within) {
  for (xmlNode* c = node->children; c; c = c->next) {
    if (Is(c, "use")) {
      if (within == "dots") {
        group.dots.push_back(UseOf(c));
      } else if (within == "past-edge") {
        group.past_edge.push_back(UseOf(c));
      } else {
        group.uses.push_back(UseOf(c));
      }
    } else if (Is(c, "rect")) {
      if (within == "differs") {
        group.outlines.push_back(RectOf(c));
      } else if (within == "past-edge") {
        group.past_edge_rects.push_back(RectOf(c));
      } else {
        group.rects.push_back(RectOf(c));
      }
    } else if (Is(c, "text")) {
      group.texts.push_back(SvgText{Attribute(c, "class"), Text(c)});
    } else if (Is(c, "g")) {
      const std::string cls = Attribute(c, "class");
      if (cls == "past-edge") group.past_edge_title = TitleOf(c);
      ReadGroup(c, group, cls.empty() ? within : std::string_view(cls));
    }
  }
}

}  // namespace svg_internal

/// Parses `svg` with libxml2; throws std::runtime_error when it is not
/// well-formed XML or not SVG as the pictures write it.
inline SvgPicture ReadSvg(const std::string& svg) {
  using namespace svg_internal;
  xmlDoc* doc =
      xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "picture.svg", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  if (!doc) throw std::runtime_error("not well-formed XML");
  struct Free {
    xmlDoc* doc;
    ~Free() { xmlFreeDoc(doc); }
  } free_doc{doc};
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root || !Is(root, "svg") || !root->ns ||
      std::string_view(reinterpret_cast<const char*>(root->ns->href)) !=
          "http://www.w3.org/2000/svg") {
    throw std::runtime_error("no <svg> root in the SVG namespace");
  }
  SvgPicture picture;
  picture.width = Attribute(root, "width");
  picture.height = Attribute(root, "height");
  {
    double a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(Attribute(root, "viewBox").c_str(), "%lf %lf %lf %lf", &a, &b, &c, &d) == 4) {
      picture.view_box = {a, b, c, d};
    }
  }
  picture.title = TitleOf(root);
  for (xmlNode* c = root->children; c; c = c->next) {
    if (Is(c, "defs")) {
      for (xmlNode* def = c->children; def; def = def->next) {
        if (Is(def, "path")) {
          ReadDots(Attribute(def, "d"), picture.paths[Attribute(def, "id")], picture.dot_sizes);
        } else if (Is(def, "pattern")) {
          picture.pattern_ids.insert(Attribute(def, "id"));
        }
      }
    } else if (Is(c, "g")) {
      const std::string cls = Attribute(c, "class");
      if (cls != "screen" && cls != "cell" && cls != "custom") continue;
      SvgGroup group;
      std::tie(group.x, group.y) = Translate(Attribute(c, "transform"));
      group.title = TitleOf(c);
      ReadGroup(c, group, "");
      (cls == "screen" ? picture.screens
       : cls == "cell" ? picture.cells
                       : picture.customs)
          .push_back(std::move(group));
    }
  }
  return picture;
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_SVG_READER_H_
