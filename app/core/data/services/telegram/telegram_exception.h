#pragma once

#include "core/models/errors.h"

/** A Telegram failure. The texts are internal: the settings screen shows its own popup for each. */
class TelegramException : public AppError
{
public:
    using AppError::AppError;
};

class InvalidTokenError : public TelegramException
{
public:
    InvalidTokenError() : TelegramException(QStringLiteral("Invalid token.")) {}
};

class ChatNotStartedError : public TelegramException
{
public:
    ChatNotStartedError() : TelegramException(QStringLiteral("Chat not started yet.")) {}
};

class InvalidBotUsernameError : public TelegramException
{
public:
    InvalidBotUsernameError() : TelegramException(QStringLiteral("Invalid bot username.")) {}
};

/** Registration refused: the list already holds the most bots allowed. */
class BotLimitError : public TelegramException
{
public:
    BotLimitError() : TelegramException(QStringLiteral("Bot limit reached.")) {}
};

/** Registration refused: a bot with this token is already registered. */
class DuplicateBotError : public TelegramException
{
public:
    DuplicateBotError() : TelegramException(QStringLiteral("Bot already registered.")) {}
};
