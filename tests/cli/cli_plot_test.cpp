// lokr plot run as the real program: pictures of a design in each format, the screen's
// own page pixel for pixel against the page the screens draw, and bad options that
// write nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "pictures/picture_test_kit.h"
#include "platform/graphics_png.h"
#include "platform/key_code.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

// Runs lokr plot and examines the files it writes. For --screen, the PNG is decoded and compared
// pixel by pixel with the page the screens draw after the same design is typed in; for SVG, the
// XML is read and its curve points and texts are checked; PDF and PNG are checked for size and
// format. The screen test writes its pictures first and then queues keys and checks in one script,
// and nothing of that script happens until Run. The last test makes sure that a refused or failed
// plot leaves no file behind.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One design in two spellings, typed and args, which must mean the same values: .796 on the screen
// is 796m on the command line.
struct ScreenCase {
  const char* name;
  std::vector<std::string> typed;  // PM, BW, KV, KD, then KA, N, BV, KO, BO, FR
  std::string r2;
  // A negative number means the count is not fixed here but taken from the warnings lokr design
  // prints for the same options.
  int boxes;  // warning boxes answered with Enter on the way
  std::vector<std::string> args;
};

const ScreenCase kScreenCases[] = {
    {"worked example",
     {"45", "1000", "1000000", ".796", "1", "100", "1000000", "100000", "1500", "100000"},
     "1000",
     0,
     {"--pm", "45", "--bw", "1k", "--kv", "1MHz/V", "--kd", "796m", "--n", "100", "--fr", "100kHz",
      "--r2", "1kOhm"}},
    {"low op-amp gain: warnings answered with Enter",
     {"30", "5000", "1E7", ".5", "1", "10", "1E6", "20", "1500", "1E6"},
     "2200",
     -1,
     {"--pm", "30", "--bw", "5k", "--kv", "10meg", "--kd", "0.5", "--n", "10", "--ko", "20", "--fr",
      "1MHz", "--r2", "2.2k"}},
};

// The decoded PNG against the page: every pixel the palette colour of its index.
int DifferingPixels(const std::string& png, const GraphicsScreen& page) {
  RgbImage image;
  // The size is looked at only after decoding succeeds, and -1 can never equal the expected 0, so
  // a bad or wrongly sized picture fails without reading outside it.
  if (!DecodePng(png, image) || image.width != kGraphicsWidth || image.height != kGraphicsHeight)
    return -1;
  int differing = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const auto& want = kEgaPalette[page.GetPixel(x, y)];
      const uint8_t* got = image.At(x, y);
      // The three channel tests are joined with ||, so a pixel adds 1 however many of its channels
      // differ.
      differing += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
    }
  return differing;
}

