#pragma once

#include <string>
#include <string_view>

/**
 * A pseudo-terminal standing in for a serial device: the library opens the slave path, the test plays the device
 * on the master side.
 */
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();

    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    [[nodiscard]] const std::string &slavePath() const { return m_slavePath; }

    /** Sends bytes to whoever has the slave open, as a device would. */
    void send(std::string_view bytes) const;

    /** What the slave side wrote: waits until `count` bytes came, or until nothing more arrives for a few seconds. */
    [[nodiscard]] std::string receive(size_t count) const;

    /** Whatever the slave side has written and nobody has read yet, without waiting. */
    [[nodiscard]] std::string pending() const;

    /** True once no descriptor of the slave side is open any more. */
    [[nodiscard]] bool slaveClosed() const;

    /** Closes the master side, as when a device is unplugged. */
    void hangUp();

private:
    int m_master = -1;
    std::string m_slavePath;
};
