#pragma once

#include <QString>

#include <stdexcept>

/** Base of the general error kinds below: a message text, returned by `what()` and `message()`. */
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

/** A call made at the wrong moment (a port that is not open, a full queue). */
class StateError : public AppError
{
public:
    using AppError::AppError;
};

/** Something did not answer in time. */
class TimeoutError : public AppError
{
public:
    using AppError::AppError;
};

/** The operating system refused a file operation. */
class FileSystemError : public AppError
{
public:
    using AppError::AppError;
};

/** An input/output operation failed. */
class IoError : public AppError
{
public:
    using AppError::AppError;
};

/** An argument out of its allowed range: the argument's name and what is wrong with it. */
class InvalidArgumentError : public AppError
{
public:
    InvalidArgumentError(const QString &name, const QString &message)
        : AppError(QStringLiteral("Invalid argument (%1): %2").arg(name, message)), m_name(name), m_detail(message)
    {
    }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &detail() const { return m_detail; }

private:
    QString m_name;
    QString m_detail;
};
