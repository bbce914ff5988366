// The latest picture of the swap areas under a lock: a copy in, a copy out.
#include "swap_shared.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex SharedLock;
HsSwapState SharedState;
unsigned long ulSharedSerial = 0;

} // namespace

void PublishSwapState(const HsSwapState* pState) {
    std::lock_guard<std::mutex> guard(SharedLock);
    std::memcpy(&SharedState, pState, sizeof SharedState);
    ulSharedSerial++;
}

unsigned long CopySwapState(HsSwapState* pState) {
    std::lock_guard<std::mutex> guard(SharedLock);
    std::memcpy(pState, &SharedState, sizeof *pState);
    return ulSharedSerial;
}

void ForgetSwapState(void) {
    std::lock_guard<std::mutex> guard(SharedLock);
    std::memset(&SharedState, 0, sizeof SharedState);
    ulSharedSerial = 0;
}