TEST(CommandLinePlot, ScreenPngIsThePlotPageTheScreensDraw) {
  for (const ScreenCase& c : kScreenCases) {
    SCOPED_TRACE(c.name);
    ScriptedSession s;
    // Both pictures must exist before the script runs, because the checks queued below read them
    // while the screens are showing the pages.
    for (const bool step : {false, true}) {
      std::vector<std::string> args = {"plot", "--screen", "-o", step ? "step.png" : "bode.png"};
      if (step) args.push_back("--step");
      args.insert(args.end(), c.args.begin(), c.args.end());
      const LokrResult r = RunLokr(s.folder(), args);
      ASSERT_EQ(r.status, 0) << r.err;
    }
    int boxes = c.boxes;
    if (boxes < 0) {
      const LokrResult r = RunLokr(s.folder(), [&] {
        std::vector<std::string> a = {"design"};
        a.insert(a.end(), c.args.begin(), c.args.end());
        return a;
      }());
      boxes = 0;
      // Each "warning " on standard error stands for one box on the screens. The search resumes
      // one character after the last hit, so a text with warnings 1 and 4 gives 2.
      for (size_t at = r.err.find("warning "); at != std::string::npos;
           at = r.err.find("warning ", at + 1))
        ++boxes;
      // A count of zero would mean this case no longer exercises the warning boxes it is here for.
      ASSERT_GT(boxes, 0) << r.err;
    }

    ScriptedFrontEnd& k = s.script();
    k.Key(key::kF1);
    for (size_t i = 0; i < 4; ++i) k.Text(c.typed[i]);
    k.Key(key::kEnter);  // the default detector type
    for (size_t i = 4; i < c.typed.size(); ++i) k.Text(c.typed[i]);
    // The integrator's box, when there is one, comes before R2 is typed.
    const bool integrator_box = boxes > 0 && c.typed[7] == "20";
    // A script key goes to whatever is on the screen, so a box left unanswered here would take the
    // R2 digits instead.
    if (integrator_box) k.Key(key::kEnter);
    k.Text(c.r2);
    k.Key(key::kEnter);
    // The integrator's box has already used one Enter: of three boxes, one is answered before R2
    // and two here.
    for (int i = integrator_box ? 1 : 0; i < boxes; ++i) k.Key(key::kEnter);
    // A failed ASSERT inside a callback leaves only that callback, and a callback that is not
    // reached reports nothing, so the count afterwards proves both comparisons ran.
    int checks = 0;
    k.Then([&](const Display& d) {
       ASSERT_TRUE(d.graphics_mode());
       EXPECT_EQ(DifferingPixels(ReadBytes(s.folder() / "bode.png"), d.graphics), 0);
       ++checks;
     })
        .Key(key::kTab)
        .Then([&](const Display& d) {
          // Tab has switched the page from the Bode plot to the step response, so the other
          // picture is the one to compare.
          EXPECT_EQ(DifferingPixels(ReadBytes(s.folder() / "step.png"), d.graphics), 0);
          ++checks;
        });
    s.Run();
    EXPECT_EQ(checks, 2);
  }
}

struct Svg {
  std::vector<size_t> curve_points;
  std::vector<std::string> texts;
  // Matches part of a text, so "PM " finds a label whatever figure follows it.
  bool Has(const std::string& t) const {
    for (const std::string& s : texts)
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
};

// Unreadable XML records a failure and gives an empty Svg, so the caller's own checks fail as well
// instead of crashing.
Svg ReadSvg(const fs::path& path) {
  const std::string text = ReadBytes(path);
  std::string error;
  const auto root = XmlReader(text).Document(error);
  EXPECT_TRUE(root) << error;
  Svg out;
  if (!root) return out;
  std::vector<const XmlElement*> all;
  AllElements(*root, all);
  for (const XmlElement* e : all) {
    if (e->name == "text") out.texts.push_back(e->text);
    const auto cls = e->attributes.find("class");
    if (cls == e->attributes.end() || cls->second != "curve") continue;
    const std::string& d = e->attributes.at("d");
    // Each M or L in the path data places one point: "M0 0L1 1L2 2" counts as 3.
    out.curve_points.push_back(std::count(d.begin(), d.end(), 'M') +
                               std::count(d.begin(), d.end(), 'L'));
  }
  return out;
}

TEST(CommandLinePlot, TheNewUsersBodePlotReadsAtAGlance) {
  ScriptedSession s;
  const LokrResult r = RunLokr(s.folder(), {"plot", "--bode", "-o", "bode.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Saved bode.svg\n");
  const Svg svg = ReadSvg(s.folder() / "bode.svg");
  // Five curves of 500 points each; a missing curve and a shortened one both break the equality.
  EXPECT_EQ(svg.curve_points, (std::vector<size_t>(5, 500)));
  // The bytes E2 80 94 are the UTF-8 form of the long dash in the title. With no design file
  // given, the title starts with LOKR.
  for (const char* text :
       {"Open loop |G|", "Closed loop", "Error 1/|1+G|", "Loop filter", "Phase margin (left axis)",
        "Gain (dB)", "1 kHz", "Phase margin at fo", "PM ", "LOKR \xE2\x80\x94 Bode plot"})
    EXPECT_TRUE(svg.Has(text)) << text;
}

TEST(CommandLinePlot, FormatsSizesThemesAndRanges) {
  ScriptedSession s;
  const fs::path f = s.folder();
  // The upper-case extension must still select PDF, and the name is kept as typed.
  ASSERT_EQ(RunLokr(f, {"plot", "--step", "-o", "step.PDF", "--size", "500x300"}).status, 0);
  const std::string pdf = ReadBytes(f / "step.PDF");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 500 300 ]"), std::string::npos);

  ASSERT_EQ(RunLokr(f, {"plot", "-o", "dark.png", "--theme", "dark", "--size", "800x500"}).status,
            0);
  RgbImage image;
  ASSERT_TRUE(DecodePng(ReadBytes(f / "dark.png"), image));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 500);
  // The three channels of the corner pixel add up to 765 for white, so a sum below 150 shows that
  // the dark background was painted.
  EXPECT_LT(image.At(0, 0)[0] + image.At(0, 0)[1] + image.At(0, 0)[2], 150);

