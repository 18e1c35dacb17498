#pragma once

#include <deque>
#include <memory>

class BaseEvent;

/** Last in, first out list of running actions; the mediator never lets more than one onto it. */
class Stack
{
public:
    void push(std::shared_ptr<BaseEvent> event) { m_items.push_back(std::move(event)); }
    /** Removes and returns the top; none when empty. */
    std::shared_ptr<BaseEvent> pop()
    {
        if (m_items.empty())
            return nullptr;
        std::shared_ptr<BaseEvent> top = std::move(m_items.back());
        m_items.pop_back();
        return top;
    }
    /** The top, or none. */
    [[nodiscard]] std::shared_ptr<BaseEvent> peak() const { return m_items.empty() ? nullptr : m_items.back(); }
    [[nodiscard]] bool isNotEmpty() const { return !m_items.empty(); }
    [[nodiscard]] std::size_t size() const { return m_items.size(); }

private:
    std::deque<std::shared_ptr<BaseEvent>> m_items;
};
