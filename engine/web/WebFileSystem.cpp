#include "engine/web/WebFileSystem.hpp"

#include <emscripten/emscripten.h>

// The state sits on the page's Module object, where the page and its tests can read it too:
// Module.bobblimoFs = { ready, busy, again, flushes, errors, lastError }.

// clang-format off
EM_JS(void, bobblimo_fs_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = Module.bobblimoFs = { ready: false, busy: false, again: false, flushes: 0, errors: 0, lastError: "" };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        state.errors++;
        state.lastError = String(e);
        console.error("bobblimo: the browser's storage is not available, progress lasts only while the page is open: " + e);
        state.ready = true;
        return;
    }
    FS.syncfs(true, (err) => {
        if (err) {
            state.errors++;
            state.lastError = String(err);
            console.error("bobblimo: the saved profile could not be read back from the browser: " + err);
        }
        state.ready = true;
    });
});

EM_JS(int, bobblimo_fs_ready, (), {
    return Module.bobblimoFs && Module.bobblimoFs.ready ? 1 : 0;
});

EM_JS(void, bobblimo_fs_flush, (), {
    const state = Module.bobblimoFs;
    if (!state || !state.ready) return;
    if (state.busy) {
        state.again = true;
        return;
    }
    const run = () => {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, (err) => {
            state.busy = false;
            if (err) {
                state.errors++;
                state.lastError = String(err);
                console.error("bobblimo: the profile could not be written to the browser's storage: " + err);
            } else {
                state.flushes++;
            }
            if (state.again) run();
        });
    };
    run();
});

EM_JS(int, bobblimo_fs_flushes, (), {
    return Module.bobblimoFs ? Module.bobblimoFs.flushes : 0;
});
// clang-format on

namespace engine {

void WebFileSystem::Mount(const std::string& folder) { bobblimo_fs_mount(folder.c_str()); }

bool WebFileSystem::Ready() { return bobblimo_fs_ready() != 0; }

void WebFileSystem::Flush() { bobblimo_fs_flush(); }

int WebFileSystem::FlushCount() { return bobblimo_fs_flushes(); }

}  // namespace engine
