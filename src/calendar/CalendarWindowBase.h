#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "calendar/CalendarWindow.h"
#include "platform/Date.h"
#include "platform/Picture.h"

// What the two calendar windows share: the shown month, showing and hiding under the menu bar,
// the options icon's fade, the mouse handling of the header band, dragging with tear-off and
// snap-back, and the options menu. The renderings supply the month picture and the paint.
//
// A frameless top-level window placed by its content's top-left corner, so getLeft, getTop
// and the snap arithmetic work on the content area.
class CalendarWindowBase : public QWidget,
                           public CalendarWindow,
                           public std::enable_shared_from_this<CalendarWindowBase> {
  public:
    // The content area: 200 x 200.
    static constexpr int kSize = 200;
    // Where the options icon sits (the canvas of the layout), 13 x 13.
    static constexpr int kIconLeft = 180;
    static constexpr int kIconTop = 180;
    // The menu-bar strip above the window in the preview and its shape picture.
    static constexpr int kPreviewStrip = 22;
    static constexpr int kRepeatPeriod = 1000;
    // The fade steps 20 times a second, fewer on a slower display: the small icon fades as
    // smoothly to the eye, and each step wakes the program.
    static constexpr int kFadeStepMs = 50;
    // After a step taken with a pointer motion, the fade's timer waits this many half steps.
    static constexpr int kFadeWaitAfterMotion = 5;
    // The close control of a torn-off window, in the top-left corner of the panel.
    static constexpr int kCloseLeft = 9;
    static constexpr int kCloseTop = 8;
    static constexpr int kCloseSize = 10;
    // How far off the screens a parked drop-down stands, beyond any shadow a compositor draws.
    static constexpr int kParkMargin = 100;
    static QRect iconRect() { return QRect(kIconLeft, kIconTop, 13, 13); }
    static QRect closeRect() { return QRect(kCloseLeft, kCloseTop, kCloseSize, kCloseSize); }

    ~CalendarWindowBase() override;

    // CalendarWindow
    void clone(CalendarWindow& other) override;
    int32_t getLeft() override { return x(); }
    int32_t getTop() override { return y(); }
    bool isDetached() override { return detached; }
    void setShowCalendarWeeks(bool show) override;
    void setWeekBeginsOnMonday(bool monday) override;
    // A drop-down parked off screen while the selection stays open counts as hidden.
    bool isVisible() override { return QWidget::isVisible() && !parked; }
    void refresh() override;
    void setDate(int32_t month, int32_t year) override;
    void setCalendarWeekSettings(int32_t rule, int32_t startMonth) override;
    void close() override;

    // StatusWindow
    void show(int32_t top, int32_t left) override;
    void asyncShow(int32_t top, int32_t left) override;
    void hide() override;
    int32_t getWidth() override { return width(); }

    bool isBeingDragged() const { return beingDragged; }

    // The framework's events, public so that tests can drive them as the desktop would.
    // X, Y are content coordinates; contextual is the secondary button or a Ctrl-click.
    virtual bool Event_MouseDown(int X, int Y, bool contextual);
    void Event_MouseDrag(int X, int Y);
    void Event_MouseUp(int X, int Y);
    void Event_MouseEnter();
    void Event_MouseExit();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Close();
    void tmrFade_Action();
    void tmrRepeat_Action();
    void tmrShow_Action();
    // Moves the window to a point in main coordinates, which is then where it snaps back to.
    void placeUnderStrip(int32_t top, int32_t left);
    void mnuOptions_Action(const QString& item);

    // State, for tests and the renderings.
    const platform::Date& shownDate() const { return d; }
    int getStartDay() const { return startDay; }
    bool getShowCalendarWeeks() const { return showCalendarWeeks; }
    double getIconFade() const { return iconFade; }
    bool isFading() const { return tmrFade.isActive(); }
    // How long the fade's timer waits for its next step, in milliseconds.
    int fadeWait() const { return tmrFade.interval(); }
    bool isFadingIn() const { return fadeIconIn; }
    int repeatPeriod() const { return tmrRepeat.interval(); }
    bool isRepeating() const { return tmrRepeat.isActive(); }
    int getRepeatMode() const { return repeatMode; }
    int getSnapX() const { return snapX; }
    int getSnapY() const { return snapY; }
    bool isActive() const { return active; }
    bool isParked() const { return parked; }
    const platform::Picture* getCalendarImage() const { return calendarImage.get(); }

    // The counter the fade measures its steps with, in microseconds; tests install their own.
    static void setMicrosecondCounter(std::function<double()> counter);
    // Runs the options menu at a screen point and gives the chosen row's text ("" when the
    // menu was dismissed); tests install their own.
    static void setMenuRunner(std::function<QString(const QStringList& rows, QPoint at)> runner);

    // Whether the window is inside one of its own event handlers, where it must not be
    // deleted at once.
    bool isBusy() const { return busy > 0; }

  protected:
    CalendarWindowBase(bool weekBeginsOnMonday, bool showCalendarWeeks);

    // Raised by the subclass's constructor, once its rendering exists.
    void Event_Open();
    // The rendering's month picture.
    virtual void updateCalendarImage() = 0;
    // The window's shape; empty for a plain rectangle.
    virtual QRegion outline() const { return QRegion(); }
    void applyOutline();
    // One step of the fade repaints what shows the icon.
    virtual void fadeRepaint() = 0;
    void beginFade(bool fadeOut);
    // The pointer relative to the content area, read now.
    QPoint mousePosition() const;
    // Draws the options icon, at its current fade, over a rendering of the window.
    void drawOptionsIcon(QImage& image) const;
    // Draws the close control over a rendering of the window, when the window is torn off.
    void drawCloseControl(QImage& image) const;
    // The preview: the window under a strip of menu bar. With shapeStripOnly only the strip
    // takes the shape picture's mask and the window below stays opaque.
    QImage previewImage(bool shapeStripOnly) const;

    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    platform::Date d;
    int x_ = 0;
    int y_ = 0;
    int repeatMode = 0;
    bool clickedOnControl = false;
    bool detached = false;
    bool fadeIconIn = false;
    double iconFade = 0;
    double fadeTime = 0;
    int startDay = 1;
    bool beingDragged = false;
    std::shared_ptr<platform::Picture> calendarImage;
    bool showCalendarWeeks = false;
    int snapX = 0;  // where the drop-down stands, in global coordinates
    int snapY = 0;
    bool active = false;

    QTimer tmrFade;
    int fadePace = kFadeStepMs;
    // The icon level last asked to be painted; -1 when a paint of the whole window comes.
    int shownIconLevel = -1;
    QTimer tmrShow;
    QTimer tmrRepeat;

  private:
    struct Busy;
    void stepMonth(int step);
    void openChooser(bool onYear);
    void openOptions(QPoint at);
    bool snapToStatus();
    bool inSnapRange() const;
    void tearOff();
    void makeOrdinary();
    void park();
    void unpark();
    void mapAgain();
    void giveFocusBack();
    // Takes the keyboard, unless the window has it already.
    void takeKeyboard();
    void markAsDropDown();
    void updateTitle();
    void closeChooser();

    bool tracking = false;           // a press was taken on: drag and release events follow
    bool ownerClose = false;         // App closes the window itself and has already let go of it
    bool parked = false;             // off the screens but still mapped, keeping the keyboard
    bool parkedQuietly = false;      // parked by the server alone; Qt still has it in place
    bool mappedWhileParked = false;  // parked since the last show, so it stayed mapped
    uint32_t focusBefore = 0;  // the X window that had the keyboard before the drop-down took it
    int busy = 0;
};