  ASSERT_EQ(RunLokr(f, {"plot", "-o", "wide.svg", "--from", "10", "--to", "1meg"}).status, 0);
  const Svg wide = ReadSvg(f / "wide.svg");
  // The wider range of 10 Hz to 1 MHz has its own number of points, 601 where the default range
  // gives 500.
  EXPECT_EQ(wide.curve_points, (std::vector<size_t>(5, 601)));
  EXPECT_TRUE(wide.Has("1 MHz"));
  EXPECT_TRUE(wide.Has("10 Hz"));

  // A design file names the picture; an existing picture is replaced whole.
  ASSERT_EQ(RunLokr(f, {"design", "-o", "myloop"}).status, 0);
  ASSERT_EQ(RunLokr(f, {"plot", "myloop.lkr", "-o", "wide.svg"}).status, 0);
  // The name in the title comes from the design file, in upper case, which also shows that the
  // earlier wide.svg is gone.
  EXPECT_TRUE(ReadSvg(f / "wide.svg").Has("MYLOOP \xE2\x80\x94 Bode plot"));
}

TEST(CommandLinePlot, BadOptionsAndUnwritableTargetsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* on_stderr;
  };
  // Status 2 is for options, 3 for a design that stops at a warning and 1 for a target that cannot
  // be written: a symbolic link gives error 75 and a folder that does not exist gives error 53.
  const Case cases[] = {
      {{"plot", "--bode"}, 2, "-o"},
      {{"plot", "-o", "x.txt"}, 2, "-o: 'x.txt'"},
      {{"plot", "--screen", "-o", "x.svg"}, 2, "--screen"},
      {{"plot", "--screen", "--size", "800x500", "-o", "x.png"}, 2, "--screen"},
      {{"plot", "--size", "10x10", "-o", "x.png"}, 2, "--size"},
      {{"plot", "--size", "big", "-o", "x.png"}, 2, "--size"},
      {{"plot", "--theme", "blue", "-o", "x.png"}, 2, "--theme"},
      {{"plot", "--bode", "--step", "-o", "x.png"}, 2, "--step"},
      {{"plot", "--step", "--from", "1", "-o", "x.png"}, 2, "--from"},
      {{"plot", "--from", "1k", "--to", "10", "-o", "x.png"}, 2, "--to"},
      {{"plot", "--pm", "95", "-o", "x.png"}, 3, "warning 3"},
      {{"plot", "-o", "link.svg"}, 1, "lokr: error 75"},
      {{"plot", "-o", "nofolder/x.svg"}, 1, "lokr: error 53"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    ScriptedSession s;
    // The link points at a file that does not exist, so writing through it would create
    // target.svg, which is looked for below.
    fs::create_symlink(s.folder() / "target.svg", s.folder() / "link.svg");
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.on_stderr), std::string::npos) << r.err;
    for (const char* name : {"x.txt", "x.svg", "x.png", "target.svg"})
      EXPECT_FALSE(fs::exists(s.folder() / name)) << name;
    size_t entries = 0;
    // Counts what is in the folder apart from .CFG files; the iterator lists the link itself even
    // though its target is missing.
    for (const auto& e : fs::directory_iterator(s.folder()))
      entries += e.path().extension() != ".CFG";
    EXPECT_EQ(entries, 1u);  // the link alone: no temporary file left behind
  }
}

}  // namespace
}  // namespace lokr::testing
