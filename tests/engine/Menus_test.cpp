#include "engine/Menus.h"

#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "EngineTestControls.h"
#include "platform/SettingsStore.h"
#include "resources/TextCodec.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

class MenuTest : public ::testing::Test {
protected:
    // Registers "box" and "item", so that descriptions here can contain a control that is not a
    // button.
    TestContext context{RegisterRecordingControls};

    // The description is always loaded as struct_menu.txt, the name that some expected messages
    // begin with.
    std::unique_ptr<TestWindow> Build(const std::string& text)
    {
        return std::make_unique<TestWindow>(
            context, std::vector<std::pair<std::string, std::string>>{{"struct_menu.txt", text}});
    }
};

std::vector<std::string> Actions(const DescribedMenu& menu)
{
    std::vector<std::string> actions;
    for (int i = 0; i < menu.ItemCount(); ++i)
        actions.push_back(menu.ItemAt(i)->Action());
    return actions;
}

TEST_F(MenuTest, ItemsWithoutAnActionRunTheGlobalAction)
{
    // Captions and actions are paired by position in lists split by semicolons. The empty second
    // action in "x;;z" is filled from glob_action, and the last_ pair forms the item at the end.
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=test*global*g\ncaption=a;b;c\naction=x;;z\nlast_caption=tail\nlast_action=t\n");
    // Menu names are found without regard to case: the section is "m".
    DescribedMenu* menu = window->Engine().GetMenu("M");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Actions(*menu), (std::vector<std::string>{"x", "test*global*g", "z", "t"}));
    // The three listed items count as fixed and the last_ item as the tail.
    EXPECT_EQ(menu->fixedCount, 3);
    EXPECT_EQ(menu->tailCount, 1);
    menu->ItemAt(1)->trigger();
    // The "test" action shows the text after its first asterisk, which makes a run visible as a
    // message.
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"global*g"});
}

TEST_F(MenuTest, AChosenItemHandsItsActionOverWithTheMenuAsSender)
{
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=go\naction=go_examen*now\n");
    std::vector<ActionRecord> received;
    window->Engine().SetAppCallback([&received](const ActionRecord& record) { received.push_back(record); });
    DescribedMenu* menu = window->Engine().GetMenu("m");
    menu->ItemAt(0)->trigger();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].action, "go_examen*now");
    // The sender is the menu, not the item that was triggered.
    EXPECT_EQ(received[0].sender, menu);
}

TEST_F(MenuTest, AnItemKeyIsAlsoAHotKeyOfTheWindow)
{
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=one\naction=test*one*1\nkey=Ctrl+1\n");
    // The key goes straight to the window; the menu is never opened.
    window->Window().HandleKey(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"one*1"});
}

TEST_F(MenuTest, AMenuWithoutItsParametersIsReportedAndStaysEmpty)
{
    // There is a caption but neither action nor glob_action, so the items would have nothing to
    // run. The menu itself can still be looked up; it just has no items.
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=one\n");
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"Для меню m надо указать все параметры:\r\nCaption, Action и можно Key"});
    EXPECT_EQ(window->Engine().GetMenu("m")->ItemCount(), 0);
}

TEST_F(MenuTest, CaptionsAreShortenedAndTheCheckedItemMarked)
{
    // The check index starts at 0, so 1 marks the second item. The long caption is cut between
    // words: "Первый..." has 9 characters, while keeping the next word as well would make 14, over
    // the length of 12.
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=nil\nlength=12\ncheck=1\ncaption=short;Первый урок по алгебре\n");
    DescribedMenu* menu = window->Engine().GetMenu("m");
    EXPECT_EQ(menu->ItemAt(1)->Caption(), "Первый..."_cp);
    EXPECT_TRUE(menu->ItemAt(1)->isChecked());
    EXPECT_FALSE(menu->ItemAt(0)->isChecked());
}

TEST_F(MenuTest, AMalformedNumberIsReportedAndTheMenuIsStillBuilt)
{
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=nil\ncheck=x\ncaption=a;b\n");
    // The bad check value costs only the mark; both items are there.
    EXPECT_EQ(window->Engine().GetMenu("m")->ItemCount(), 2);
    ASSERT_EQ(window->Messages().Texts().size(), 1u);
    // Only the part naming the step, the menu and the key is compared, not the whole message.
    EXPECT_NE(window->Messages().Utf8()[0].find("BuildMenu. Меню m, ключ check"), std::string::npos);
}

TEST_F(MenuTest, MenuShowReportsAControlThatIsNoButton)
{
    auto window = Build("[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=nil\ncaption=a\n[p]\ntype=item\n");
    // The control p exists but is an item, and the message for it says that it was not found.
    window->Engine().RunAction("menu_show*m*p");
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"menu_show. Не найден контрол p"});
}

