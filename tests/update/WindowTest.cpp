#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "UpdateFixture.h"
#include "app/App.h"

namespace {

const QByteArray kReply2 =
    "<methodResponse><value><struct><member><name>version</name><value>2.0</value></member>"
    "<member><name>notes</name><value><array><data><value>Note.</value></data></array></value>"
    "</member></struct></value></methodResponse>";
const QByteArray kReply12 =
    "<methodResponse><value><struct><member><name>version</name><value>1.2</value></member>"
    "</struct></value></methodResponse>";

class QuitRecordingApp : public App {
  public:
    int quits = 0;
    bool quit() override {
        ++quits;
        return false;
    }
};

// Hands a canned reply to the handler, as curl's completion would.
void receive(const QByteArray& content, const QString& ignored, bool notify) {
    UpdateSocket socket(ignored, notify);
    socket.Content = content;
    socket.Event_PageReceived(QString());
}

}  // namespace

class UpdateWindowTest : public UpdateFixture {};

TEST_F(UpdateWindowTest, TheReplyDecidesBetweenWindowMessageAndNothing) {
    const char* upToDate =
        "Vorlix is up to date\n\nYour copy of Vorlix is the latest version available.";
    const char* failed =
        "Vorlix could not check for updates\n\nThe update service could not be reached, or its "
        "answer could not be read. Please try again later.";
    const QByteArray noVersion =
        "<methodResponse><value><struct><member><name>notes</name><value><array><data>"
        "<value>n</value></data></array></value></member></struct></value></methodResponse>";
    // Running 1.2 throughout.
    struct Case {
        const QByteArray& reply;
        const char* ignored;
        bool notify;
        bool window;
        const char* message;  // nullptr: none
    } cases[] = {
        {kReply2, "", false, true, nullptr},
        {kReply2, "2.0", false, false, nullptr},
        {kReply2, "2.0", true, true, nullptr},
        {kReply2, "1.9", false, true, nullptr},
        {kReply12, "", true, false, upToDate},
        {kReply12, "", false, false, nullptr},
        // A manual check that got no usable answer says so; an automatic one stays quiet.
        {"not xml", "", true, false, failed},
        {"", "", true, false, failed},
        {noVersion, "", true, false, failed},
        {"not xml", "", false, false, nullptr},
        {"", "", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        desktop->messages.clear();
        receive(c.reply, c.ignored, c.notify);
        EXPECT_EQ(UpdateWindow::existing() != nullptr, c.window) << c.ignored << c.notify;
        ASSERT_EQ(desktop->messages.size(), c.message ? 1u : 0u) << c.notify;
        if (c.message) {
            EXPECT_EQ(desktop->messages[0], c.message);
        }
        delete UpdateWindow::existing();
    }
}

TEST_F(UpdateWindowTest, ShowFillsTheWindowAndTakesTheBundleIcon) {
    QCoreApplication::setApplicationName("Vorlix.debug");
    UpdateWindow* w = UpdateWindow::instance();
    w->Show("2.0", "", "http://example.invalid/vorlix#download", nullptr);
    EXPECT_EQ(w->txtLabel(0)->text(), QString::fromUtf16(u"Vorlix \u20682.0\u2069 is Available"));
    EXPECT_EQ(w->txtLabel(1)->text(), "Click here to view the release notes");
    EXPECT_EQ(w->size(), QSize(378, 146));
    EXPECT_TRUE(w->isVisible());
    // The debug build has no icon file of its own name: the icon area stays empty.
    EXPECT_EQ(w->icon, nullptr);

    QCoreApplication::setApplicationName("Vorlix");
    w->Show("2.1", "notes", "u", nullptr);
    ASSERT_NE(w->icon, nullptr);
    EXPECT_EQ(w->icon->width(), 64);
    auto given = std::make_shared<platform::Picture>(32, 32);
    w->Show("2.1", "notes", "u", given);
    EXPECT_EQ(w->icon, given);
    // A later Show without a picture keeps a given one when no file is found.
    platform::Resources::setFolder(dir.path());
    w->Show("2.2", "", "u", nullptr);
    platform::Resources::setFolder(QString());
    EXPECT_EQ(w->icon, given);
    EXPECT_EQ(UpdateWindow::instance(), w);
}

// A server's text is shown as written: markup in it draws no picture and reads no file.
TEST_F(UpdateWindowTest, TheServersTextIsShownAsPlainText) {
    const QByteArray reply =
        "<methodResponse><value><struct><member><name>version</name>"
        "<value>9 &lt;img src=\"/nonexistent.png\"&gt;&lt;b&gt;x&lt;/b&gt;</value></member>"
        "<member><name>notes</name><value><array><data><value>&lt;i&gt;n&lt;/i&gt;</value>"
        "</data></array></value></member></struct></value></methodResponse>";
    receive(reply, "", false);
    UpdateWindow* w = UpdateWindow::existing();
    ASSERT_NE(w, nullptr);
    for (int i : {0, 1}) EXPECT_EQ(w->txtLabel(i)->textFormat(), Qt::PlainText) << i;
    EXPECT_TRUE(w->txtLabel(0)->text().startsWith(QString::fromUtf16(u"Vorlix \u20689 <img")));
    EXPECT_TRUE(w->txtLabel(0)->text().endsWith(QString::fromUtf16(u"\u2069 is Available")));
    EXPECT_EQ(w->edtNotes()->toPlainText(), "<i>n</i>\n\n");
}

// The server's version keeps its direction marks to itself inside our sentence, and a long
// one is cut to the room the title has.
TEST_F(UpdateWindowTest, TheVersionIsIsolatedAndCutInTheTitle) {
    UpdateWindow* w = UpdateWindow::instance();
    auto title = [w](const char16_t* version) {
        w->Show(QString::fromUtf16(version), "", "u", nullptr);
        return w->txtLabel(0)->text();
    };
    EXPECT_EQ(title(u"\u202E2.0.0"),
              QString::fromUtf16(u"Vorlix \u2068\u202E2.0.0\u2069 is Available"));
    // A closing mark of its own cannot end the isolation early; balanced ones stay.
    EXPECT_EQ(title(u"2\u2069\u202E.0\u2067x\u2069"),
              QString::fromUtf16(u"Vorlix \u20682\u202E.0\u2067x\u2069\u2069 is Available"));
    // One it leaves open is closed before our words.
    EXPECT_EQ(title(u"\u20672.0"),
              QString::fromUtf16(u"Vorlix \u2068\u20672.0\u2069\u2069 is Available"));
    // A line break in it does not make the title two lines.
    EXPECT_EQ(title(u"2.0\n3"), QString::fromUtf16(u"Vorlix \u20682.0 3\u2069 is Available"));

    const QString huge = QString("9.").repeated(512 * 1024);
    w->Show(huge, "", "u", nullptr);
    const QString shown = w->txtLabel(0)->text();
    EXPECT_EQ(w->latestVersion, huge);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf16(u"Vorlix \u20689.9.")));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf16(u"\u2026\u2069 is Available")));
    EXPECT_LE(w->txtLabel(0)->fontMetrics().horizontalAdvance(shown), w->txtLabel(0)->width());
}

