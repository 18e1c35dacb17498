/*
 * Formats the text each serial exception reports: every constructor builds its message once into a
 * member string, and what() hands out that string's buffer, which stays valid as long as the
 * exception object does. IOException also keeps the file base name and line of the code that
 * raised it.
 */
#include "serial/serial_exceptions.h"

#include <string_view>

namespace serial {

namespace {

// The build directory layout is nobody's business; the file's own name is enough to find the line.
std::string baseName(std::string_view path)
{
    // Both separators are searched, so "C:\src\a.cpp" and "/src/a.cpp" both reduce to "a.cpp"; a
    // path with no separator is kept whole.
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

SerialException::SerialException(const std::string &description)
    : m_message("SerialException " + description + " failed.")
{
}

const char *SerialException::what() const noexcept
{
    return m_message.c_str();
}

// m_message reads m_file and m_line, which works only because the header declares them before
// m_message and members are initialized in declaration order.
IOException::IOException(const std::string &description, std::source_location where)
    : m_file(baseName(where.file_name())),
      m_line(static_cast<int>(where.line())),
      m_message("IO Exception: " + description + ", file " + m_file + ", line " + std::to_string(m_line) + ".")
{
}

const char *IOException::what() const noexcept
{
    return m_message.c_str();
}

PortNotOpenedException::PortNotOpenedException(const std::string &operation)
    : m_message("PortNotOpenedException " + operation + " failed.")
{
}

const char *PortNotOpenedException::what() const noexcept
{
    return m_message.c_str();
}

} // namespace serial
