#include "engine/web/WebFileSystem.hpp"

#include <emscripten/emscripten.h>

// The state sits on the page's Module object, where the page and its tests can read it too:
// Module.bobblimoFs = { ready, writable, busy, again, flushes, errors, lastError }. A failure also goes to
// Module.onBobblimoStorageProblem(text) when the page has one, so the player learns of it.

// clang-format off
EM_JS(void, bobblimo_fs_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = Module.bobblimoFs = { ready: false, busy: false, again: false, flushes: 0, errors: 0, lastError: "",
                                        writable: false };
    const problem = (text, err) => {
        state.errors++;
        state.lastError = String(err);
        console.error("bobblimo: " + text + " (" + err + ")");
        if (typeof Module.onBobblimoStorageProblem === "function") Module.onBobblimoStorageProblem(text);
    };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        problem("This browser does not keep the game's progress: it lasts only while the page is open.", e);
        state.ready = true;
        return;
    }
    FS.syncfs(true, (err) => {
        // What could not be read must not be overwritten: a fresh profile flushed over it would
        // lose the player's progress for good. This visit's progress then stays in the page.
        if (err) problem("The saved progress could not be read from this browser's storage; this visit's progress will not be kept there.", err);
        else state.writable = true;
        state.ready = true;
    });
});

EM_JS(int, bobblimo_fs_ready, (), {
    return Module.bobblimoFs && Module.bobblimoFs.ready ? 1 : 0;
});

EM_JS(void, bobblimo_fs_flush, (), {
    const state = Module.bobblimoFs;
    if (!state || !state.writable) return;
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
                const text = "The browser refused to store your progress (storage full or blocked?).";
                console.error("bobblimo: " + text + " (" + err + ")");
                if (state.errors === 1 && typeof Module.onBobblimoStorageProblem === "function")
                    Module.onBobblimoStorageProblem(text);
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
