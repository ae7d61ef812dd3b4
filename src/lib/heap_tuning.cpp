#include "lib/heap_tuning.h"

#include <malloc.h>

namespace quillon::lib {

void keep_large_blocks_for_reuse() {
  // glibc maps blocks from 128 KiB up (raised on its own only as far as blocks are
  // freed); 32 MiB is the most it takes. A freed heap top is kept up to 128 MiB, a
  // few large saves' worth.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

}  // namespace quillon::lib
