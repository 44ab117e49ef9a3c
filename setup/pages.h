// The pages of the setup window (draw_frame, declared with the app state):
// the parts of them that are worth naming on their own.
#pragma once

// How the game is removed later, shown on the "All done!" page.
#ifdef _WIN32
constexpr const char* REMOVAL_HINT = "Remove it any time from Windows Settings > Apps.";
#else
constexpr const char* REMOVAL_HINT = "Remove it any time: run Uninstall in its folder, or setup --uninstall.";
#endif

// The header's second line, which names the program's mode.
const char* page_subtitle(int uninstall_mode);

// Width in pixels of the progress bar's fill (the track is 888 wide); the
// fill is drawn only when this is above 22, the track's rounding.
int progress_fill_width(float progress);
