// When a refresh repaints: only when the lines, the drives line or the font would change what
// the window shows, and after an exposure drew new figures into a part of it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "client_records.h"
#include "paint.h"

namespace {

struct Client : testsupport::ClientRecords {
    Client() : ClientRecords(3000000, 400000000, "C:812 ") {}
    bool Refresh() { return RefreshClient(0, &data); }
    void Paint() { PaintClient(0, &data); }
    void Store(uint64_t ulSwapBytes) {
        std::lock_guard<std::mutex> guard(display.lock);
        display.ulSwapBytes = ulSwapBytes;
    }
};

TEST(PaintRefresh, RepaintsOnlyWhenTheWindowWouldShowSomethingElse) {
    struct Case {
        const char* what;
        std::function<void(Client&)> change;
        bool repaints;
    };
    const Case cases[] = {
        {"nothing changed", [](Client&) {}, false},
        {"the same size stored again", [](Client& c) { c.Store(3000000); }, false},
        {"a new size", [](Client& c) { c.Store(4100000); }, true},
        {"another unit", [](Client& c) { c.options.usSwapUnit = UNIT_SWAP_KILOBYTES; }, true},
        {"a drives line appears", [](Client& c) { c.options.flDrives.Set(1u << 2); }, true},
        {"the drives line changes",
         [](Client& c) {
             c.options.flDrives.Set(1u << 2);
             c.Refresh();
             c.Paint();
             std::strcpy(c.display.szDrives, "C:811 ");
         },
         true},
        {"a drives text nobody shows changes", [](Client& c) { std::strcpy(c.display.szDrives, "C:1 "); },
         false},
        {"another line height", [](Client& c) { c.font.lLineHeight = 20; }, true},
        {"an exposure with the same figures", [](Client& c) { c.Paint(); }, false},
        // The exposure drew the new size into its part only: the rest still shows the old one.
        {"an exposure after a new size",
         [](Client& c) {
             c.Store(4100000);
             c.Paint();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Client client;
        EXPECT_TRUE(client.Refresh()) << "nothing is shown before the first paint";
        client.Paint();
        EXPECT_FALSE(client.Refresh()) << "the asked-for paint shows it all";
        c.change(client);
        EXPECT_EQ(client.Refresh(), c.repaints);
        if (c.repaints) {
            client.Paint();
            EXPECT_FALSE(client.Refresh()) << "repainted once, it shows it all";
        }
    }
}

} // namespace
