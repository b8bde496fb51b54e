// Large blocks come from the system and go back to it in every benchmark, in pages of one
// size. The heap's adaptive thresholds would otherwise keep a freed block for reuse or not
// depending on what ran before, and huge pages would come or not depending on the machine's
// other work: a load would pay its page faults in one run and skip them in the next.
#include <malloc.h>
#include <sys/prctl.h>

namespace {

constexpr int kLargeBlock = 1 << 20;

const bool fixed = mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1 && mallopt(M_TRIM_THRESHOLD, kLargeBlock) == 1 &&
                   prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0;

}  // namespace
