// upsim: a simulated USB UPS for demos and integration tests (the device model is still to come).
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "upsim: the simulated UPS is not available in this build yet\n";
    return 2;
}
