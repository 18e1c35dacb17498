#pragma once

#include <QString>

/** The form of the close-window dialog. */
enum class ApplicationClosingStatus { none, testInProgress, shutdownInProgress };

/** What a form of the close-window dialog says. */
struct ClosingTexts {
    QString title;
    QString message;
    QString primary;
    QString secondary;

    bool operator==(const ClosingTexts &) const = default;
};

/** The texts of `status`, with "_" in the message replaced by the description of the event in progress. */
[[nodiscard]] ClosingTexts closingTexts(ApplicationClosingStatus status, const QString &eventDescription);
