// The game program's icon as a picture file: the Linux menu entries and
// desktop launchers name it, where a Windows shortcut shows the icon the
// program file carries.
#pragma once

#include <string>

// The 64 x 64 icon of the game program's window as the bytes of a PNG file:
// 8-bit RGBA, not interlaced, every row unfiltered.
std::string game_icon_png();
