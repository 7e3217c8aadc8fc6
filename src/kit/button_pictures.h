// The buttons' own small pictures, drawn by our code on the transparent colour $008080:
// "ZVBB" + kind name (two cells, normal and disabled; 48 x 24, large kinds 64 x 32,
// small kinds 30 x 15), "ZVBBEXPORT", "ZVBBGOPTION", and the edit's one-cell
// "ZVBAUSWAHL", "ZVBDOC3" and "ZVBLINK". Registered as compiled-in pictures on first use.
#pragma once

#include <string>

// Makes the pictures known to the picture registry (once).
void RegisterButtonPictures();
