#pragma once

#include "core/models/errors.h"

/** A settings store failed: the settings file cannot be read or written, the keyring is unavailable or refused. */
class StorageError : public AppError
{
public:
    using AppError::AppError;
};

/** A stored setting is not of the kind it was read as (a text read as an integer, a list read as a boolean…). */
class StorageValueError : public AppError
{
public:
    using AppError::AppError;
};

/** The observer list of a store changed while a write was being announced to it. */
class ConcurrentModificationError : public AppError
{
public:
    using AppError::AppError;
};
