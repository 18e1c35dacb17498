#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * One page of a screen's tutorial: a title, a carousel of images and either one text for all images or one text
 * per image. A list screen's page leads on to the tutorial on using lists.
 */
struct TutorialContent {
    QString title;
    QStringList images;
    QStringList texts;
    bool isListTutorial = false;

    bool operator==(const TutorialContent &) const = default;
};

using TutorialPages = QList<TutorialContent>;
