/*
 * pagesFor asks the lookup and returns no pages when no lookup was given. call emits
 * tutorialRequested only when pages come back.
 */
#include "show_tutorial_service.h"

ShowTutorialService::ShowTutorialService(PagesLookup pages, QObject *parent) : QObject(parent), m_pages(std::move(pages))
{
}

void ShowTutorialService::call(const QString &routeKey)
{
    TutorialPages pages = pagesFor(routeKey);
    if (!pages.isEmpty()) {
        emit tutorialRequested(pages);
    }
}

TutorialPages ShowTutorialService::pagesFor(const QString &routeKey) const
{
    return m_pages ? m_pages(routeKey) : TutorialPages{};
}
