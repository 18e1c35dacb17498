#pragma once

#include "utils/tutorial_content.h"

#include <QObject>

#include <functional>

/**
 * Publishes a screen's tutorial pages to whoever shows them (the application shell). A route key without pages
 * publishes nothing. The pages come from a lookup given at construction.
 */
class ShowTutorialService final : public QObject
{
    Q_OBJECT

public:
    using PagesLookup = std::function<TutorialPages(const QString &routeKey)>;

    explicit ShowTutorialService(PagesLookup pages, QObject *parent = nullptr);

    /** Publishes the pages of `routeKey`, when it has any. */
    void call(const QString &routeKey);
    /** The pages of `routeKey`, possibly none. */
    [[nodiscard]] TutorialPages pagesFor(const QString &routeKey) const;

signals:
    void tutorialRequested(const TutorialPages &pages);

private:
    PagesLookup m_pages;
};
