// The settings file "Quillform.qfdat" in the program folder: the persisted part of the
// settings store, the window placement and the recent files, read once at start-up and
// written at exit and when the preferences are applied.
#pragma once

#include <string>

inline constexpr const char* SettingsFileName = "Quillform.qfdat";

std::string SettingsFilePath();

// Writes the whole file; false when it could not be written (the old file then stays).
bool SaveSettings();
// True when the file was read up to and including its key map. Values read before a
// damaged or missing part stay applied; numbers outside what the preferences allow keep
// their defaults. Colours and key codes are taken as stored (a key code in 16 bits).
bool LoadSettings();
