#pragma once

#include "core/models/errors.h"

/** A failure of the UPS link, with the message it carries. */
class UPSException : public AppError
{
public:
    using AppError::AppError;
};

class UPSNotConnectedError : public UPSException
{
public:
    UPSNotConnectedError() : UPSException(QStringLiteral("UPS is not connected")) {}
};

class UPSResponseNotRecognizedError : public UPSException
{
public:
    UPSResponseNotRecognizedError() : UPSException(QStringLiteral("UPS response does not match.")) {}
};
