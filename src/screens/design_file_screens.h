#pragma once
// The save and load screens of design files.

#include <filesystem>
#include <string>
#include <string_view>

#include "screens/app.h"

namespace lokr {

// The folder's full path on a line of its own, then the loadable files of the pattern
// ("*.LKR") in 18-character cells, four to a row, sorted, then the free space.
void ListFiles(Console& con, const std::filesystem::path& folder, std::string_view pattern);

// The save screen's listing of the pattern's files and its prompt for a name, with
// `extension` (".LKR") in its texts: the name typed, trimmed and upper-cased, or empty
// after "No File Saved!" was shown for 2 seconds. The name is not yet checked.
std::string AskSaveName(App& app, std::string_view pattern, std::string_view extension);

enum class SaveOutcome {
  kSaved,   // the file is written and confirmed; the caller restores its screen
  kNoName,  // left with an empty name after "No File Saved!": the results page follows
};

// The save screen. Any failure (a refused name, a file or disk error) is raised so that
// the error screen continues, after 2 seconds, at the save screen again.
SaveOutcome SaveDesign(App& app);

// The load screen; true when a design was read into the record, false when left with an
// empty name after "No File Selected!". A failure is raised with its number.
bool LoadDesign(App& app);

}  // namespace lokr
