#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_code.h"

namespace lokr {
namespace {

using Millis = KeyDecoder::Millis;

std::vector<int> Codes(KeyDecoder& decoder) {
  std::vector<int> codes;
  for (const std::string& k : decoder.TakeKeys()) codes.push_back(KeyCode(k));
  return codes;
}

// All bytes in one read, then enough time for a pending Esc to count as a key.
std::vector<int> DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, Millis{0});
  decoder.Advance(Millis{1000});
  return Codes(decoder);
}

struct Case {
  const char* terminal;
  std::string bytes;
  int code;
};

// Byte sequences as the terminals send them (xterm in normal and application cursor
// mode, tmux and screen, rxvt, the Linux console, VT220-style emulators).
const Case kCases[] = {
    {"xterm", "\x1bOP", key::kF1},
    {"xterm", "\x1bOQ", key::kF2},
    {"xterm", "\x1bOR", key::kF3},
    {"xterm", "\x1bOS", key::kF4},
    {"xterm", "\x1b[15~", key::kF5},
    {"xterm", "\x1b[17~", key::kF6},
    {"xterm", "\x1b[18~", key::kF7},
    {"xterm", "\x1b[19~", key::kF8},
    {"xterm", "\x1b[20~", key::kF9},
    {"xterm", "\x1b[21~", key::kF10},
    {"xterm", "\x1b[1;2P", key::kShiftF1},
    {"xterm (old)", "\x1bO1;2P", key::kShiftF1},
    {"xterm (older)", "\x1bO2P", key::kShiftF1},
    {"xterm", "\x1b[A", key::kUp},
    {"xterm", "\x1b[B", key::kDown},
    {"xterm", "\x1b[C", key::kRight},
    {"xterm", "\x1b[D", key::kLeft},
    {"xterm app", "\x1bOA", key::kUp},
    {"xterm app", "\x1bOB", key::kDown},
    {"xterm app", "\x1bOC", key::kRight},
    {"xterm app", "\x1bOD", key::kLeft},
    {"xterm", "\x1b[1;5A", key::kUp},  // Ctrl-Up
    {"xterm", "\x1b[H", key::kHome},
    {"xterm", "\x1b[F", key::kEnd},
    {"xterm app", "\x1bOH", key::kHome},
    {"xterm app", "\x1bOF", key::kEnd},
    {"xterm", "\x1b[5~", key::kPgUp},
    {"xterm", "\x1b[6~", key::kPgDn},
    {"xterm", "\x1b[2~", key::kInsert},
    {"xterm", "\x1b[3~", key::kDelete},
    {"xterm", "\x1b[1;2Q", 85 * 256},   // Shift-F2, a key of its own on the PC
    {"xterm", "\x1b[1;5P", 94 * 256},   // Ctrl-F1
    {"xterm", "\x1b[1;3P", 104 * 256},  // Alt-F1
    {"xterm", "\x1b[15;2~", 88 * 256},  // Shift-F5
    {"xterm", "\x1bOM", key::kEnter},   // keypad Enter
    {"tmux", "\x1bOP", key::kF1},
    {"tmux", "\x1b[1;2P", key::kShiftF1},
    {"tmux", "\x1b[1~", key::kHome},
    {"tmux", "\x1b[4~", key::kEnd},
    {"tmux", "\x1b[5~", key::kPgUp},
    {"tmux", "\x1b[6~", key::kPgDn},
    {"tmux", "\x1bOA", key::kUp},
    {"vt220", "\x1b[11~", key::kF1},
    {"vt220", "\x1b[12~", key::kF2},
    {"vt220", "\x1b[13~", key::kF3},
    {"vt220", "\x1b[14~", key::kF4},
    {"vt220", "\x1b[11;2~", key::kShiftF1},
    {"rxvt", "\x1b[23~", key::kShiftF1},
    {"rxvt", "\x1b[24~", 85 * 256},
    {"rxvt", "\x1b[34~", 93 * 256},  // Shift-F10
    {"rxvt", "\x1b[7~", key::kHome},
    {"rxvt", "\x1b[8~", key::kEnd},
    {"rxvt", "\x1b[a", key::kUp},     // Shift-Up
    {"rxvt", "\x1bOd", key::kLeft},   // Ctrl-Left
    {"rxvt", "\x1b[5^", key::kPgUp},  // Ctrl-PgUp
    {"rxvt", "\x1b[11^", 94 * 256},   // Ctrl-F1
    {"linux", "\x1b[[A", key::kF1},
    {"linux", "\x1b[[B", key::kF2},
    {"linux", "\x1b[[C", key::kF3},
    {"linux", "\x1b[[D", key::kF4},
    {"linux", "\x1b[[E", key::kF5},
    {"linux", "\x1b[17~", key::kF6},
    {"linux", "\x1b[21~", key::kF10},
    {"linux", "\x1b[23~", key::kShiftF1},  // the console sends Shift-F1 as F11
    {"linux", "\x1b[1~", key::kHome},
    {"linux", "\x1b[4~", key::kEnd},
    {"linux", "\x1b[A", key::kUp},
    {"any", "\t", key::kTab},
    {"any", "\x7f", key::kBackspace},
    {"any", "\x08", key::kBackspace},
    {"any", "\r", key::kEnter},
    {"any", "\n", key::kEnter},
    {"any", "\x03", 3},  // Ctrl-C is a key
    {"any", "\x1b", key::kEsc},
    {"any", "a", 'a'},
    {"any", "Q", 'Q'},
    {"any", " ", ' '},
    {"any", "~", '~'},
    {"any", "\x1bx", 45 * 256},  // Alt-X: the PC sends the scan code alone
    {"any",
     "\x1b"
     "5",
     124 * 256},                     // Alt-5
    {"utf-8", "\xc3\xa9", 0x82},     // e acute
    {"utf-8", "\xc3\xa4", 0x84},     // a umlaut
    {"utf-8", "\xcf\x80", 227},      // pi
    {"utf-8", "\xe2\x89\x88", 247},  // approximately equal
    {"utf-8", "\xc2\xbd", 0xAB},     // one half
    {"utf-8", "\xce\xb2", 225},      // Greek beta, shown by CP437's sharp s
    {"utf-8", "\xc2\xa0", 255},      // no-break space
};

