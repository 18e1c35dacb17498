#pragma once

#include <filesystem>
#include <string_view>

/** A fresh directory under the system's temporary directory, removed with everything in it. */
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();

    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    /** Writes `content` to `relative`, creating the directories on the way; returns the full path. */
    std::filesystem::path write(const std::filesystem::path &relative, std::string_view content) const;

    /** Creates `relative` as a symbolic link to `target` (taken as written), with the directories on the way. */
    std::filesystem::path link(const std::filesystem::path &relative, const std::filesystem::path &target) const;

private:
    std::filesystem::path m_path;
};