TEST(DescribedMenu, ItemOperations)
{
    QWidget owner;
    DescribedMenu menu(owner, "m");
    menu.AddItem("a", "Act_A", "");
    menu.AddItem("tail", "tail", "");
    // AddItem takes the action as its second text, InsertItem as its last. The new item lands at
    // index 1 and pushes "tail" to 2.
    menu.InsertItem(1, "b", "", "act_b").SetData("Data_B");
    EXPECT_EQ(Actions(menu), (std::vector<std::string>{"Act_A", "act_b", "tail"}));
    // Lookups by action and by data ignore case.
    EXPECT_EQ(menu.FindItemByAction("ACT_A"), menu.ItemAt(0));
    EXPECT_EQ(menu.ItemAt(-1), nullptr);
    EXPECT_EQ(menu.ItemAt(3), nullptr);
    // Deleting returns the index the item had, or -1 when nothing matched.
    EXPECT_EQ(menu.DeleteItemByData("data_b"), 1);
    EXPECT_EQ(menu.DeleteItemByAction("missing"), -1);
    menu.ClearItems();
    EXPECT_EQ(menu.ItemCount(), 0);
    EXPECT_EQ(menu.DeleteItemByAction("x"), -1);
}

class FavoriteTest : public MenuTest {
protected:
    const std::string text =
        "[f]\ntype=form\nreg_dat=Software\\Test\\Favorites\n"
        "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=html_load*html\ncaption=Добавить\naction=nil\n";
    // Must equal reg_dat in the description above, as SetUp clears and the tests read this very
    // path.
    const QString path = QStringLiteral("Software\\Test\\Favorites");

    // Stored favourites outlast a test, and a new window reads them back, so leftovers would
    // change the counts.
    void SetUp() override
    {
        SettingsStore store;
        for (const QString& key : store.Keys(path))
            store.Remove(path, key);
    }
};

// Follows the favourites through two windows and the store between them. The first window closes
// at the end of the inner block, before the store is read.
TEST_F(FavoriteTest, TwentyNewestAreKeptAndStored)
{
    {
        auto window = Build(text);
        // One more than is kept: page0, the oldest, drops out.
        for (int i = 0; i < 21; ++i)
            window->Engine().Favorites().AddFavorite("page" + std::to_string(i) + "=p" + std::to_string(i) + ".htm");
        DescribedMenu* menu = window->Engine().GetMenu("fav");
        // Twenty favourites and the fixed first item. The newest comes right after the fixed one,
        // and its action is glob_action with the file name appended.
        EXPECT_EQ(menu->ItemCount(), 21);
        EXPECT_EQ(menu->ItemAt(1)->Action(), "html_load*html*p20.htm");
        EXPECT_EQ(menu->ItemAt(1)->Data(), "p20.htm");
        EXPECT_EQ(window->Engine().Favorites().Entries().size(), 20u);
    }
    SettingsStore store;
    EXPECT_EQ(store.Keys(path).size(), 20);
    // Entries are numbered from the newest, so favorite_19 is page1.
    EXPECT_EQ(store.Read(path, QStringLiteral("favorite_0")).toString(), QStringLiteral("page20=p20.htm"));
    EXPECT_EQ(store.Read(path, QStringLiteral("favorite_19")).toString(), QStringLiteral("page1=p1.htm"));

    auto window = Build(text);
    EXPECT_EQ(window->Engine().Favorites().Entries().front(), "page20=p20.htm");
    // Removes p20 down to p4, 17 entries, and leaves p3, p2 and p1 next to the fixed item.
    for (int i = 20; i > 3; --i)
        window->Engine().RunAction("menu_del_favore*p" + std::to_string(i) + ".htm");
    EXPECT_EQ(window->Engine().GetMenu("fav")->ItemCount(), 4);
    window.reset();
    EXPECT_EQ(store.Keys(path).size(), 3);
    // Three entries use the numbers 0 to 2. Number 3 must be gone from the store, or the next
    // window would read a deleted favourite.
    EXPECT_FALSE(store.Contains(path, QStringLiteral("favorite_3")));
}

TEST_F(FavoriteTest, TheSameFavoriteIsKeptOnce)
{
    auto window = Build(text);
    window->Engine().Favorites().AddFavorite("Урок=a.htm"_cp);
    window->Engine().Favorites().AddFavorite("Урок=a.htm"_cp);
    EXPECT_EQ(window->Engine().Favorites().Entries().size(), 1u);
    // The fixed item and a single favourite.
    EXPECT_EQ(window->Engine().GetMenu("fav")->ItemCount(), 2);
}

TEST_F(FavoriteTest, FavoritesNeedAMenuThatKeepsThem)
{
    // No menu here has favorite=1, so there is nowhere to put the entry and a message says so.
    auto window = Build("[f]\ntype=form\n");
    window->Engine().Favorites().AddFavorite("a=b");
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_menu.txt\r\nAddFavorite. Укажите меню которое хранит избранное (favorite)"});
}

TEST_F(FavoriteTest, FavoriteMenusWithoutARegistryPathAreReported)
{
    // The form lacks reg_dat, so reading the favourites is reported while the window is being
    // built, before anything is added.
    auto window = Build("[f]\ntype=form\n[fav]\ntype=pop_menu\nfavorite=1\nglob_action=nil\ncaption=x\n");
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_menu.txt\r\nReadFavorite. Укажите путь в реестре (reg_dat для form)"});
}

}  // namespace
}  // namespace lectern::test
