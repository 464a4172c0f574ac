#include "preferences/PreferencesWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/Desktop.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"
#include "preferences/CalendarPreferences.h"
#include "preferences/ColourPanel.h"
#include "preferences/ColourPopup.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/DatePreferences.h"
#include "preferences/IconColourPreferences.h"
#include "preferences/MiscPreferences.h"
#include "preferences/PreferencesHost.h"
#include "preferences/TimeFormatCombo.h"
#include "preferences/TimePreferences.h"
#include "statusbar/PreferencesAccess.h"

namespace {
QPointer<PreferencesWindow>& openWindow() {
    static QPointer<PreferencesWindow> window;
    return window;
}

// A pane centred on its tab's page.
QWidget* page(QWidget* pane) {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane, 0, Qt::AlignCenter);
    return p;
}
}  // namespace

PreferencesWindow* PreferencesWindow::current() {
    PreferencesWindow* w = openWindow();
    return w && !w->closed_ ? w : nullptr;
}

PreferencesWindow* PreferencesWindow::instance() {
    if (PreferencesWindow* w = current()) return w;
    openWindow() = new PreferencesWindow();
    return openWindow();
}

void PreferencesWindow::Show() {
    PreferencesWindow* w = instance();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    w->show();
    w->raise();
    w->activateWindow();
    // Filled at once, whether or not the desktop reports the activation.
    w->Event_Activate();
}

void PreferencesWindow::installAccess() {
    PreferencesAccess::instance().show = [] { Show(); };
}

PreferencesWindow::PreferencesWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Vorlix Preferences"));
    setFixedSize(600, 410);
    // The layout is drawn for a 12-pixel system font; the desktop's own is often larger.
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    OptionsPanel = new ui::TabPanel(this);
    OptionsPanel->setObjectName(QStringLiteral("OptionsPanel"));
    OptionsPanel->setGeometry(20, 11, 560, 344);
    Miscellaneous = new MiscPreferences;
    Calendar = new CalendarPreferences;
    DateDisplay = new DatePreferences;
    Time = new TimePreferences;
    OptionsPanel->addTab(page(Time), QStringLiteral("Time"));
    OptionsPanel->addTab(page(DateDisplay), QStringLiteral("Date"));
    OptionsPanel->addTab(page(Calendar), QStringLiteral("Calendar"));
    OptionsPanel->addTab(page(Miscellaneous), QStringLiteral("Miscellaneous"));
    OptionsPanel->setValue(0);

    CancelButton = new ui::PushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(408, 371, 80, 20);
    OkButton = new ui::PushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(500, 371, 80, 20);
    // OK is the default button; Escape is bound to nothing.
    OkButton->setDefault(true);
    QWidget::setTabOrder(OptionsPanel, CancelButton);
    QWidget::setTabOrder(CancelButton, OkButton);

    OptionsPanel->Change = [this] { OptionsPanel_Change(); };
    CancelButton->Action = [this] { CancelButton_Action(); };
    OkButton->Action = [this] { OkButton_Action(); };
    Event_Open();
}

PreferencesWindow::~PreferencesWindow() {
    if (!closed_) Event_Close();
}

void PreferencesWindow::set(const VorlixPrefs& prefs) {
    Miscellaneous->set(prefs.miscellaneous());
    Time->set(prefs.time());
    DateDisplay->set(prefs.date());
    Calendar->set(prefs.calendar());
}

VorlixPrefs PreferencesWindow::get() {
    PreferencesHost* app = PreferencesHost::instance();
    VorlixPrefs root = app ? app->getPrefs() : VorlixPrefs();
    root.setTime(Time->get());
    root.setDate(DateDisplay->get());
    root.setCalendar(Calendar->get());
    root.setMiscellaneous(Miscellaneous->get());
    // The items as they stand now, so that the next start shows them as the window leaves
    // them: a re-ticked item or a side chosen here places items other than start-up would.
    if (app) root.setStatusOrder(app->currentStatusOrder());
    return root;
}

