#pragma once

#include <optional>
#include <string>
#include <vector>

/** Sets or clears environment variables for one test and puts back what was there before. */
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();

    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const std::string &name, const std::string &value);
    void unset(const std::string &name);

private:
    void remember(const std::string &name);

    struct Saved
    {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> m_saved;
};
