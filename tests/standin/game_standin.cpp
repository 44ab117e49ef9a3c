// A stand-in for the game program, carried by setup builds that test only
// the setup program (VX9_SETUP_GAME_STANDIN): the installer writes it as
// VX9.exe like the real one. It only says what it is.
#include <cstdio>

int main() {
  std::fputs("VX9 stand-in: this build of the setup program carries no game program\n", stderr);
  return 1;
}
