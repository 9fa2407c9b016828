// The browser's lasting storage as a folder: IndexedDB behind Emscripten's file system.
#pragma once

#include <string>

namespace engine {

/// The folder's files live in memory while the page runs. Mount() starts copying what the browser
/// kept back in; nothing may read the folder before Ready(). Flush() copies the folder out to the
/// browser in the background; a flush asked for while one runs starts when it ends, so the last
/// write always gets out. When the browser refuses (no IndexedDB, storage full), the reason goes
/// to the console and the page, and the game goes on with what it has in memory. When what the
/// browser kept could not be read back, nothing is ever flushed over it.
class WebFileSystem {
public:
    static void Mount(const std::string& folder);
    [[nodiscard]] static bool Ready();
    static void Flush();
    /// Flushes that reached the browser so far.
    [[nodiscard]] static int FlushCount();
};

}  // namespace engine
