#pragma once

#include "base_http_service.h"

/** The Bot API client: base address = endpoint + "/bot"; the token and the method path form the request path. */
class TelegramHttpDecorator final : public BaseHttpService
{
    Q_OBJECT

public:
    static constexpr auto defaultEndpoint = "https://api.telegram.org";

    explicit TelegramHttpDecorator(QString endpoint = QString::fromLatin1(defaultEndpoint),
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                   QObject *parent = nullptr);
};
