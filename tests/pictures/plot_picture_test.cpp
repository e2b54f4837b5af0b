// The pictures of the plots: the numbers inside them, the SVG read back as XML, the PNG
// of each theme, PDF and sizes, and golden pictures of the worked example.

#include "pictures/plot_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/frequency_response.h"
#include "pictures/picture_fixtures.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_kit.h"

namespace lokr::testing {
namespace {

using namespace pictures;

struct Path {
  std::string name;
  std::vector<Point> points;
};

// The curves of an SVG picture and its texts; fails the test when it is not XML.
struct SvgContents {
  std::vector<Path> curves;
  std::vector<std::string> texts;
  std::string width, height;
};

std::vector<Point> PathPoints(const std::string& d) {
  std::vector<Point> points;
  std::istringstream in(d);
  char command;
  double x, y;
  while (in >> command >> x >> y) {
    EXPECT_TRUE(command == (points.empty() ? 'M' : 'L')) << d.substr(0, 40);
    points.push_back({x, y});
  }
  return points;
}

SvgContents ReadSvg(const std::string& svg) {
  std::string error;
  const auto root = XmlReader(svg).Document(error);
  EXPECT_TRUE(root) << error;
  SvgContents out;
  if (!root) return out;
  EXPECT_EQ(root->name, "svg");
  out.width = root->attributes["width"];
  out.height = root->attributes["height"];
  std::vector<const XmlElement*> all;
  AllElements(*root, all);
  for (const XmlElement* e : all) {
    if (e->name == "text") out.texts.push_back(e->text);
    const auto cls = e->attributes.find("class");
    if (e->name == "path" && cls != e->attributes.end() && cls->second == "curve")
      out.curves.push_back({e->attributes.at("data-name"), PathPoints(e->attributes.at("d"))});
  }
  return out;
}

bool HasText(const SvgContents& svg, const std::string& text) {
  for (const std::string& t : svg.texts)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

class PlotPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { design_ = new FinishedDesign(FinishedWorkedExample()); }
  static void TearDownTestSuite() { delete design_; }
  const DesignState& ds() const { return design_->ds; }
  const PlotView& view() const { return design_->view; }
  static FinishedDesign* design_;
};
FinishedDesign* PlotPictures::design_ = nullptr;

TEST_F(PlotPictures, BodeCurvesAreTheEnginesSweepPointForPoint) {
  DesignState sweep_ds = ds();
  std::vector<BodePoint> engine;
  SweepBode(sweep_ds, view().start_decade, 0, [&](const BodePoint& p) { engine.push_back(p); });
  const DesignState before = ds();
  const PlotPicture picture(PlotKind::kBode, ds(), view(), {});
  ASSERT_EQ(picture.bode().points.size(), engine.size());
  ASSERT_EQ(engine.size(), 500u);
  for (size_t i = 0; i < engine.size(); ++i) {
    const BodePoint& a = picture.bode().points[i];
    const BodePoint& b = engine[i];
    ASSERT_EQ(std::memcmp(&a.f, &b.f, sizeof a.f), 0) << i;
    ASSERT_EQ(std::memcmp(&a.w, &b.w, sizeof a.w), 0) << i;
    ASSERT_EQ(std::memcmp(&a.r, &b.r, sizeof a.r), 0) << i;
  }
  // The screen's axis: four decades from 10^(D-3) Hz.
  EXPECT_DOUBLE_EQ(picture.bode().from_hz, std::pow(10.0, view().start_decade - 3));
  EXPECT_DOUBLE_EQ(picture.bode().to_hz, std::pow(10.0, view().start_decade + 1));
  // The design handed in is left alone.
  EXPECT_EQ(std::memcmp(&before, &ds(), sizeof before), 0);
}

TEST_F(PlotPictures, StepCurvesAreTheFormulasPoints) {
  const PlotPicture picture(PlotKind::kStepResponse, ds(), view(), {});
  ASSERT_EQ(picture.step().size(), 481u);
  for (int i = 1; i <= 481; i += 48) {
    const StepResponsePoint p = StepResponseAt(ds(), i);
    EXPECT_EQ(picture.step()[i - 1].frequency_step, p.frequency_step) << i;
    EXPECT_EQ(picture.step()[i - 1].phase_step, p.phase_step) << i;
  }
  // Independently: at WN*t = 0 the phase-step error is the whole step, and the
  // frequency-step error is 0 (in degrees per radian of step).
  EXPECT_NEAR(picture.step()[0].phase_step, 57.29578, 1e-3);
  EXPECT_NEAR(picture.step()[0].frequency_step, 0, 1e-6);
  // The underdamped second-order loop in closed form, per radian of step.
  const double z = ds().DF, s = std::sqrt(1 - z * z);
  ASSERT_LT(z, 1);
  for (int i = 1; i <= 481; i += 40) {
    const double x = (i - 1) / 48.0;  // WN*t
    const double a = std::sin(s * x) * std::exp(-z * x) / s;
    const double b = (std::cos(s * x) - z / s * std::sin(s * x)) * std::exp(-z * x);
    EXPECT_NEAR(picture.step()[i - 1].frequency_step / ds().DegPerRad, a, 2e-6) << i;
    EXPECT_NEAR(picture.step()[i - 1].phase_step / ds().DegPerRad, b, 2e-6) << i;
  }
}

TEST_F(PlotPictures, BodeSvgIsXmlWithOnePathPerCurveAndSearchableText) {
  const PlotPicture picture(PlotKind::kBode, ds(), view(), {});
  const SvgContents svg = ReadSvg(picture.Render(PictureFormat::kSvg));
  ASSERT_EQ(svg.curves.size(), 5u);
  std::set<std::string> names;
  for (const Path& p : svg.curves) {
    names.insert(p.name);
    EXPECT_EQ(p.points.size(), 500u) << p.name;
  }
  EXPECT_EQ(names,
            (std::set<std::string>{"open-loop", "closed-loop", "error", "filter", "phase-margin"}));
  EXPECT_EQ(svg.width, "720pt");
  EXPECT_EQ(svg.height, "450pt");
  for (const char* text :
       {"LOKR \xE2\x80\x94 Bode plot", "Open loop |G|", "Closed loop", "Error 1/|1+G|",
        "Loop filter", "Phase margin at fo", "1 kHz", "100 Hz", "10 kHz", "0 dB", "45\xC2\xB0",
        "fo", "f2", "f3", "R1", "C2", "Gain margin LO", "Gain margin HI"})
    EXPECT_TRUE(HasText(svg, text)) << text;
}

// The curve's coordinates follow from the sweep's floats by the view's scales: db_top
// at the top edge, 0..90 degrees from top to bottom.
TEST_F(PlotPictures, SvgCoordinatesFollowTheViewsScales) {
  for (const PlotView v : {view(), PlotView{view().start_decade - 1, 90, 90},
                           PlotView{view().start_decade + 1, 300, 0}}) {
    const PlotPicture picture(PlotKind::kBode, ds(), v, {});
    const SvgContents svg = ReadSvg(picture.Render(PictureFormat::kSvg));
    const PictureLayout l = LayoutFor(720, 450);
    const double db_top = v.db_top;
    const double decades = 4;
    for (const Path& p : svg.curves) {
      if (p.name != "open-loop" && p.name != "phase-margin") continue;
      for (size_t i = 0; i < p.points.size(); i += 37) {
        const BodePoint& bp = picture.bode().points[i];
        const double x =
            l.plot.left + (std::log10(bp.f) - (v.start_decade - 3)) / decades * l.plot.width();
        const double y = p.name == "open-loop" ? l.plot.top + (db_top - 20 * std::log10(bp.r.GOL)) /
                                                                  v.db_span * l.plot.height()
                                               : l.plot.top + bp.r.PHM / 90.0 * l.plot.height();
        EXPECT_NEAR(p.points[i].x, x, 0.006) << p.name << " " << i;
        EXPECT_NEAR(p.points[i].y, y, 0.006) << p.name << " " << i;
      }
    }
  }
}

TEST_F(PlotPictures, StepSvgHoldsBothCurvesOf481Points) {
  const PlotPicture picture(PlotKind::kStepResponse, ds(), view(), {});
  const SvgContents svg = ReadSvg(picture.Render(PictureFormat::kSvg));
  ASSERT_EQ(svg.curves.size(), 2u);
  for (const Path& p : svg.curves) EXPECT_EQ(p.points.size(), 481u) << p.name;
  for (const char* text : {"Step response", "Frequency step", "Phase step", "Damping factor",
                           "0.726", "Lock-in time TL"})
    EXPECT_TRUE(HasText(svg, text)) << text;
}

TEST_F(PlotPictures, AnotherRangeSweepsTheModelAt120PointsADecade) {
  PictureOptions options;
  options.range = FrequencyRange{10, 1e6};
  const PlotPicture picture(PlotKind::kBode, ds(), view(), options);
  const auto& points = picture.bode().points;
  ASSERT_EQ(points.size(), 601u);
  EXPECT_EQ(points.front().f, 10.0f);
  EXPECT_EQ(points.back().f, 1e6f);
  // The points of the screen's sweep that the range meets give the same response.
  DesignState copy = ds();
  SweepModel model(copy);
  const PointResponse r = model.Evaluate(copy, points[120].f, points[120].w, 0);
  EXPECT_EQ(std::memcmp(&r, &points[120].r, sizeof r), 0);
  EXPECT_NEAR(points[120].f, 100, 1e-4);
  const SvgContents svg = ReadSvg(picture.Render(PictureFormat::kSvg));
  for (const Path& p : svg.curves) EXPECT_EQ(p.points.size(), 601u) << p.name;
  EXPECT_TRUE(HasText(svg, "1 MHz"));
}

struct BadOption {
  const char* what;
  PictureOptions options;
  PictureFormat format;
};

TEST_F(PlotPictures, ImpossibleSizesAndRangesRaiseFailure5) {
  const auto with = [](double w, double h) {
    PictureOptions o;
    o.width = w;
    o.height = h;
    return o;
  };
  PictureOptions reversed;
  reversed.range = FrequencyRange{1e5, 10};
  PictureOptions zero_from;
  zero_from.range = FrequencyRange{0, 10};
  PictureOptions too_wide;
  too_wide.range = FrequencyRange{1e-10, 1e12};
  const BadOption cases[] = {
      {"tiny", with(10, 10), PictureFormat::kPng},
      {"huge", with(100000, 1000), PictureFormat::kSvg},
      {"too many pixels", with(10000, 10000), PictureFormat::kPng},
      {"nan", with(std::nan(""), 500), PictureFormat::kPdf},
  };
  for (const BadOption& c : cases) {
    const PlotPicture picture(PlotKind::kBode, ds(), view(), c.options);
    try {
      picture.Render(c.format);
      ADD_FAILURE() << c.what;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), 5) << c.what;
    }
  }
  for (const PictureOptions& o : {reversed, zero_from, too_wide}) {
    try {
      PlotPicture(PlotKind::kBode, ds(), view(), o);
      ADD_FAILURE() << o.range->from_hz;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), 5);
    }
  }
}

