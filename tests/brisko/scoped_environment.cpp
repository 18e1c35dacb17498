/*
 * Records each variable's previous value before set or unset changes it, and the destructor
 * replays the records newest first. For a name changed twice, the oldest record is applied last,
 * so the value from before the first change is what remains.
 */
#include "scoped_environment.h"

#include <cstdlib>

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
        if (saved->value) {
            ::setenv(saved->name.c_str(), saved->value->c_str(), 1);
        } else {
            ::unsetenv(saved->name.c_str());
        }
    }
}

void ScopedEnvironment::set(const std::string &name, const std::string &value)
{
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string &name)
{
    remember(name);
    ::unsetenv(name.c_str());
}

void ScopedEnvironment::remember(const std::string &name)
{
    const char *value = std::getenv(name.c_str());
    m_saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
}
