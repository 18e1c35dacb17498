// Scenario lines: what each one means, and what is refused.
#include "control_commands.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using upsim::ControlVerb;
using upsim::decodeEscapes;
using upsim::parseControlCommand;

// Leading spaces, a trailing CR and a trailing space are accepted. Text verbs keep the rest of the
// line verbatim, trailing spaces included. raw decodes its escapes, so the two characters
// backslash and r become one CR byte.
TEST(UpsimControlCommands, ParsesEveryVerbWithItsArgument)
{
    struct Case
    {
        const char *line;
        ControlVerb verb;
        // Fields a verb does not use are compared against false, 0 and empty.
        bool flag = false;
        double number = 0;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"grid off", ControlVerb::grid, false, 0, {}},
        {"  grid on", ControlVerb::grid, true, 0, {}},
        {"input 127.5", ControlVerb::input, false, 127.5, {}},
        {"frequency 600", ControlVerb::frequency, false, 600, {}},
        {"load 120", ControlVerb::load, false, 120, {}},
        {"temperature 0", ControlVerb::temperature, false, 0, {}},
        {"battery 27.2\r", ControlVerb::battery, false, 27.2, {}},
        {"fail on", ControlVerb::fail, true, 0, {}},
        {"stabilizer on", ControlVerb::stabilizer, true, 0, {}},
        {"silent off", ControlVerb::silent, false, 0, {}},
        {"chunked on", ControlVerb::chunked, true, 0, {}},
        {"fault-voltage off", ControlVerb::faultVoltage, false, 0, {}},
        {"garbage (220.0 22", ControlVerb::garbage, false, 0, "(220.0 22"},
        {"identity #Generic UPS     ", ControlVerb::identity, false, 0, "#Generic UPS     "},
        {R"(raw (A\r(B\r)", ControlVerb::raw, false, 0, "(A\r(B\r"},
        {"disconnect", ControlVerb::disconnect, false, 0, {}},
        {"connect", ControlVerb::connect, false, 0, {}},
        {"status ", ControlVerb::status, false, 0, {}},
        {"quit", ControlVerb::quit, false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = parseControlCommand(QString::fromUtf8(c.line));
        // ASSERT_TRUE leaves the whole test on failure, so the later cases are not run.
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error.toStdString();
        EXPECT_EQ(parsed.command->verb, c.verb);
        EXPECT_EQ(parsed.command->flag, c.flag);
        EXPECT_DOUBLE_EQ(parsed.command->number, c.number);
        EXPECT_EQ(parsed.command->bytes, c.bytes);
    }
}

TEST(UpsimControlCommands, RefusesWhatWouldCorruptTheReplyOrIsNotACommand)
{
    struct Case
    {
        const char *line;
        const char *because;
    };
    // The limits shown: input from 0 to 999.9, with nan and inf refused as not numbers; load takes
    // whole numbers up to 999, so "20.5" and "1000" fail.
    const Case cases[] = {
        {"reboot", "unknown command"},
        {"grid", "on or off"},
        {"grid maybe", "on or off"},
        {"input -1", "number from 0 to 999.9"},
        {"input 1000", "number from 0 to 999.9"},
        {"input nan", "number"},
        {"input inf", "number"},
        {"battery twelve", "number"},
        {"load 20.5", "whole number"},
        {"load 1000", "whole number from 0 to 999"},
        {"garbage", "wants a text"},
        {"identity", "wants a text"},
        {R"(raw \q)", "unknown escape"},
        {"status now", "takes no argument"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = parseControlCommand(QString::fromUtf8(c.line));
        EXPECT_FALSE(parsed.command.has_value());
        // Only a fragment of the error is required, so its wording around that fragment may
        // change.
        EXPECT_TRUE(parsed.error.contains(QLatin1String(c.because))) << parsed.error.toStdString();
    }
}

TEST(UpsimControlCommands, DecodesEscapesAndRejectsBrokenOnes)
{
    QString error;
    EXPECT_EQ(decodeEscapes(uR"(\x41\x0d\x0A\t\\ é)", &error), QByteArray("A\r\n\t\\ \xc3\xa9"));
    // A \x escape above 0x7f gives that single raw byte, not its UTF-8 encoding.
    EXPECT_EQ(decodeEscapes(uR"(\xff)", &error), QByteArray("\xff"));
    // Broken forms: one hex digit, a non-hex digit, a trailing backslash, and an escape that is
    // not known.
    for (const char16_t *broken : {uR"(\x4)", uR"(\xg1)", uR"(end\)", uR"(\0)"}) {
        SCOPED_TRACE(QString::fromUtf16(broken).toStdString());
        // Cleared so that a message left from an earlier case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(decodeEscapes(broken, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}
