/*
 * Holds the controller slots; a non-null handle marks one as occupied.
 */
#include "runtime/controllers.h"

ControllerSlot controller_slots[CONTROLLER_SLOTS];

bool controller_connected() {
  for (const ControllerSlot& s : controller_slots)
    if (s.handle) return true;
  return false;
}
