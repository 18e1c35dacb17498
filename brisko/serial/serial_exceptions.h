#pragma once

#include <exception>
#include <source_location>
#include <string>

namespace serial {

/** A serial-port operation that the port itself refused, such as opening a port twice. */
class SerialException : public std::exception
{
public:
    explicit SerialException(const std::string &description);

    [[nodiscard]] const char *what() const noexcept override;

private:
    std::string m_message;
};

/** An operating-system failure while using the port; remembers where in our code it was raised. */
class IOException : public std::exception
{
public:
    explicit IOException(const std::string &description,
                         std::source_location where = std::source_location::current());

    [[nodiscard]] const char *what() const noexcept override;
    [[nodiscard]] const std::string &file() const noexcept { return m_file; }
    [[nodiscard]] int line() const noexcept { return m_line; }

private:
    std::string m_file;
    int m_line;
    std::string m_message;
};

/** An operation asked of a port that is not open. */
class PortNotOpenedException : public std::exception
{
public:
    explicit PortNotOpenedException(const std::string &operation);

    [[nodiscard]] const char *what() const noexcept override;

private:
    std::string m_message;
};

} // namespace serial