TEST(KeyDecoder, DecodesTheSequencesOfCommonTerminals) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.terminal) + " " + testing::PrintToString(c.bytes));
    EXPECT_EQ(DecodeAll(c.bytes), std::vector<int>{c.code});
    // The same bytes one at a time, each read well inside the timeout.
    KeyDecoder split;
    for (size_t i = 0; i < c.bytes.size(); ++i)
      split.Feed(c.bytes.substr(i, 1), Millis{static_cast<long>(10 * i)});
    split.Advance(Millis{1000});
    EXPECT_EQ(Codes(split), std::vector<int>{c.code});
  }
}

TEST(KeyDecoder, DropsWhatHasNoKey) {
  const char* dropped[] = {
      "\xe2\x82\xac",      // the euro sign: not in code page 437
      "\xf0\x9f\x98\x80",  // an emoji
      "\x80",              // a stray continuation byte
      "\xc3",              // a character cut off
      "\xc0\xaf",          // an overlong form of '/'
      "\xed\xa0\x80",      // a surrogate
      "\x1b[200~",         // no key has this number
      "\x1b[?1;2c",        // a terminal's answer, not a key
      "\x1b[1;",           // a sequence cut off
      "\x1bO",             // ditto
  };
  for (const char* bytes : dropped) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(DecodeAll(bytes), std::vector<int>{});
  }
  EXPECT_EQ(DecodeAll(std::string(1, '\0')), std::vector<int>{});
}

// Answers to the start-up questions that come after their time are no keys, and keys
// around them still are.
TEST(KeyDecoder, LateTerminalAnswersAreNoKeys) {
  const Case answers[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\", 0},
      {"kitty error", "\x1b_Gi=31;EINVAL:Zero width/height not allowed\x1b\\", 0},
      {"xterm with sixel", "\x1b[?63;1;2;4;6;9;15;16;22;28c", 0},
      {"window size", "\x1b[4;500;800t", 0},
      {"colour report (BEL)", "\x1b]11;rgb:0000/0000/0000\x07", 0},
      {"colour report (ST)", "\x1b]11;rgb:0000/0000/0000\x1b\\", 0},
  };
  for (const Case& c : answers) {
    SCOPED_TRACE(c.terminal);
    EXPECT_EQ(DecodeAll("a" + c.bytes + "b\x1b[A"), (std::vector<int>{'a', 'b', key::kUp}));
    // Read in two parts, as a slow terminal sends it.
    KeyDecoder decoder;
    decoder.Feed(c.bytes.substr(0, 5), Millis{0});
    decoder.Feed(c.bytes.substr(5) + "z", Millis{10});
    EXPECT_EQ(Codes(decoder), std::vector<int>{'z'});
  }
}

