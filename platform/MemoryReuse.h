// How the process hands freed memory back to the system.
#pragma once

namespace platform {

// Keeps memory the process frees for its next allocations instead of returning it to the
// system at once. The software rasteriser allocates and frees its vertex and bin storage every
// frame; returned, that memory comes back as fresh pages the kernel must fault in one by one
// (in a crowded 3D game, sixteen times the page faults and frames half as long again). Call
// once, before the window is made.
void keepFreedMemory();

} // namespace platform
