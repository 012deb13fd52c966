/*
 * Finds the loaded image that contains this code, checks it for the instrumenter's two sections
 * and caches the answer in g_state. Threads that race on the first call may each inspect the
 * image, which does no harm because they reach the same answer.
 */
#include "proxy/base/debug/profiler.h"

#include <atomic>

#include "proxy/base/elf_image.h"
#include "proxy/base/logging.h"
#include "proxy/base/process_util.h"

namespace base
{
namespace debug
{

namespace
{

enum InstrumentationState {
    UNINITIALIZED = 0,
    INSTRUMENTED = 1,
    NOT_INSTRUMENTED = 2,
};

std::atomic<int> g_state{UNINITIALIZED};

void AnchorInThisModule() {}

} // namespace

bool IsBinaryInstrumented()
{
    int state = g_state.load(std::memory_order_acquire);
    if (state == UNINITIALIZED) {
        ElfImage image(GetModuleFromAddress(reinterpret_cast<const void *>(&AnchorInThisModule)));
        DCHECK(image.VerifyMagic());
        // Both sections are required; one alone counts as not instrumented.
        bool instrumented = image.GetSectionByName(".thunks") && image.GetSectionByName(".syzygy");
        state = instrumented ? INSTRUMENTED : NOT_INSTRUMENTED;
        g_state.store(state, std::memory_order_release);
    }
    DCHECK(state != UNINITIALIZED);
    return state == INSTRUMENTED;
}

} // namespace debug
} // namespace base
