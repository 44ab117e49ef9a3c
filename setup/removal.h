// Detection of an installation through its per-user uninstall record, and its
// removal driven by install.log.
//
// Removal deletes only what this system creates: the installer's files and
// the files the game program writes, by their names inside the install
// folder, and the two shortcuts the installer would make. A line of
// install.log naming anything else is ignored, so a damaged or planted log
// cannot delete the user's files.
#pragma once

#include <string>

// Fills g_app.installed and g_app.installed_location from the record: the
// location is kept whenever the record names one, the flag is set only when
// "<location>/VX9.exe" can be opened. Returns the flag.
int detect_installed();

// True when dir (one trailing separator ignored) is the registered install
// location, or holds this system's install.log listing its own VX9.exe and
// that program. Only such a folder is ever removed.
bool removal_folder_recognised(const char* dir);

// Removes the installation in folder; self_removal 1 when the running program
// is that folder's uninstaller. A folder that is not recognised is left
// untouched. Returns what the final detect_installed returns.
int uninstall(const char* folder, int self_removal);

// The folder of a program file: the path cut just after its last separator.
std::string program_folder(const std::string& program_path);
