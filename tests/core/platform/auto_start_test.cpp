/*
 * Checks that the auto-start desktop entry starts with its header, declares an application and
 * quotes the executable in its Exec line, with double quote, dollar, backtick and backslash each
 * escaped by a backslash.
 */
#include "core/platform/auto_start.h"

#include <gtest/gtest.h>

TEST(AutoStart, QuotesTheExecutableAsDesktopEntriesRequire)
{
    struct Case {
        const char *path;
        const char *exec;
    };
    const Case cases[] = {
        {"/opt/voltara/voltara", R"(Exec="/opt/voltara/voltara")"},
        {"/home/ana maria/Voltara/voltara", R"(Exec="/home/ana maria/Voltara/voltara")"},
        {R"(/tmp/a"b$c`d\e/voltara)", R"(Exec="/tmp/a\"b\$c\`d\\e/voltara")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // The path is passed as UTF-8, so a path with a space is kept whole inside the quotes.
        const QString entry = AutoStart::desktopEntry(QString::fromUtf8(c.path));
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(entry.contains(QString::fromUtf8(c.exec) + "\n")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("Type=Application\n"));
    }
}
