// The setup program's entry: SDL's main wrapper hands over UTF-8 arguments.
#include "setup/app.h"

#include <SDL.h>

int main(int argc, char** argv) {
  return setup_main(argc, argv);
}