// Whatever the server sends, the field shows a bounded text in short lines: 64 KiB at most,
// with a last line saying the rest was cut, and long lines wrapped at a space where there is
// one.
TEST_F(UpdateWindowTest, LongNotesAreCutAndWrapped) {
    UpdateWindow* w = UpdateWindow::instance();
    const QString unbroken = QString(1 << 20, QLatin1Char('x')) + "\n\n";
    w->Show("2.0", unbroken, "u", nullptr);
    EXPECT_EQ(w->releaseNotes, unbroken);
    const QStringList lines = w->edtNotes()->toPlainText().split('\n');
    qsizetype xs = 0, longest = 0;
    for (const QString& line : lines) {
        if (line.startsWith('x')) xs += line.size();
        longest = std::max(longest, line.size());
    }
    EXPECT_EQ(xs, UpdateWindow::kMaxNotesShown);
    EXPECT_LE(longest, 80);
    EXPECT_GE(longest, 16);
    EXPECT_TRUE(lines.last().contains("only their first 64 KiB are shown"))
        << lines.last().toStdString();

    // Words stay whole; short notes are shown as they are.
    const QString words = QString("word ").repeated(200).trimmed() + "\n\nShort.\n\n";
    w->Show("2.0", words, "u", nullptr);
    const QStringList wrapped = w->edtNotes()->toPlainText().split('\n');
    ASSERT_GT(wrapped.size(), 5);
    for (const QString& line : wrapped.mid(0, wrapped.size() - 4))
        EXPECT_TRUE(QString(line).remove("word").trimmed().isEmpty() && !line.endsWith(' '))
            << line.toStdString();
    EXPECT_EQ(wrapped.mid(wrapped.size() - 4), QStringList({"", "Short.", "", ""}));
    EXPECT_EQ(QString(w->edtNotes()->toPlainText()).replace('\n', ' ').simplified(),
              QString(words).replace('\n', ' ').simplified());
}

