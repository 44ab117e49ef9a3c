// "Ashgarden", the setup's tune: D minor, 96 beats a minute, 16 bars of 4/4
// in sixteenth-note steps. Two phrases over i-VI-III-VII, the second turning
// to the major dominant; a middle part on the subdominant; two bars of A
// that lead back to the start.
#include "setup/music.h"

const Tune ashgarden_tune = {
    // chords, one a bar
    "Dm Bb F C  Dm Bb C A  Gm Dm Bb F  Gm Bb A A",
    {
        // lead, one line a bar, one token a sixteenth
        "A4 - - - D5 - - - F5 - E5 - D5 - - -",
        "F5 - - - D5 - - - Bb4 - - - C5 - D5 -",
        "C5 - - - A4 - C5 - F5 - - - E5 - F5 -",
        "G5 - - - E5 - - - C5 - - - . . . .",
        "A4 - D5 - F5 - A5 - G5 - F5 - E5 - D5 -",
        "F5 - - - - - - - D5 - F5 - Bb5 - A5 -",
        "G5 - - - E5 - C5 - G5 - A5 - G5 - E5 -",
        "C#5 - - - E5 - - - A5 - - - . . . .",
        "D5 - - - G5 - - - Bb5 - A5 - G5 - - -",
        "F5 - - - A5 - - - D5 - - - . . C5 D5",
        "D5 - F5 - Bb5 - - - A5 - G5 - F5 - D5 -",
        "C5 - - - F5 - - - A5 - - - G5 - F5 -",
        "G5 - - - D5 - - - Bb4 - D5 - G5 - - -",
        "F5 - - - D5 - F5 - Bb5 - - - A5 - G5 -",
        "A5 - - - - - - - E5 - - - C#5 - - -",
        "C#5 - - - E5 - - - A4 - - - - - . .",
    },
    {
        // drums: the beat, the beat with a turn at its end, the opening bar
        "k... s... k.k. s...",
        "k... s... k.t. s.ts",
        "k... .... t... ....",
    },
    // drum pattern of each bar
    "2000000100000001",
    // bass: root on the beat, damped off-beats, fifth and octave in between
    {0, -2, -1, 0, -2, -1, 7, -1, 0, -2, -1, 12, -1, 7, -2, -1},
};
