// Skins as the pupil sees them: the sheet of the window's skin file paints its
// controls, theme objects pick their rules, and a button that names a skin
// file of its own draws with it.
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "ControlWindow.h"
#include "resources/TextCodec.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <map>

namespace lectern::test {
namespace {

// The rule with the theme attribute is more specific than the plain one, so it wins for a label
// whose theme is alert. The dark sheet has no such rule, which makes the two sheets tell apart a
// themed label and an ordinary one.
const std::string kLight = "QLabel { background: #F0F0E0; color: #202020; }\n"
                           "QLabel[theme=\"alert\"] { background: #C00000; }\n";
const std::string kDark = "QLabel { background: #202830; color: #E0E0E0; }\n";

class SkinsTest : public ControlWindowTest {
protected:
    // The colour in the middle of a control, as the window paints it.
    QColor Middle(const QWidget& control)
    {
        // The centre is taken in the coordinates of the control's parent but read from a picture
        // of the window. This agrees only for controls that lie directly on the window, as both
        // labels do.
        Window().show();
        const QImage shot = Window().grab().toImage();
        return shot.pixelColor(control.geometry().center());
    }

    // The skin key means two things here: on the form it names a style sheet file, on the label it
    // names the theme object that the rules select.
    std::string LabelsWith(const std::string& formSkin)
    {
        return "[main]\ntype=form\nwidth=300\nheight=200\nskin=" + formSkin + "\n"
               "[plain]\ntype=label\nleft=10\ntop=10\nwidth=100\nheight=40\n"
               "[warn]\ntype=label\nleft=10\ntop=80\nwidth=100\nheight=40\nskin=alert\n";
    }
};

TEST_F(SkinsTest, TheWindowsSkinFilePaintsItsControlsAndAnotherFileRepaintsThem)
{
    Build(LabelsWith("light.qss"), {{"light.qss", kLight}, {"dark.qss", kDark}});
    EXPECT_EQ(Middle(Get<Label>("plain")), QColor(0xF0, 0xF0, 0xE0));
    EXPECT_EQ(Middle(Get<Label>("warn")), QColor(0xC0, 0x00, 0x00));

    // The second Build replaces the controls, so they are fetched again. The warning label now
    // takes the plain colour, since no rule of the dark sheet matches its theme.
    Build(LabelsWith("dark.qss"), {{"light.qss", kLight}, {"dark.qss", kDark}});
    EXPECT_EQ(Middle(Get<Label>("plain")), QColor(0x20, 0x28, 0x30));
    EXPECT_EQ(Middle(Get<Label>("warn")), QColor(0x20, 0x28, 0x30));
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(SkinsTest, AMissingSkinLeavesTheDefaultLook)
{
    Build(LabelsWith("nothing.qss"));
    // Unpainted labels let the window's background through, so its palette colour is what both
    // should show. A skin file that is not there is passed over without a message.
    const QColor background = Window().palette().color(QPalette::Window);
    EXPECT_EQ(Middle(Get<Label>("plain")), background);
    EXPECT_EQ(Middle(Get<Label>("warn")), background);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(SkinsTest, OnlyTheFirstButtonNamingANewSkinFileTakesItsSheet)
{
    const std::string buttonSheet = "QPushButton { background: #00A000; }\n";
    // A button's skin key holds a theme object, a star and a file. The first button brings in
    // buttons.qss and keeps the sheet. The second names the same file and gets nothing, and its
    // empty theme part becomes default. The third names the window's own file, which is already in
    // use, so it gets no sheet either.
    Build("[main]\ntype=form\nskin=light.qss\n"
          "[first]\ntype=button\nskin=go*buttons.qss\n"
          "[second]\ntype=button\nskin=*buttons.qss\n"
          "[third]\ntype=button\nskin=*light.qss\n",
          {{"light.qss", kLight}, {"buttons.qss", buttonSheet}});
    EXPECT_EQ(Get<Button>("first").styleSheet(), ToQString(buttonSheet));
    EXPECT_EQ(Get<Button>("first").property("theme").toString(), QStringLiteral("go"));
    EXPECT_TRUE(Get<Button>("second").styleSheet().isEmpty());
    EXPECT_EQ(Get<Button>("second").property("theme").toString(), QStringLiteral("default"));
    EXPECT_TRUE(Get<Button>("third").styleSheet().isEmpty());
}

TEST_F(SkinsTest, AComboBoxNamingANewSkinFileTakesItsSheetAsAButtonDoes)
{
    const std::string comboSheet = "QComboBox { background: #0000A0; }\n";
    // The first box brings a new file and takes its sheet; the second names the file the window
    // already uses and stays without one.
    Build("[main]\ntype=form\nskin=light.qss\n"
          "[pick]\ntype=combo_box\nskin=choice*combo.qss\n"
          "[other]\ntype=combo_box\nskin=*light.qss\n",
          {{"light.qss", kLight}, {"combo.qss", comboSheet}});
    EXPECT_EQ(Get<ComboBox>("pick").styleSheet(), ToQString(comboSheet));
    EXPECT_EQ(Get<ComboBox>("pick").property("theme").toString(), QStringLiteral("choice"));
    EXPECT_TRUE(Get<ComboBox>("other").styleSheet().isEmpty());
}

// The Qt class that the authors' guide (examples/README.md) names for each
// type word, from its table of selectors.
std::map<std::string, std::string> DocumentedClasses()
{
    QFile guide(QStringLiteral(LECTERN_SOURCE "/examples/README.md"));
    // An unreadable guide gives an empty map, which the caller turns into a failure before it uses
    // any entry.
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    // Only one row of the table is read, from its heading cell to the end of that line, so class
    // names elsewhere in the guide do not count.
    const qsizetype row = text.indexOf(QStringLiteral("| a Qt class |"));
    const QString line = text.mid(row, text.indexOf(QLatin1Char('\n'), row) - row);
    std::map<std::string, std::string> classes;
    // An entry is a class in backquotes followed by type words in brackets. QLabel with (label,
    // pic), for example, would store both words under QLabel. A second class joined with "and" is
    // matched but not captured, so the first one stands for the entry.
    const QRegularExpression entry(QStringLiteral("`(Q\\w+)`(?: and `Q\\w+`)? \\(([^)]*)\\)"));
    for (const QRegularExpressionMatch& match : entry.globalMatch(line)) {
        for (const QString& word : match.captured(2).split(QStringLiteral(", ")))
            classes[word.toStdString()] = match.captured(1).toStdString();
    }
    return classes;
}

TEST_F(SkinsTest, TheGuideNamesTheClassOfEveryControlThatTakesATheme)
{
    const std::map<std::string, std::string> classes = DocumentedClasses();
    // Without this check an empty map would make the second loop pass without testing anything.
    ASSERT_FALSE(classes.empty());
    // Every control whose skin key names a theme object.
    for (const char* word : {"button", "sp_button", "panel", "split", "scroll_box", "tree", "list_box", "combo_box",
                             "label", "track_bar", "grid", "pic"}) {
        ASSERT_TRUE(classes.count(word)) << "the guide names no class for " << word;
        // A fresh window for each word keeps the section name probe free for the next control.
        Build(std::string("[main]\ntype=form\n[probe]\ntype=") + word + "\nskin=probe\n");
        const DescribedControl* control = Engine().GetControl("probe");
        ASSERT_NE(control, nullptr) << word;
        EXPECT_EQ(control->Widget().property("theme").toString(), QStringLiteral("probe")) << word;
    }
    // And every class it names is the control's.
    for (const auto& [word, qtClass] : classes) {
        // The row also describes things in words of several parts; these are not type words and
        // cannot be built.
        if (word.find(' ') != std::string::npos)  // "the window", "the hints"
            continue;
        Build("[main]\ntype=form\n[probe]\ntype=" + word + "\n");
        const DescribedControl* control = Engine().GetControl("probe");
        ASSERT_NE(control, nullptr) << word;
        // The check accepts classes derived from the named one, which is also how a type selector
        // in a Qt style sheet matches.
        EXPECT_TRUE(control->Widget().inherits(qtClass.c_str())) << word << " is no " << qtClass;
    }
}

}  // namespace
}  // namespace lectern::test
