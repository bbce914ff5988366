// The frame's icon: every size of an icon of the program's resources.
#include "win_frame_icon.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "host/hwin.h"

namespace winsys {

// Collects the images of one icon id from the XPM icons and the raw RGBA sizes, then hands them
// over in one call, because icons() replaces the whole set. The first vector owns the images and
// the second only borrows them, so both must last until that call.
void frame_icon_apply(Fl_Window& w, uint16_t id) {
    const HwResources* res = hwin_program_resources();
    if (!res) return;
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    for (size_t i = 0; i < res->icon_count; ++i) {
        if (res->icons[i].id != id || !res->icons[i].xpm) continue;
        Fl_Pixmap pixmap(res->icons[i].xpm);
        // The new image has its own pixels, so the pixmap may go at the end of this round.
        images.push_back(std::make_unique<Fl_RGB_Image>(&pixmap, FL_GRAY));
    }
    for (size_t i = 0; i < res->icon_image_count; ++i) {
        const HwIconImage& more = res->icon_images[i];
        if (more.id == id && more.rgba && more.width > 0 && more.height > 0)
            images.push_back(std::make_unique<Fl_RGB_Image>(more.rgba, more.width, more.height, 4));
    }
    std::vector<const Fl_RGB_Image*> list;
    for (auto& image : images)
        if (image->w() > 0 && image->h() > 0) list.push_back(image.get());
    if (!list.empty()) w.icons(list.data(), static_cast<int>(list.size())); // FLTK copies them
}

} // namespace winsys
