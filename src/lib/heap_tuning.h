#pragma once
// How the process's allocator treats large blocks.

namespace quillon::lib {

// Keeps large freed blocks in the heap for the next call instead of handing them
// back to the system. A save of a large profile allocates and frees tens of
// megabytes (the call's text, its document, the file's text); mapped afresh each
// time, their pages cost about a third of the save in page faults. Called once at
// start-up, before any other thread runs.
void keep_large_blocks_for_reuse();

}  // namespace quillon::lib
