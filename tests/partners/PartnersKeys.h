#pragma once
// The keys of the cards, pressed as the clerk presses them: a table of keys on
// controls or pages and the tab each leaves the card on.

#include "PartnersFixture.h"

#include <QTabWidget>
#include <QTest>

class PartnersKeysTest : public PartnersTest {
protected:
    // A key pressed on a control of a card (or on a page itself, id 0) and
    // the tab it leaves the card on.
    struct KeyCase {
        const char* name;
        ZQControlHost* host;
        int id;
        QWidget* page; // when the id is 0
        int key;
        Qt::KeyboardModifiers mods;
        int startTab, expectedTab;
    };
    static void checkKeys(QTabWidget* tabs, std::initializer_list<KeyCase> cases)
    {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.name);
            tabs->setCurrentIndex(c.startTab);
            QWidget* target = c.page ? c.page : keyTarget(*c.host, c.id);
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, Qt::Key(c.key), c.mods);
            EXPECT_EQ(tabs->currentIndex(), c.expectedTab);
        }
    }
};
