#pragma once
// Helpers the entry-screen tests share: running one screen directly on a session's
// program state, and the key scripts of the usual paths.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "platform/front_end.h"
#include "platform/key_code.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace lokr::testing {

// How a screen run on its own ended.
struct Outcome {
  enum Kind { kReturned, kTransfer, kFailure, kStillWaiting } kind = kReturned;
  ScreenId next = ScreenId::kEnd;  // for kTransfer
  int failure = 0;                 // for kFailure
};

// Runs `screen` on the session's App with the session's script (no top loop around it).
inline Outcome RunAlone(ScriptedSession& s, const std::function<void(App&)>& screen) {
  try {
    screen(s.app());
    return {Outcome::kReturned};
  } catch (const Transfer& t) {
    return {Outcome::kTransfer, t.next};
  } catch (const Failure& f) {
    return {Outcome::kFailure, ScreenId::kEnd, f.number()};
  } catch (const InputEnded&) {
    return {Outcome::kStillWaiting};
  }
}

// One key code per character.
inline std::vector<int> Chars(std::string_view typed) {
  std::vector<int> keys;
  for (char c : typed) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

inline std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}

inline void Script(ScriptedSession& s, const std::vector<int>& keys) {
  for (int k : keys) s.script().Key(k);
}

// F1 and Enter: the sample value of a field.
inline const std::vector<int> kSample = {key::kF1, key::kEnter};

// From the main menu through the parameter entry with every sample value and the
// default detector type; the phase-margin screen follows.
inline void ScriptSampleParameters(ScriptedSession& s) {
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) Script(s, kSample);
  s.script().Key(key::kEnter);  // the detector pop-up
  for (int field = 5; field <= 10; ++field) Script(s, kSample);
}

}  // namespace lokr::testing
