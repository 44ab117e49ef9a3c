// Stand-ins for the settings file code, which lives outside this branch:
// video start-up only needs the path buffer and a loader that keeps the
// defaults. Remove this file once the real definitions are linked.
#include "runtime/settings.h"

char settings_path[1024];
void settings_load() {}