TEST_F(UpdateWindowTest, TheNotesOpenAndCloseFromTriangleOrLabel) {
    UpdateWindow* w = UpdateWindow::instance();
    w->Show("2.0", "", "u", nullptr);
    QTest::mouseClick(w->txtLabel(1), Qt::LeftButton);
    EXPECT_TRUE(w->expanded);
    EXPECT_TRUE(w->dscNotes()->isChecked());
    EXPECT_EQ(w->size(), QSize(378, 300));
    EXPECT_EQ(w->edtNotes()->geometry(), QRect(20, 92, 338, 140));
    EXPECT_TRUE(w->edtNotes()->isVisible());
    EXPECT_EQ(w->edtNotes()->toPlainText(), "");
    EXPECT_EQ(w->btnDownload()->geometry(), QRect(278, 260, 80, 20));
    EXPECT_EQ(w->btnCancel()->y(), 260);
    EXPECT_EQ(w->chkIgnore()->y(), 260);
    EXPECT_EQ(w->dvdDivider()->y(), 244);

    QTest::mouseClick(w->txtLabel(0), Qt::LeftButton);  // the title does nothing
    EXPECT_TRUE(w->expanded);

    w->dscNotes()->click();
    EXPECT_FALSE(w->expanded);
    EXPECT_EQ(w->size(), QSize(378, 146));
    EXPECT_FALSE(w->edtNotes()->isVisible());
    EXPECT_EQ(w->btnDownload()->y(), 106);
    EXPECT_EQ(w->dvdDivider()->y(), 90);

    // A refill keeps the open notes and the tick.
    w->chkIgnore()->setChecked(true);
    w->dscNotes()->click();
    w->Show("2.1", "More.", "u", nullptr);
    EXPECT_TRUE(w->expanded);
    EXPECT_TRUE(w->chkIgnore()->isChecked());
    EXPECT_EQ(w->edtNotes()->toPlainText(), "More.");
}

TEST_F(UpdateWindowTest, ClosingStoresTheSkippedVersionOnlyWhenTicked) {
    QuitRecordingApp app;
    auto ignored = [&app] { return app.getPrefs().miscellaneous().ignoredUpdate(); };

    UpdateWindow* w = UpdateWindow::instance();
    w->Show("2.0", "", "u", nullptr);
    QTest::keyClick(w, Qt::Key_Escape);  // Cancel, unticked
    EXPECT_EQ(UpdateWindow::existing(), nullptr);
    EXPECT_EQ(ignored(), "");

    w = UpdateWindow::instance();
    w->Show("2.1", "", "u", nullptr);
    w->chkIgnore()->setChecked(true);
    w->close();  // the close box
    EXPECT_EQ(ignored(), "2.1");

    w = UpdateWindow::instance();
    w->Show("2.2", "", "http://example.invalid/vorlix#download", nullptr);
    w->chkIgnore()->setChecked(true);
    QTest::keyClick(w, Qt::Key_Return);  // Download
    EXPECT_EQ(ignored(), "2.2");
    ASSERT_EQ(desktop->urls.size(), 1u);
    EXPECT_EQ(desktop->urls[0], QUrl("http://example.invalid/vorlix#download"));
    EXPECT_EQ(app.quits, 1);
    EXPECT_EQ(UpdateWindow::existing(), nullptr);

    // Download without the tick opens the page, quits and stores nothing new.
    w = UpdateWindow::instance();
    w->Show("2.3", "", "http://example.invalid/d", nullptr);
    w->btnDownload()->click();
    EXPECT_EQ(ignored(), "2.2");
    EXPECT_EQ(app.quits, 2);
    EXPECT_EQ(desktop->urls.size(), 2u);
}
