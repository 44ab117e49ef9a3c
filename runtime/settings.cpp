#include "runtime/settings.h"

Settings g_settings;
