// Help instances: the library they read, the windows they serve, and the requests they answer.
#include "help_instance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "help_find.h"
#include "help_lookup.h"
#include "help_window.h"
#include "win_default_proc.h"
#include "win_window.h"

namespace winsys {
namespace {

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
// Callers hold registry_mutex() while they use the list. It is allocated once and not deleted, so
// it outlives static destruction at exit.
std::vector<HwHelpRec*>& registry() {
    static auto* live = new std::vector<HwHelpRec*>;
    return *live;
}

// Every panel the help table names must be in the library.
bool check_panels(const HwHelpRec& h, std::string* why) {
    std::vector<uint16_t> panels;
    if (!help_table_panels(hwin_program_resources(), h.table, &panels)) {
        *why = "the program has no help table " + std::to_string(h.table);
        return false;
    }
    for (uint16_t p : panels) {
        // The first missing panel makes hhelp_create fail, so the gap shows up at creation and not
        // when a user asks for help.
        if (!h.library.find(p)) {
            *why = "the help library " + h.path + " has no panel " + std::to_string(p) + " of help table " +
                   std::to_string(h.table);
            return false;
        }
    }
    return true;
}

} // namespace

// Nearest window first, which both callers rely on. A page in a dialog owned by a frame gives
// page, dialog, frame; 0 or the desktop gives an empty chain.
std::vector<HWIN> help_chain(HWIN win) {
    constexpr size_t kMostWindows = 64; // a loop of owners ends here
    std::vector<HWIN> chain;
    for (HWIN w = win; w && w != HWIN_DESKTOP && chain.size() < kMostWindows;) {
        if (std::find(chain.begin(), chain.end(), w) != chain.end()) break;
        chain.push_back(w);
        HWIN parent = hwin_parent(w);
        // A real parent wins; the owner is followed only from a window whose parent is 0 or the
        // desktop.
        w = parent && parent != HWIN_DESKTOP ? parent : hwin_owner(w);
    }
    return chain;
}

HwHelpRec* help_instance_for(HWIN win) {
    std::vector<HWIN> chain = help_chain(win);
    std::lock_guard lock(registry_mutex());
    // The chain is the outer loop so that the instance tied closest to the window wins, whatever
    // the order of creation. Within one window the older instance comes first.
    for (HWIN w : chain) {
        for (HwHelpRec* h : registry()) {
            for (HWIN tied : h->windows) {
                // The frame test lets an instance tied to a client window also serve that frame
                // and the windows it owns.
                if (tied == w || frame_of(tied) == w) return h;
            }
        }
    }
    return nullptr;
}

void help_request(HWIN win, uint16_t control) {
    HwHelpRec* h = help_instance_for(win);
    if (!h) return;
    std::vector<uint16_t> ids;
    // The ids keep the chain's order, from the requesting window outwards, for the table lookup.
    for (HWIN w : help_chain(win))
        ids.push_back(hwin_id(w));
    const uint16_t panel = help_panel_for(hwin_program_resources(), h->table, ids, control);
    if (!panel) return;
    // The keyboard goes back where it was once the help window closes.
    HWIN back_to = frame_of(hwin_query_focus());
    help_window_show(*h, panel, back_to ? back_to : frame_of(win));
}

} // namespace winsys

using namespace winsys;

HHELP hhelp_create(const HwHelpInit* init, char* why, size_t cb) {
    std::string reason;
    HwHelpRec* made = nullptr;
    if (!init) {
        reason = "no help settings";
    } else {
        std::string folder = help_program_folder();
        std::string path = help_find_library(
            init->library, help_search_folders(folder.c_str(), std::getenv("HELP")), &reason);
        if (!path.empty()) {
            auto h = std::make_unique<HwHelpRec>();
            h->path = path;
            h->title = init->window_title ? init->window_title : "";
            h->table = init->help_table;
            // Loading comes first because check_panels searches the loaded library. If either
            // fails, the unique_ptr frees the record and reason holds the cause.
            if (hhelp_detail::load(path, &h->library, &reason) && check_panels(*h, &reason))
                made = h.release();
        }
    }
    if (!made) {
        if (why && cb) std::snprintf(why, cb, "%s", reason.c_str());
        return nullptr;
    }
    // Only a fully loaded instance is registered, so a lookup never meets a half-built one. From
    // here hhelp_destroy is what frees it.
    std::lock_guard lock(registry_mutex());
    registry().push_back(made);
    default_proc_help_by(help_request); // from now on the default procedures ask the manager
    return made;
}

int hhelp_associate(HHELP help, HWIN win) {
    if (!help || !hwin_is_window(win)) return 0;
    std::lock_guard lock(registry_mutex());
    // The handle is compared with the live instances before it is dereferenced, so one already
    // destroyed gives 0.
    if (std::find(registry().begin(), registry().end(), help) == registry().end()) return 0;
    help->windows.push_back(win);
    return 1;
}

int hhelp_destroy(HHELP help) {
    if (!help) return 0;
    {
        // Leaving the registry comes first, so new lookups no longer find the instance. The lock
        // ends before the window is destroyed, since the mutex is not recursive and a lookup
        // during that call would block.
        std::lock_guard lock(registry_mutex());
        auto it = std::find(registry().begin(), registry().end(), help);
        if (it == registry().end()) return 0;
        registry().erase(it);
    }
    help_window_destroy(*help);
    delete help;
    return 1;
}
