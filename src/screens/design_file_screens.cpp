// The save and load screens of design files, and their places in the screen chain.

#include "screens/design_file_screens.h"

#include <optional>

#include "engine/design_flow.h"
#include "files/design_file.h"
#include "files/noise_file.h"
#include "screens/screen_failure.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

void ListFiles(Console& con, const std::filesystem::path& folder, std::string_view pattern) {
  const DesignFileListing listing = ListDesignFiles(folder, pattern);
  con.WriteLine(listing.folder);
  for (size_t i = 0; i < listing.names.size(); ++i) {
    std::string cell = listing.names[i];
    cell.resize(8, ' ');
    std::string extension = listing.extension;
    extension.resize(4, ' ');
    con.Write(cell + extension + std::string(6, ' '));
    if (i % 4 == 3 || i + 1 == listing.names.size()) con.WriteLine("");
  }
  WriteNumber(con, listing.free_bytes);
  con.WriteLine("Bytes free");
}

std::string AskSaveName(App& app, std::string_view pattern, std::string_view extension) {
  Console& con = app.con;
  con.SetColour(7, 0);
  con.Clear();
  con.MoveCursor(2, 5);
  ListFiles(con, app.platform.folder, pattern);
  const std::string ext(extension);
  const std::string prompt = "Enter New Design File Name  (" + ext + " assumed)";
  const std::string caution = "Any " + ext + " Files with the same Name will be written over.";
  WriteItems(con, {
                      {20, 19, 10, 0, prompt},
                      {21, 29, 7, 0, "<CR> to exit Save File"},
                      {22, 3, 14, 0, "CAUTION!"},
                      {22, 12, 7, 0, caution},
                  });
  con.SetColour(15, 0);
  con.MoveCursor(24, 37);
  std::string name = NormalizeDesignName(con.ReadLine());
  if (name.empty()) {
    con.Clear();
    con.WriteLineAt(12, 33, 12, 0, "No File Saved!");
    con.Pause(2);
  }
  return name;
}

namespace {

SaveOutcome SaveScreenSteps(App& app) {
  Console& con = app.con;
  const std::string name = AskSaveName(app, AppState::design_pattern, AppState::design_extension);
  if (name.empty()) return SaveOutcome::kNoName;
  if (!IsDesignName(name)) Fail(error::kBadFileName);
  const std::string file_name = name + AppState::design_extension;
  con.Clear();
  WriteDesignFile(app.platform.folder, file_name, DesignFileText(DesignFileValues(app.ds)));
  SaveNoiseFile(app.platform.folder, NoiseFileNameFor(file_name), app.noise);
  app.design_name = name;
  con.SetColour(14, 0);
  con.Clear();
  con.WriteLineAt(12, 35, 14, 0, file_name);
  con.WriteLineAt(14, 30, 15, 0, "Design File Created");
  con.Pause(2);
  return SaveOutcome::kSaved;
}

}  // namespace

SaveOutcome SaveDesign(App& app) {
  try {
    return SaveScreenSteps(app);
  } catch (const Failure& f) {
    throw ScreenFailure(f.number(), ErrorResume::kSaveScreen);
  }
}

bool LoadDesign(App& app) {
  Console& con = app.con;
  con.Clear();
  con.SetColour(7, 0);
  con.MoveCursor(1, 1);
  ListFiles(con, app.platform.folder, AppState::design_pattern);
  WriteItems(con, {
                      {20, 16, 14, 0, "Enter Design File Name (.LKR assumed) then <CR>"},
                      {21, 26, 7, 0, "<CR> to exit File Selection"},
                  });
  con.SetColour(15, 0);
  con.MoveCursor(23, 37);
  const std::string name = NormalizeDesignName(con.ReadLine());
  if (name.empty()) {
    con.Clear();
    con.WriteLineAt(12, 31, 12, 0, "No File Selected!");
    con.SetColour(15, 0);
    con.Pause(2);
    return false;
  }
  if (!IsDesignName(name)) Fail(error::kBadFileNameOrNumber);
  const std::string file_name = name + AppState::design_extension;
  con.Clear();
  // Everything is read and checked before the design record changes. Without a noise
  // file the design's noise sources are the defaults.
  const DesignValues values = ReadDesignFile(app.platform.folder, file_name);
  const std::optional<noise::NoiseSettings> noise =
      ReadNoiseFile(app.platform.folder, NoiseFileNameFor(file_name));
  ApplyDesignValues(app.ds, values);
  app.noise = noise.value_or(noise::NoiseSettings{});
  app.design_name = name;
  return true;
}

ScreenId RunLoadDesign(App& app) {
  if (!LoadDesign(app)) return ScreenId::kMainMenu;
  StartLoadedDesign(app.ds);
  return ScreenId::kBodePlot;
}

// Reached only from the error screen after a failed save: the option menu's screen is
// still on the spare page.
ScreenId RunSaveDesignAgain(App& app) {
  if (SaveDesign(app) == SaveOutcome::kNoName) return ScreenId::kResults;
  app.con.RestoreScreen();
  return ScreenId::kOptionMenuKeys;
}

}  // namespace lokr
