// The notebook control: pages with major tabs on the right edge and a status line.
#pragma once

#include <FL/Fl_Group.H>

#include <string>
#include <vector>

#include "ctl_common.h"

namespace winsys {

struct NotebookPage {
    uint32_t id = 0;
    uint32_t attrs = 0; // HW_NBP_*
    std::string tab;
    std::string status;
    HWIN window = 0;
};

// The page windows' widgets live inside this group while they belong to it, though their
// windows stay children of the dialog that loaded them.
class Notebook : public Fl_Group, public ControlView {
  public:
    struct Box {
        int x, y, w, h;
    };

    explicit Notebook(const WinRec& rec);

    uint32_t insert(uint32_t attrs);
    NotebookPage* page(uint32_t id);
    const NotebookPage* page_at(size_t index) const {
        return index < pages_.size() ? &pages_[index] : nullptr;
    }
    uint32_t top() const { return top_; }
    bool turn_to(uint32_t id);
    bool step(int by); // to the page `by` places on, without going round
    void set_tab_size(int w, int h);
    void set_page_window(uint32_t id, HWIN win);
    void texts_changed();
    // Where page windows go, in FLTK coordinates; and in the notebook's own (from its lower left).
    Box page_area() const;
    HwRect page_area_host() const;
    HwRect tab_rect_host(size_t index) const; // empty for a page without a tab
    // Gives the page widgets back to the dialog before the notebook's widget goes.
    void release_pages();

    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
    void window_text_changed(const std::string&) override {}
    void font_changed(const ResolvedFont& font) override;

  private:
    Box region() const;
    Box status_box() const;
    bool tab_box(size_t index, Box* out) const;
    int tab_w() const;
    int tab_h() const;
    int px(int at13) const; // a length of the drawing, grown with the font
    void place_pages();
    void place_page(const NotebookPage& p);
    void draw_tabs();

    std::vector<NotebookPage> pages_;
    uint32_t next_id_ = 1;
    uint32_t top_ = 0;
    int tab_w_ = 0, tab_h_ = 0; // 0: from the tab texts and the font
};

} // namespace winsys
