/*
 * Opens libcurl at run time and fills a table of function pointers, once per process. Get runs
 * Open on its first call and keeps the result, including an empty table after a failure, so a
 * missing library is logged once and not tried again.
 */
#include "platform/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.hpp"

namespace bobblimo {

namespace {

template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

// Returns either a complete table or an all-null one, which is why loaded() can test a single
// pointer.
CurlLibrary Open() {
    CurlLibrary lib;
    // The soname of the ABI the headers describe; the system's library search applies as for linking.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        engine::Log::Current().Warning(std::string("no HTTP library: ") + (why != nullptr ? why : "libcurl.so.4"));
        return lib;
    }
    // Filled separately from lib, so a lookup that fails halfway cannot leak a partly filled table
    // to callers.
    CurlLibrary found;
    const bool all = Find(handle, "curl_global_init", found.global_init) &&
                     Find(handle, "curl_easy_init", found.easy_init) &&
                     Find(handle, "curl_easy_reset", found.easy_reset) &&
                     Find(handle, "curl_easy_cleanup", found.easy_cleanup) &&
                     Find(handle, "curl_easy_setopt", found.easy_setopt) &&
                     Find(handle, "curl_easy_perform", found.easy_perform) &&
                     Find(handle, "curl_easy_getinfo", found.easy_getinfo) &&
                     Find(handle, "curl_easy_strerror", found.easy_strerror) &&
                     Find(handle, "curl_slist_append", found.slist_append) &&
                     Find(handle, "curl_slist_free_all", found.slist_free_all);
    if (!all) {
        engine::Log::Current().Warning("no HTTP library: libcurl.so.4 lacks a call the client needs");
        return lib;
    }
    // Kept open for the life of the process, as a linked library would be.
    found.global_init(CURL_GLOBAL_DEFAULT);
    return found;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // Initialising a local static is thread-safe in C++: concurrent first callers wait until Open
    // has finished.
    static const CurlLibrary library = Open();
    return library;
}

}  // namespace bobblimo
