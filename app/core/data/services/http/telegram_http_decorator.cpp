/*
 * Points BaseHttpService at the endpoint plus "/bot", with no fixed headers.
 */
#include "telegram_http_decorator.h"

TelegramHttpDecorator::TelegramHttpDecorator(QString endpoint, std::chrono::milliseconds timeout, QObject *parent)
    : BaseHttpService(QUrl(endpoint + QStringLiteral("/bot")), {}, timeout, parent)
{
}
