// The text of the help window: one panel with its links, scrolled by keys, wheel and scroll bar.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>

#include <functional>
#include <string>

#include "help_layout.h"

namespace winsys {

class HelpView : public Fl_Group {
  public:
    HelpView(int x, int y, int w, int h);

    // Shows the panel from its top, no link chosen; null shows nothing.
    void show_panel(const hhelp_detail::Panel* panel);
    // Called with the panel that a followed link leads to.
    void on_follow(std::function<void(uint16_t)> follow) { follow_ = std::move(follow); }
    // The panel's text as it is copied: its title, then each paragraph and list item as one line
    // however the window breaks it, an empty line between paragraphs.
    std::string shown_text() const;
    // Choosing a link by keyboard starts from the last one (Shift+Tab into the view).
    void enter_from_end() { enter_from_end_ = true; }

    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;

  private:
    int text_width() const;
    void relayout();
    void scroll_to(int top);
    void choose_link(int index);
    int link_at(int x, int y) const;
    bool key(int key, int state);
    static void scrolled(Fl_Widget* w, void* data);

    const hhelp_detail::Panel* panel_ = nullptr;
    HelpLayout layout_;
    HelpMetrics metrics_;
    int body_font_ = 0, body_size_ = 13, heading_font_ = 0, heading_size_ = 16;
    int top_ = 0;      // pixels of the panel scrolled away above the view
    int chosen_ = -1;  // the link chosen by keyboard
    int pressed_ = -1; // the link under the pointer when a button went down
    bool enter_from_end_ = false;
    Fl_Scrollbar bar_;
    std::function<void(uint16_t)> follow_;
};

} // namespace winsys
