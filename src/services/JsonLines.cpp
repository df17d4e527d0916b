/*
 * Appends lines to a file and keeps their count and the last one in memory, all under one mutex.
 */
#include "services/JsonLines.h"

#include <cstdio>
#include <filesystem>

namespace hy::services {

void JsonLinesFile::setPath(const std::string& path, uint64_t maxBytes) {
    std::lock_guard l(mutex_);
    path_ = path;
    max_ = maxBytes;
}

void JsonLinesFile::append(const std::string& line) {
    std::lock_guard l(mutex_);
    ++count_;
    last_ = line;
    if (path_.empty()) return;
    std::error_code ec;
    // The 1 is the newline. With max_ 100 and a 60-byte file, a 39-byte line still fits and a
    // 40-byte one starts a new file. A line longer than max_ is written all the same.
    if (std::filesystem::exists(path_, ec) && std::filesystem::file_size(path_, ec) + line.size() + 1 > max_)
        std::filesystem::rename(path_, path_ + ".old", ec);
    if (FILE* f = std::fopen(path_.c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

int JsonLinesFile::count() const {
    std::lock_guard l(mutex_);
    return count_;
}

std::string JsonLinesFile::last() const {
    std::lock_guard l(mutex_);
    return last_;
}

}  // namespace hy::services
