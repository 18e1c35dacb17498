#pragma once

#include "core/data/services/notifiers/transport_error.h"

/**
 * Failures of the HTTP client below the HTTP answer. Their texts never carry the request address: a Telegram
 * address holds the bot token.
 */
class HttpTransportError : public TransportError
{
public:
    using TransportError::TransportError;
};

/** Connecting, sending or receiving took longer than the client's limit. */
class HttpTimeoutError : public HttpTransportError
{
public:
    using HttpTransportError::HttpTransportError;
};

/** The peer refused or dropped the connection, or its name did not resolve. */
class HttpConnectionError : public HttpTransportError
{
public:
    using HttpTransportError::HttpTransportError;
};

/** An answer arrived but its body is not a JSON object. Not a transport failure: the peer spoke, wrongly. */
class HttpDecodingError : public AppError
{
public:
    using AppError::AppError;
};
