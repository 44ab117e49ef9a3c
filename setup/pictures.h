// The two pictures of the setup window, drawn in code once at start: the
// background (a dark red-brown brick wall, darker at the top, strewn with
// small gold sparks) and the emblem (a gold circular badge on a dark rounded
// square with a two-letter monogram and the year 1993). Both are ARGB words,
// the background opaque, the emblem with straight alpha.
#pragma once

#include <cstdint>

constexpr int EMBLEM_SIZE = 112;

extern uint32_t background_picture[1024 * 576];
extern uint32_t emblem_picture[EMBLEM_SIZE * EMBLEM_SIZE];

void build_background_picture();
void build_emblem_picture();
