// Test entry point for tests that make widgets (menus, dialogs): a widget application object, then GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // Tests never need a display; also the test listing, which runs without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