size_t CountColour(const RgbImage& image, Rgb c) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] == c.r && image.rgb[i + 1] == c.g && image.rgb[i + 2] == c.b) ++n;
  return n;
}

TEST_F(PlotPictures, PngOfEachThemeIsItsSizeAndHoldsTheCurveColours) {
  for (const PictureTheme theme : {PictureTheme::kLight, PictureTheme::kDark}) {
    const ThemeLook& look = LookOf(theme);
    PictureOptions options;
    options.theme = theme;
    for (const PlotKind kind : {PlotKind::kBode, PlotKind::kStepResponse}) {
      const PlotPicture picture(kind, ds(), view(), options);
      RgbImage image;
      ASSERT_TRUE(DecodePng(picture.Render(PictureFormat::kPng), image));
      EXPECT_EQ(image.width, 1600);
      EXPECT_EQ(image.height, 1000);
      const uint8_t* corner = image.At(0, 0);
      EXPECT_EQ((Rgb{corner[0], corner[1], corner[2]}), look.page) << int(theme);
      std::vector<const CurveLook*> curves = {&look.open_loop, &look.closed_loop, &look.error,
                                              &look.filter, &look.phase};
      if (kind == PlotKind::kStepResponse) curves = {&look.frequency_step, &look.phase_step};
      for (const CurveLook* c : curves)
        EXPECT_GT(CountColour(image, c->colour), 200u)
            << "theme " << int(theme) << " colour " << int(c->colour.r) << "," << int(c->colour.g)
            << "," << int(c->colour.b);
      // Grid, curves and text cover a good part of the page.
      const size_t pixels = static_cast<size_t>(image.width) * image.height;
      const size_t background = CountColour(image, look.page) +
                                (look.plot == look.page ? 0 : CountColour(image, look.plot));
      EXPECT_LT(background, pixels * 97 / 100);
    }
  }
}

