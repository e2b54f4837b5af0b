#pragma once
// Reading pictures back in the picture tests: PNG bytes to RGB pixels, and a small XML
// reader for the SVG writer's output (elements, attributes, text; no DTD, no CDATA).

#include <png.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lokr::testing {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool colour_mapped = false;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline bool DecodePng(const std::string& bytes, RgbImage& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  out.colour_mapped = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<std::unique_ptr<XmlElement>> children;
};

// Parses a whole document; an error (a tag left open, a stray '<', a bad attribute)
// leaves `error` set and returns null.
class XmlReader {
 public:
  explicit XmlReader(const std::string& s) : s_(s) {}

  std::unique_ptr<XmlElement> Document(std::string& error) {
    SkipSpace();
    if (s_.compare(i_, 5, "<?xml") == 0) {
      const size_t end = s_.find("?>", i_);
      if (end == std::string::npos) return Fail(error, "unterminated declaration");
      i_ = end + 2;
    }
    SkipSpace();
    auto root = Element(error);
    SkipSpace();
    if (root && i_ != s_.size()) return Fail(error, "content after the root element");
    return root;
  }

 private:
  std::unique_ptr<XmlElement> Fail(std::string& error, const std::string& what) {
    if (error.empty()) error = what + " at " + std::to_string(i_);
    return nullptr;
  }
  void SkipSpace() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  std::string Name() {
    const size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == ':' || s_[i_] == '_'))
      ++i_;
    return s_.substr(start, i_ - start);
  }
  static bool Unescape(const std::string& raw, std::string& out) {
    static const std::map<std::string, char> entities = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] == '<') return false;
      if (raw[k] != '&') {
        out += raw[k];
        continue;
      }
      const size_t end = raw.find(';', k);
      if (end == std::string::npos) return false;
      const auto it = entities.find(raw.substr(k + 1, end - k - 1));
      if (it == entities.end()) return false;
      out += it->second;
      k = end;
    }
    return true;
  }

  std::unique_ptr<XmlElement> Element(std::string& error) {
    if (i_ >= s_.size() || s_[i_] != '<') return Fail(error, "expected '<'");
    ++i_;
    auto e = std::make_unique<XmlElement>();
    e->name = Name();
    if (e->name.empty()) return Fail(error, "element without a name");
    for (;;) {
      SkipSpace();
      if (s_.compare(i_, 2, "/>") == 0) {
        i_ += 2;
        return e;
      }
      if (i_ < s_.size() && s_[i_] == '>') {
        ++i_;
        break;
      }
      const std::string attribute = Name();
      if (attribute.empty() || s_.compare(i_, 2, "=\"") != 0) return Fail(error, "bad attribute");
      i_ += 2;
      const size_t end = s_.find('"', i_);
      if (end == std::string::npos) return Fail(error, "unterminated attribute");
      std::string value;
      if (!Unescape(s_.substr(i_, end - i_), value)) return Fail(error, "bad attribute text");
      if (!e->attributes.emplace(attribute, value).second) return Fail(error, "repeated attribute");
      i_ = end + 1;
    }
    for (;;) {
      const size_t lt = s_.find('<', i_);
      if (lt == std::string::npos) return Fail(error, "element " + e->name + " left open");
      if (!Unescape(s_.substr(i_, lt - i_), e->text)) return Fail(error, "bad text");
      i_ = lt;
      if (s_.compare(i_, 2, "</") == 0) {
        i_ += 2;
        if (Name() != e->name || i_ >= s_.size() || s_[i_] != '>')
          return Fail(error, "mismatched end of " + e->name);
        ++i_;
        return e;
      }
      auto child = Element(error);
      if (!child) return nullptr;
      e->children.push_back(std::move(child));
    }
  }

  const std::string& s_;
  size_t i_ = 0;
};

// Every element of the tree, depth first.
inline void AllElements(const XmlElement& e, std::vector<const XmlElement*>& out) {
  out.push_back(&e);
  for (const auto& c : e.children) AllElements(*c, out);
}

}  // namespace lokr::testing
