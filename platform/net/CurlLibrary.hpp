// libcurl, opened when the first HTTP client is made: linked in, it and the thirty libraries it
// pulls cost every start of every program about 8 ms, and most runs (a simulator run, an offline
// game) never send a request.
#pragma once

#include <curl/curl.h>

namespace bobblimo {

/// The few libcurl calls the client makes, looked up once. All null when the library is missing.
struct CurlLibrary {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    [[nodiscard]] bool loaded() const { return slist_free_all != nullptr; }

    /// The library of this process, opened and initialised on first use (thread-safe).
    static const CurlLibrary& Get();
};

}  // namespace bobblimo