TEST_F(PlotPictures, PdfIsOnePageOfTheGivenSizeInPoints) {
  PictureOptions options;
  options.width = 600;
  options.height = 400;
  const PlotPicture picture(PlotKind::kBode, ds(), view(), options);
  const std::string pdf = picture.Render(PictureFormat::kPdf);
  ASSERT_GT(pdf.size(), 1000u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 600 400 ]"), std::string::npos);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(PictureFormats, ChosenByTheFileNamesExtension) {
  EXPECT_EQ(FormatForFileName("bode.svg"), PictureFormat::kSvg);
  EXPECT_EQ(FormatForFileName("A.PDF"), PictureFormat::kPdf);
  EXPECT_EQ(FormatForFileName("dir.x/b.Png"), PictureFormat::kPng);
  EXPECT_EQ(FormatForFileName("bode.svg.txt"), std::nullopt);
  EXPECT_EQ(FormatForFileName("png"), std::nullopt);
}

// Golden pictures, looked at once by a person: the SVG must match byte for byte (it
// is written here, independent of cairo); the PNG, drawn by cairo with the system's
// fonts, within a small difference. LOKR_UPDATE_GOLDEN=1 rewrites both.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Updating() {
  const char* update = std::getenv("LOKR_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

void ExpectGoldenSvg(const std::string& svg, const std::string& name) {
  const std::string path = std::string(LOKR_SOURCE_DIR) + "/tests/golden/" + name + ".svg";
  if (Updating()) std::ofstream(path, std::ios::binary) << svg;
  EXPECT_EQ(svg, ReadAll(path)) << "differs from " << path;
}

void ExpectGoldenPng(const std::string& png, const std::string& name) {
  const std::string path = std::string(LOKR_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  if (Updating()) std::ofstream(path, std::ios::binary) << png;
  RgbImage actual, expected;
  ASSERT_TRUE(DecodePng(png, actual));
  ASSERT_TRUE(DecodePng(ReadAll(path), expected)) << path;
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  size_t differing = 0;
  for (size_t i = 0; i < actual.rgb.size(); i += 3)
    for (int k = 0; k < 3; ++k)
      if (std::abs(actual.rgb[i + k] - expected.rgb[i + k]) > 64) {
        ++differing;
        break;
      }
  // Glyph rasterising may differ between font versions; curves and grid may not.
  EXPECT_LT(differing, actual.rgb.size() / 3 / 100) << "pixels differ from " << path;
  if (differing >= actual.rgb.size() / 3 / 100) std::ofstream(name + ".actual.png") << png;
}

TEST_F(PlotPictures, GoldenBodePictureOfTheWorkedExample) {
  PictureOptions options;
  options.width = 800;
  options.height = 500;
  const PlotPicture picture(PlotKind::kBode, ds(), view(), options);
  ExpectGoldenSvg(picture.Render(PictureFormat::kSvg), "picture_bode_worked_example");
  ExpectGoldenPng(picture.Render(PictureFormat::kPng), "picture_bode_worked_example");
}

TEST_F(PlotPictures, GoldenDarkStepPictureOfTheWorkedExample) {
  PictureOptions options;
  options.width = 800;
  options.height = 500;
  options.theme = PictureTheme::kDark;
  const PlotPicture picture(PlotKind::kStepResponse, ds(), view(), options);
  ExpectGoldenSvg(picture.Render(PictureFormat::kSvg), "picture_step_dark");
  ExpectGoldenPng(picture.Render(PictureFormat::kPng), "picture_step_dark");
}

}  // namespace
}  // namespace lokr::testing
