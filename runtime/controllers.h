// The two game controller places: which SDL controller each holds and the
// stick and trigger states read from it. The input code fills and empties
// the slots; anything that only asks whether a controller is there (the
// menu's hints) reads them here. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>

constexpr int CONTROLLER_SLOTS = 2;

// One game controller place. Slot 0 drives player 2, slot 1 player 1.
struct ControllerSlot {
  SDL_GameController* handle = nullptr;  // none: slot empty
  int32_t instance_id = -1;
  uint8_t stick_states[4] = {};          // left stick pushed left, right, up, down
  uint8_t trigger_states[2] = {};        // right trigger, left trigger held
};

extern ControllerSlot controller_slots[CONTROLLER_SLOTS];

// Player index a slot's controller drives.
inline int slot_player(int slot) { return slot == 0 ? 1 : 0; }
// True when at least one slot holds a controller.
bool controller_connected();
