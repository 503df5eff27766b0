#pragma once

// Both programs draw their windows with Qt's raster engine only. Left to itself, Qt's X11
// plug-in loads the OpenGL driver stack (Mesa with its LLVM back end, about 50 MB resident) just
// to pick window visuals. Call before the application object is created; a value the user has
// set is kept.
void PreferRasterOnlyDisplay();
