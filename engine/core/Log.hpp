// Plain-text log lines with a level, to stderr and an optional log file; tests can capture them.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The process log. One per running game, owned by whoever builds the engine (the app or a test).
/// Lines go to stderr (unless muted), to the log file (if opened) and to every capture.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Log, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    /// Appends every later line to the file at `path`; returns false if it cannot be opened.
    bool OpenFile(const std::string& path);
    void SetEchoToStderr(bool echo) { echo_ = echo; }

    /// Lines written since the capture began (or since the last Clear).
    [[nodiscard]] const std::vector<LogLine>& Captured() const { return captured_; }
    void StartCapture() { capturing_ = true; captured_.clear(); }
    void ClearCapture() { captured_.clear(); }
    /// True if any captured line contains `needle`.
    [[nodiscard]] bool Contains(std::string_view needle) const;

    /// The log that engine code without an engine at hand writes to (set by whoever owns a Log).
    static Log& Current();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { if (f) std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<LogLine> captured_;
    bool capturing_ = false;
    bool echo_ = true;
    Log* previous_ = nullptr;
    std::mutex mutex_;
};

const char* ToString(LogLevel level);

}  // namespace engine
