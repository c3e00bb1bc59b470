// The plain Qt program that bench_startup measures the player against: it
// builds the widgets of a blueprint file (one line each: Qt class, index of
// the parent or -1, window flags, x, y, width, height, hidden, text), shows
// the first, renders it as the player's --screenshot does, and ends.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using Make = std::function<QWidget*(QWidget* parent, const QString& text)>;

template <class Widget>
Make Maker()
{
    return [](QWidget* parent, const QString&) -> QWidget* { return new Widget(parent); };
}

template <class Widget>
Make TextMaker()
{
    return [](QWidget* parent, const QString& text) -> QWidget* { return new Widget(text, parent); };
}

const std::map<QString, Make>& Makers()
{
    static const std::map<QString, Make> makers = {
        {QStringLiteral("QLabel"), TextMaker<QLabel>()},
        {QStringLiteral("QPushButton"), TextMaker<QPushButton>()},
        {QStringLiteral("QCheckBox"), TextMaker<QCheckBox>()},
        {QStringLiteral("QRadioButton"), TextMaker<QRadioButton>()},
        {QStringLiteral("QToolButton"), Maker<QToolButton>()},
        {QStringLiteral("QAbstractButton"), Maker<QToolButton>()},
        {QStringLiteral("QFrame"), Maker<QFrame>()},
        {QStringLiteral("QTreeWidget"), Maker<QTreeWidget>()},
        {QStringLiteral("QListWidget"), Maker<QListWidget>()},
        {QStringLiteral("QComboBox"), Maker<QComboBox>()},
        {QStringLiteral("QLineEdit"), Maker<QLineEdit>()},
        {QStringLiteral("QSpinBox"), Maker<QSpinBox>()},
        {QStringLiteral("QProgressBar"), Maker<QProgressBar>()},
        {QStringLiteral("QScrollBar"), Maker<QScrollBar>()},
        {QStringLiteral("QSlider"), Maker<QSlider>()},
        {QStringLiteral("QSplitter"), Maker<QSplitter>()},
    };
    return makers;
}

}  // namespace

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
    std::vector<QWidget*> made;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() < 9)
            continue;
        const int parent = fields[1].toInt();
        QWidget* above = parent >= 0 && parent < static_cast<int>(made.size()) ? made[static_cast<std::size_t>(parent)] : nullptr;
        const auto maker = Makers().find(fields[0]);
        QWidget* widget = maker != Makers().end() ? maker->second(above, fields[8]) : new QWidget(above);
        widget->setWindowFlags(Qt::WindowFlags(fields[2].toInt()));
        widget->setGeometry(fields[3].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt());
        if (fields[7] == QLatin1String("1"))
            widget->setHidden(true);
        made.push_back(widget);
    }
    if (made.empty())
        return 2;
    QWidget& window = *made.front();
    window.show();
    const QString shot = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, &window, [&window, shot] {
        window.grab().save(shot);
        QApplication::exit(0);
    });
    const int code = QApplication::exec();
    delete &window;
    return code;
}
