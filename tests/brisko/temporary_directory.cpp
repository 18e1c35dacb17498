/*
 * Creates a uniquely named directory with mkdtemp and removes the whole tree on destruction,
 * ignoring errors there. write and link resolve their paths under it and create missing parent
 * directories first.
 */
#include "temporary_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (fs::temp_directory_path() / "brisko-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in pattern's buffer, so pattern then holds the created
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TemporaryDirectory::write(const fs::path &relative, std::string_view content) const
{
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    // trunc replaces any earlier content. A failed open or write leaves the stream failed, which
    // the check below turns into an exception.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

fs::path TemporaryDirectory::link(const fs::path &relative, const fs::path &target) const
{
    const fs::path at = m_path / relative;
    fs::create_directories(at.parent_path());
    // target is stored as given, so a relative target resolves from the link's own directory, not
    // from m_path.
    fs::create_symlink(target, at);
    return at;
}
