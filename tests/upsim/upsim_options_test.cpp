// The command line: defaults, where descriptors go, and refusals of what would break the descriptor or the run.
#include "upsim_options.h"

#include "qt_print.h"

#include <gtest/gtest.h>

using upsim::defaultPortsDirectory;
using upsim::parseOptions;

namespace {

// Puts "upsim" in front as the program name, so the lists below hold only options. Every call
// passes the same third argument, so results differ only by arguments and environment.
upsim::OptionsParse parse(QStringList arguments, const QProcessEnvironment &environment = {})
{
    arguments.prepend(QStringLiteral("upsim"));
    return parseOptions(arguments, environment, 1000);
}

} // namespace

TEST(UpsimOptions, DefaultsAndEveryOption)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("BRISKO_VIRTUAL_PORTS"), QStringLiteral("/env/ports"));
    // With no options, the ports directory comes from the environment. Name, hardware id,
    // description, reply delay, battery nominal and form take their built-in defaults, and the
    // control path stays empty.
    const auto defaults = parse({}, environment);
    ASSERT_TRUE(defaults.options.has_value()) << defaults.error.toStdString();
    EXPECT_EQ(defaults.options->portsDirectory, "/env/ports");
    EXPECT_EQ(defaults.options->name, "upsim");
    EXPECT_EQ(defaults.options->hardwareId, R"(USB\VID_0403&PID_6001)");
    EXPECT_EQ(defaults.options->description, "UPS simulator");
    EXPECT_EQ(defaults.options->replyDelayMs, 40);
    EXPECT_TRUE(defaults.options->controlPath.isEmpty());
    EXPECT_EQ(defaults.options->model.batteryNominal, 12.0);
    EXPECT_FALSE(defaults.options->model.megatec);

    // Each option sets its own field. "--megatec" takes no value, and "--reply-delay 0" is
    // accepted.
    const auto all = parse({"--ports", "/p", "--name", "b-ups.2", "--control", "/c/sock", "--hardware-id",
                            R"(USB\VID_10C4&PID_EA60)", "--description", "Other adapter", "--reply-delay", "0",
                            "--battery-nominal", "24", "--speed", "60", "--megatec"},
                           environment);
    ASSERT_TRUE(all.options.has_value()) << all.error.toStdString();
    EXPECT_EQ(all.options->portsDirectory, "/p");
    EXPECT_EQ(all.options->name, "b-ups.2");
    EXPECT_EQ(all.options->controlPath, "/c/sock");
    EXPECT_EQ(all.options->hardwareId, R"(USB\VID_10C4&PID_EA60)");
    EXPECT_EQ(all.options->description, "Other adapter");
    EXPECT_EQ(all.options->replyDelayMs, 0);
    EXPECT_EQ(all.options->model.batteryNominal, 24.0);
    EXPECT_EQ(all.options->model.batterySpeed, 60.0);
    EXPECT_TRUE(all.options->model.megatec);

    // "--help" gives help text and no options. The text includes the scenario command lines, such
    // as "fault-voltage on|off".
    const auto help = parse({"--help"});
    EXPECT_TRUE(help.help.contains("fault-voltage on|off"));
    EXPECT_FALSE(help.options.has_value());
}

TEST(UpsimOptions, PortsDirectoryFallsBackFromEnvironmentToRuntimeDirToAPrivateTmpDir)
{
    // Fallback order: the given directory if not empty, then a fixed path under the runtime
    // directory, then a directory under /tmp named with the id.
    EXPECT_EQ(defaultPortsDirectory("/v", "/run/user/7", 7), "/v");
    EXPECT_EQ(defaultPortsDirectory("", "/run/user/7", 7), "/run/user/7/brisko/ports");
    EXPECT_EQ(defaultPortsDirectory("", "", 7), "/tmp/brisko-7/ports");

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/7"));
    // Only the /tmp fallback is marked private. Setting the runtime directory in the environment
    // clears the mark.
    EXPECT_FALSE(parse({}, environment).options->privatePortsDirectory);
    EXPECT_TRUE(parse({}).options->privatePortsDirectory) << "the shared /tmp needs a directory of our own";
}

TEST(UpsimOptions, RefusesValuesThatWouldBreakTheDescriptorOrTheRun)
{
    // Refused arguments: names that are empty, hidden or leave the directory; hardware ids or
    // descriptions that would add a line to the descriptor; empty values; a negative or
    // non-numeric delay; zero or infinite speed; zero nominal; unknown options; and stray
    // positional arguments. Each must give no options and a non-empty error.
    const QList<QStringList> refused = {
        {"--name", "../elsewhere"},
        {"--name", ".hidden"},
        {"--name", ""},
        {"--hardware-id", "USB\\VID_0403&PID_6001\nport=/dev/sda"},
        {"--hardware-id", ""},
        {"--description", "two\nlines"},
        {"--reply-delay", "-1"},
        {"--reply-delay", "soon"},
        {"--speed", "0"},
        {"--speed", "inf"},
        {"--battery-nominal", "0"},
        {"--ports", ""},
        {"--control", ""},
        {"--bogus"},
        {"stray"},
    };
    for (const QStringList &arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto parsed = parse(arguments);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_FALSE(parsed.error.isEmpty());
    }
}
