// Memory the program has freed, handed back to the system.
#pragma once

// After a large text is replaced or cleared, the C library keeps the freed
// blocks (megabytes: the clipboard's copies, the old text, styling buffers)
// for later use, and they still count as the program's memory. This returns
// them to the system.
void ReturnFreedMemory();
