// The settings record's built-in defaults.
#include "options.h"

#include <cstring>

// Fields are set one by one without clearing the whole, so whatever is not named here survives.
// The caller must see to cb: CheckLoadedOptions refuses a stored record whose cb is not
// OPTIONSREC_SIZE.
void SetDefaultOptions(OPTIONSREC* pOptions) {
    pOptions->fShowSwap = 1;
    pOptions->fShowSwapMax = 0;
    pOptions->ulSwapDecimals = 0;
    pOptions->fShowFree = 1;
    pOptions->fShowFreeMin = 0;
    pOptions->ulFreeDecimals = 0;
    pOptions->fTaskList = 1;
    pOptions->fFrameControls = 1;
    pOptions->fGrowAlarm.Set(0);
    pOptions->fMinFreeAlarm = 0;
    pOptions->ulInterval.Set(2500);
    pOptions->usSwapUnit = UNIT_SWAP_BYTES;
    pOptions->usFreeUnit = UNIT_FREE_BYTES;
    pOptions->ulMinFreeMB = 100;
    pOptions->flDrives.Set(0);
    pOptions->fNeverHide = 1;
    std::memset(pOptions->szFont, 0, sizeof pOptions->szFont);
}
