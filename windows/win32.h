#pragma once

// <windows.h> for the Windows face. It names some functions after their wide forms by macro;
// DrawText would rename the surface's own DrawText, so it goes.

#include <windows.h>

#undef DrawText
