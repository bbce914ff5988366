// Message parameters that carry two 16-bit halves: a size (HM_SIZE) or a point (the mouse's).
#pragma once

#include "win_types.h"

namespace winsys {

// cx in the low half, cy in the high one; each cut to 16 bits as the messages carry them.
constexpr HwParam pack_size(int32_t cx, int32_t cy) {
    return static_cast<HwParam>(static_cast<uint16_t>(cx)) | static_cast<HwParam>(static_cast<uint16_t>(cy))
                                                                 << 16;
}

// x in the low half, y in the high one, as pack_size.
constexpr HwParam pack_point(int32_t x, int32_t y) {
    return pack_size(x, y);
}

} // namespace winsys
