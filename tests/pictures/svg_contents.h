/*
 * Turns the text of an SVG into plain values that tests can query. ReadSvgPicture parses the XML,
 * walks all elements and copies out paths, classed rectangles and texts. The lookups return
 * pointers into the picture itself, so it must be kept in a variable while they are used.
 */
#pragma once
// An SVG picture read back: its named paths and rectangles by class, and its texts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/picture_test_kit.h"

namespace lokr::testing {

struct SvgPath {
  std::string role, name;
  std::vector<pictures::Point> points;
};

struct SvgRect {
  std::string role, name;
  pictures::Box box;
};

struct SvgPicture {
  std::vector<SvgPath> paths;
  std::vector<SvgRect> rects;  // those with a class only
  std::vector<std::string> texts;

  std::vector<const SvgPath*> Paths(const std::string& role) const {
    std::vector<const SvgPath*> out;
    for (const SvgPath& p : paths)
      if (p.role == role) out.push_back(&p);
    return out;
  }
  // Gives the first match, or null when there is none.
  const SvgPath* Path(const std::string& role, const std::string& name) const {
    for (const SvgPath& p : paths)
      if (p.role == role && p.name == name) return &p;
    return nullptr;
  }
  bool HasText(const std::string& text) const {
    for (const std::string& t : texts)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
};

// Stops at the first three items that do not parse; the command letter is read but not checked.
inline std::vector<pictures::Point> SvgPathPoints(const std::string& d) {
  std::vector<pictures::Point> points;
  std::istringstream in(d);
  char command;
  double x, y;
  while (in >> command >> x >> y) points.push_back({x, y});
  return points;
}

// Fails the test when the text is not XML.
inline SvgPicture ReadSvgPicture(const std::string& svg) {
  std::string error;
  const auto root = XmlReader(svg).Document(error);
  EXPECT_TRUE(root) << error;
  SvgPicture out;
  if (!root) return out;
  EXPECT_EQ(root->name, "svg");
  std::vector<const XmlElement*> all;
  AllElements(*root, all);
  // A missing attribute reads as an empty string, so a path without a class is kept with an empty
  // role.
  const auto attribute = [](const XmlElement& e, const char* name) {
    const auto it = e.attributes.find(name);
    return it == e.attributes.end() ? std::string() : it->second;
  };
  for (const XmlElement* e : all) {
    if (e->name == "text") out.texts.push_back(e->text);
    const std::string role = attribute(*e, "class");
    if (e->name == "path")
      out.paths.push_back({role, attribute(*e, "data-name"), SvgPathPoints(attribute(*e, "d"))});
    if (e->name == "rect" && !role.empty()) {
      // stod throws on an empty string, so a classed rectangle must have all four numbers. The box
      // holds edges: x 10 and width 30 give a right edge of 40.
      const double x = std::stod(attribute(*e, "x")), y = std::stod(attribute(*e, "y"));
      out.rects.push_back(
          {role,
           attribute(*e, "data-name"),
           {x, y, x + std::stod(attribute(*e, "width")), y + std::stod(attribute(*e, "height"))}});
    }
  }
  return out;
}

}  // namespace lokr::testing