TEST(KeyDecoder, SeveralKeysInOneRead) {
  EXPECT_EQ(DecodeAll("ab\x1b[Bc\r"), (std::vector<int>{'a', 'b', key::kDown, 'c', key::kEnter}));
  EXPECT_EQ(DecodeAll("\x1bOP\x1b[21~\x1b[1;2P"),
            (std::vector<int>{key::kF1, key::kF10, key::kShiftF1}));
  EXPECT_EQ(DecodeAll("x\xe2\x82\xacy"), (std::vector<int>{'x', 'y'}));
  // A broken sequence gives way to the key that interrupts it.
  EXPECT_EQ(DecodeAll("\x1b[1\x1b[A"), (std::vector<int>{key::kUp}));
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", Millis{1000});
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decoder.deadline(), Millis{1000} + KeyDecoder::kSequenceTimeout);
  decoder.Advance(Millis{1000} + KeyDecoder::kSequenceTimeout - Millis{1});
  EXPECT_EQ(Codes(decoder), std::vector<int>{});
  decoder.Advance(Millis{1000} + KeyDecoder::kSequenceTimeout);
  EXPECT_EQ(Codes(decoder), std::vector<int>{key::kEsc});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, EscFollowedQuicklyByASequence) {
  // Esc, then F2 within the same read and in the next one.
  EXPECT_EQ(DecodeAll("\x1b\x1bOQ"), (std::vector<int>{key::kEsc, key::kF2}));
  KeyDecoder decoder;
  decoder.Feed("\x1b", Millis{0});
  decoder.Feed("\x1bOQ", Millis{20});
  EXPECT_EQ(Codes(decoder), (std::vector<int>{key::kEsc, key::kF2}));
  // Esc pressed twice quickly: two Esc keys.
  EXPECT_EQ(DecodeAll("\x1b\x1b"), (std::vector<int>{key::kEsc, key::kEsc}));
}

TEST(KeyDecoder, EscThenLateBytesAreSeparateKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", Millis{0});
  decoder.Feed("[A", Millis{500});  // long after the timeout: Esc, '[' and 'A' were typed
  EXPECT_EQ(Codes(decoder), (std::vector<int>{key::kEsc, '[', 'A'}));
}

TEST(KeyDecoder, SplitReadsJoinWithinTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[", Millis{0});
  decoder.Feed("1;2", Millis{30});
  EXPECT_EQ(Codes(decoder), std::vector<int>{});
  // The timeout counts from the last byte that came.
  decoder.Advance(Millis{120});
  EXPECT_TRUE(decoder.waiting());
  decoder.Feed("P", Millis{125});
  EXPECT_EQ(Codes(decoder), std::vector<int>{key::kShiftF1});

  decoder.Feed("\xcf", Millis{200});
  decoder.Feed("\x80", Millis{210});
  EXPECT_EQ(Codes(decoder), std::vector<int>{227});

  // A sequence cut off for good is dropped, not typed as its characters.
  decoder.Feed("\x1b[1", Millis{300});
  decoder.Advance(Millis{300} + KeyDecoder::kSequenceTimeout);
  EXPECT_EQ(Codes(decoder), std::vector<int>{});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, KeyTextsAreThoseOfTheKeyboardBuffer) {
  KeyDecoder decoder;
  decoder.Feed("\x1bOPa\x7f", Millis{0});
  const std::vector<std::string> keys = decoder.TakeKeys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], std::string("\0;", 2));  // F1: character 0 and scan code 59
  EXPECT_EQ(keys[1], "a");
  EXPECT_EQ(keys[2], "\b");
  EXPECT_TRUE(decoder.TakeKeys().empty());
}

}  // namespace
}  // namespace lokr
