/*
 * Keeps the live logs as a chain through previous_, newest first, and sends each written line to
 * whichever of stderr, file and capture is switched on.
 */
#include "engine/core/Log.hpp"

#include <cstdlib>

namespace engine {

namespace {
// The innermost live Log; a fallback keeps early or late writes from going nowhere.
Log*& CurrentSlot() {
    static Log* current = nullptr;
    return current;
}
}  // namespace

Log::Log() : previous_(CurrentSlot()) {
    CurrentSlot() = this;
    if (std::getenv("BOBBLIMO_QUIET_LOG") != nullptr) echo_ = false;
}

Log::~Log() {
    // Only the newest log unlinks itself, so logs must be destroyed in reverse order of creation.
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Log& Log::Current() {
    if (CurrentSlot() == nullptr) {
        // Its constructor also puts the fallback in the slot, so later calls find it there.
        static Log fallback;
        return fallback;
    }
    return *CurrentSlot();
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    // The view need not end in a null character, so its length is passed along.
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    if (file_) {
        std::fprintf(file_.get(), "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        std::fflush(file_.get());
    }
    if (capturing_) captured_.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr) return false;
    // The old file is closed only once the new one is open.
    file_.reset(f);
    return true;
}

bool Log::Contains(std::string_view needle) const {
    for (const auto& line : captured_)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
