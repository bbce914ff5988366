// The frame's title-bar row and sizing border, measured from the default font.
#pragma once

namespace winsys {

// The title-bar row's height (the size of its buttons too) and the sizing border's width, from
// the measured height of the default font: they grow with it on a display of finer resolution.
int titlebar_height();
int border_width();
// The display's resolution changed: the next call measures the default font again.
void frame_metrics_forget();

} // namespace winsys
