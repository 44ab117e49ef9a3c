// Guest DOS names and host paths: DOS wildcards, the mapping of a guest path
// onto a path relative to the working folder, the refusal of paths that
// would leave that folder, and (on hosts with case-sensitive file systems)
// the case-insensitive lookup of existing files.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t DOS_HOST_PATH_SIZE = 1024;  // output buffer of dos_to_host_path

// DOS wildcard match, case-insensitive: '*' takes any run of characters
// (also none), '?' exactly one; '.' is an ordinary character, so "*.*"
// matches only names with a dot and "*" matches every name.
bool wildcard_match(const char* pattern, const char* name);

// Writes the host form of a guest path into out (DOS_HOST_PATH_SIZE bytes):
// a drive "X:" and the leading '\' and '/' dropped, every '\' made '/', at
// most 1023 characters. Letter case is kept. The result is relative to the
// working folder.
void dos_to_host_path(const char* guest, char* out);

// True when a host path from dos_to_host_path could reach outside the working
// folder: a ".." component (also in the forms Windows trims to it, a
// component of only dots and blanks with two dots or more), or a ':' (a
// drive or stream on Windows).
bool dos_path_escapes(const char* host);

// The host path to use for a relative path: on a case-sensitive host each
// component that exists in some letter case is replaced by the existing
// spelling (an exact match first); components that do not exist keep the
// guest's spelling, so a new file takes the name the guest gave. Windows
// hosts return the path as it is.
std::string dos_host_lookup(const std::string& relative);

// True when a host path names the DOS console device CON: its last component,
// without any extension, is "CON" in any letter case (DOS answers the device
// names in every folder and with every extension).
bool dos_is_console_name(const char* host);