void PreferencesWindow::OkButton_Action() {
    const bool anyShown = DateDisplay->showIconCheckbox().value() ||
                          DateDisplay->showTextCheckbox().value() ||
                          Time->showIconCheckbox().value() || Time->showTextCheckbox().value();
    if (!anyShown) {
        platform::Desktop::current().MsgBox(
            QStringLiteral("You must enable at least one of Vorlix's menu display options"));
        return;
    }
    // A save or a login-item change that fails is said, and the window stays open with the
    // user's changes, to try again or leave with Cancel.
    PreferencesHost* app = PreferencesHost::instance();
    if (app && !app->savePrefs(get())) {
        platform::Desktop::current().MsgBox(app->lastSaveError());
        return;
    }
    QString loginError;
    const bool loginChanged = Miscellaneous->launchAtLoginCheckbox().value()
                                  ? Miscellaneous->addToLoginItems(&loginError)
                                  : Miscellaneous->removeFromLoginItems(&loginError);
    if (!loginChanged && !loginError.isEmpty()) {
        platform::Desktop::current().MsgBox(loginError);
        return;
    }
    closeWindow();
}

void PreferencesWindow::CancelButton_Action() {
    restoreStored();
    closeWindow();
}

void PreferencesWindow::restoreStored() {
    PreferencesHost* app = PreferencesHost::instance();
    if (!app) return;
    // While a link is ticked, refilling one side copies it over the other's stored value. The
    // colour links are no setting and the font link is filled again from the file, so all are
    // dropped first; unticking copies nothing.
    Time->iconColour().sameColourAsTextCheckbox().setValue(false);
    DateDisplay->iconColour().sameColourAsTextCheckbox().setValue(false);
    DateDisplay->sameColourAsClockCheckbox().setValue(false);
    DateDisplay->sameFontAsTimeCheckbox().setValue(false);
    set(app->getPrefs());
}

void PreferencesWindow::Event_Activate() {
    if (!justOpened) return;
    justOpened = false;
    if (PreferencesHost* app = PreferencesHost::instance()) set(app->getPrefs());
    OptionsPanel->setValue(0);
    // The keyboard starts on the first control of the window, the tabs, with the focus
    // drawn as after a Tab key (the window is usually not active yet, and Qt draws it only
    // once the keyboard has moved the focus).
    OptionsPanel->tabBar()->setFocus(Qt::TabFocusReason);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void PreferencesWindow::OptionsPanel_Change() {
    QWidget* target = nullptr;
    switch (OptionsPanel->value()) {
        case 0:
            target = &Time->formatCombo();
            break;
        case 1:
            target = &DateDisplay->formatCombo();
            break;
        case 3:
            target = &Miscellaneous->timeFormat();
            break;
        default:
            break;
    }
    if (target) target->setFocus(Qt::TabFocusReason);
}

void PreferencesWindow::Event_Open() {
    if (PreferencesHost* app = PreferencesHost::instance()) app->setPrefsWindowVisible(true);
    PreferencesAccess& access = PreferencesAccess::instance();
    access.setCheckBox = [this](PreferencesAccess::Item item, bool value) {
        showCheckbox(item).setValue(value);
    };
    access.updateAlignment = [this] { Miscellaneous->updateAlignment(); };
}

ui::CheckBox& PreferencesWindow::showCheckbox(PreferencesAccess::Item item) const {
    switch (item) {
        case PreferencesAccess::Item::Clock:
            return Time->showIconCheckbox();
        case PreferencesAccess::Item::Time:
            return Time->showTextCheckbox();
        case PreferencesAccess::Item::Calendar:
            return DateDisplay->showIconCheckbox();
        case PreferencesAccess::Item::Date:
            break;
    }
    return DateDisplay->showTextCheckbox();
}

void PreferencesWindow::Event_Close() {
    if (PreferencesHost* app = PreferencesHost::instance()) app->setPrefsWindowVisible(false);
    PreferencesAccess& access = PreferencesAccess::instance();
    access.setCheckBox = nullptr;
    access.updateAlignment = nullptr;
}

void PreferencesWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
    // Return reaches the window from any control that does not use it itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OkButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesWindow::closeWindow() {
    closing_ = true;
    close();
}

void PreferencesWindow::closeEvent(QCloseEvent* event) {
    if (closed_) return;
    // The desktop can close any window; leaving that way keeps nothing, as Cancel does.
    if (!closing_ && !justOpened) restoreStored();
    closed_ = true;
    // The colour panel serves only this window's pop-ups; it is kept for the next opening.
    if (ColourPanel* panel = ColourPopup::colourPanel()) panel->hide();
    Event_Close();
    event->accept();
    deleteLater();
}
