#pragma once
#include <cstdint>
#include <mutex>
#include <string>

namespace hy::services {

/// A log of one JSON object a line, kept below a size: when the file outgrows it, it becomes the ".old"
/// file (replacing the one before) and a new file starts. Safe to use from any thread.
class JsonLinesFile {
public:
    /// "" keeps nothing on disk.
    void setPath(const std::string& path, uint64_t maxBytes);
    /// Appends one line; `jsonObject` must be one JSON object on one line.
    void append(const std::string& jsonObject);
    int count() const;
    std::string last() const;

private:
    mutable std::mutex mutex_;
    std::string path_;
    uint64_t max_ = 256 * 1024;
    int count_ = 0;
    std::string last_;
};

}  // namespace hy::services
