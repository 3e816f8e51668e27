// zq_testdb prepare | cleanup
// Run by CTest around a test run: "prepare" makes the company templates the
// tests copy, "cleanup" drops the PostgreSQL databases of this build's tests
// that a killed test left behind.
#include "ZQTestDb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString cmd = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (cmd == QLatin1String("prepare")) {
        QString err;
        if (!ZQTestPrepareTemplates(&err)) {
            std::fprintf(stderr, "company templates not made: %s\n", qPrintable(err));
            return 1;
        }
        std::printf("company templates ready\n");
        return 0;
    }
    if (cmd == QLatin1String("cleanup")) {
        std::printf("%d test databases left behind dropped\n", ZQTestDropLeftovers());
        return 0;
    }
    std::fprintf(stderr, "usage: zq_testdb prepare | cleanup\n");
    return 2;
}
