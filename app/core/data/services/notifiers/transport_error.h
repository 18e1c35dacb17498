#pragma once

#include "core/models/errors.h"

/** A delivery that failed below the channel's own protocol: refused connection, time-out, no route, TLS handshake
 *  broken off by the network. Channels throw it (or a subclass) for such failures; the notification mediator drops
 *  these without telling the user, while any other error reaches the user. */
class TransportError : public AppError
{
public:
    using AppError::AppError;
};
