// The plain Qt program that bench_startup measures the player against: it
// builds the widgets of a blueprint file (PlainWindow.h), shows the window,
// renders and saves it as the player's --screenshot does, and ends.
#include "PlainWindow.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: bench_startup_plain BLUEPRINT SCREENSHOT\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;
    QTextStream in(&file);
    const std::unique_ptr<QWidget> window = lectern::bench::BuildPlainWindow(lectern::bench::ReadPrints(in));
    if (window == nullptr)
        return 2;
    window->show();
    const QString shot = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, window.get(), [&window, shot] {
        window->grab().save(shot);
        QApplication::exit(0);
    });
    return QApplication::exec();
}
