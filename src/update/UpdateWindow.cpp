#include "update/UpdateWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Desktop.h"
#include "platform/IconFamily.h"
#include "platform/OutsideText.h"
#include "platform/Resources.h"
#include "update/AppName.h"
#include "update/UpdateHost.h"

namespace {

QPointer<UpdateWindow>& current() {
    static QPointer<UpdateWindow> window;
    return window;
}

// A label that hands its mouse-down to the window with its index in the label array.
class UpdateLabel : public QLabel {
  public:
    UpdateLabel(QWidget* parent, std::function<bool(int, int)> onDown)
        : QLabel(parent), onDown_(std::move(onDown)) {
        // The title carries the server's version text: never read as markup.
        setTextFormat(Qt::PlainText);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        if (!onDown_(p.x(), p.y())) QLabel::mousePressEvent(event);
    }

  private:
    std::function<bool(int, int)> onDown_;
};

// The disclosure triangle: a small dark triangle, pointing right when closed and down when
// open, with no button face around it.
class DisclosureTriangle : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? QColor(0x20, 0x20, 0x20) : QColor(0x55, 0x55, 0x55));
        const QPointF c(width() / 2.0, height() / 2.0);
        QPolygonF shape;
        if (isChecked())
            shape << c + QPointF(-5, -3) << c + QPointF(5, -3) << c + QPointF(0, 4);
        else
            shape << c + QPointF(-3, -5) << c + QPointF(4, 0) << c + QPointF(-3, 5);
        p.drawPolygon(shape);
    }
};

QFont systemFont(int pixels, bool bold) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The server's version is set into the title as far as a title can show it.
constexpr qsizetype kMaxVersionShown = 256;
constexpr char16_t kEllipsis = 0x2026;

// The release notes as the notes field shows them: at most kMaxNotesShown characters, the last
// line saying so when they were cut, and no line longer than `columns`. A line runs on to the
// last space that fits, or is broken at `columns` when it has none. Short lines let the field
// lay out only what is in view, however long the server's lines are.
QString notesShown(const QString& notes, int columns) {
    const bool cutShort = notes.size() > UpdateWindow::kMaxNotesShown;
    const QString kept = platform::OutsideText::cut(notes, UpdateWindow::kMaxNotesShown);
    QString out;
    out.reserve(kept.size() + kept.size() / std::max(1, columns) + 128);
    qsizetype start = 0;
    while (start <= kept.size()) {
        qsizetype end = kept.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = kept.size();
        qsizetype from = start;
        while (end - from > columns) {
            // The last space that fits; looked for on this line only, so the work stays
            // linear in the length of the notes.
            qsizetype space = from + columns;
            while (space > from && kept.at(space) != QLatin1Char(' ')) --space;
            qsizetype next;
            if (space > from) {
                next = space + 1;
            } else {
                space = from + columns;
                // A surrogate pair stays whole.
                if (kept.at(space - 1).isHighSurrogate()) --space;
                next = space;
            }
            out += QStringView(kept).mid(from, space - from);
            out += QLatin1Char('\n');
            from = next;
        }
        out += QStringView(kept).mid(from, end - from);
        if (end < kept.size()) out += QLatin1Char('\n');
        start = end + 1;
    }
    if (cutShort) {
        if (!out.endsWith(QLatin1Char('\n'))) out += QLatin1Char('\n');
        out += QStringLiteral(
                   "\n[The release notes are longer; only their first %1 KiB are "
                   "shown.]")
                   .arg(UpdateWindow::kMaxNotesShown / 1024);
    }
    return out;
}

// Distances of the bottom-locked controls from the window's bottom edge.
constexpr int kButtonsFromBottom = UpdateWindow::kCollapsedHeight - 106;
constexpr int kDividerFromBottom = UpdateWindow::kCollapsedHeight - 90;

}  // namespace

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("UpdateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(kWidth, kCollapsedHeight);

    cvsIcon_ = new QWidget(this);
    cvsIcon_->setObjectName(QStringLiteral("cvsIcon"));
    cvsIcon_->setGeometry(20, 14, 64, 64);
    cvsIcon_->setAutoFillBackground(true);
    cvsIcon_->setFocusPolicy(Qt::NoFocus);
    cvsIcon_->installEventFilter(this);

    btnDownload_ = new QPushButton(QStringLiteral("Download"), this);
    btnDownload_->setObjectName(QStringLiteral("btnDownload"));
    btnDownload_->resize(80, 20);
    btnDownload_->setDefault(true);
    connect(btnDownload_, &QPushButton::clicked, this, [this] { btnDownload_Action(); });

    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->resize(80, 20);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancel_Action(); });

    chkIgnore_ = new QCheckBox(QStringLiteral("Ignore This Version"), this);
    chkIgnore_->setObjectName(QStringLiteral("chkIgnore"));
    chkIgnore_->resize(147, 20);

    struct LabelLayout {
        int left, top, width, height, size;
        bool bold;
    };
    const LabelLayout labels[2] = {{96, 22, 262, 20, 14, true}, {96, 48, 176, 20, 10, false}};
    for (int i = 0; i < 2; ++i) {
        auto* label =
            new UpdateLabel(this, [this, i](int x, int y) { return txtLabel_MouseDown(i, x, y); });
        label->setObjectName(QStringLiteral("txtLabel"));
        label->setProperty("index", i);
        label->setGeometry(labels[i].left, labels[i].top, labels[i].width, labels[i].height);
        label->setFont(systemFont(labels[i].size, labels[i].bold));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        txtLabel_[i] = label;
    }
    txtLabel_[1]->setText(QStringLiteral("Click here to view the release notes"));
    txtLabel_[1]->setCursor(Qt::PointingHandCursor);
    // Our fonts run wider than the ones this layout was drawn for: a label too narrow for its
    // text grows, and the triangle keeps its distance after it.
    const int needed = txtLabel_[1]->fontMetrics().horizontalAdvance(txtLabel_[1]->text()) + 2;
    const int labelWidth = std::max(176, needed);
    txtLabel_[1]->resize(labelWidth, 20);

    dvdDivider_ = new QFrame(this);
    dvdDivider_->setObjectName(QStringLiteral("dvdDivider"));
    dvdDivider_->setFrameShape(QFrame::HLine);
    dvdDivider_->setFrameShadow(QFrame::Sunken);
    dvdDivider_->resize(338, 4);

    dscNotes_ = new DisclosureTriangle(this);
    dscNotes_->setObjectName(QStringLiteral("dscNotes"));
    dscNotes_->setGeometry(std::max(276, 96 + labelWidth + 2), 49, 18, 18);
    dscNotes_->setCheckable(true);
    dscNotes_->setFocusPolicy(Qt::NoFocus);
    // Toggled comes for a change from code as for a click, and only on a real change.
    connect(dscNotes_, &QToolButton::toggled, this, [this] { dscNotes_Action(); });

    edtNotes_ = new QPlainTextEdit(this);
    edtNotes_->setObjectName(QStringLiteral("edtNotes"));
    edtNotes_->setGeometry(20, 92, 338, 8);
    QFont mono(QStringLiteral("Courier"));
    mono.setStyleHint(QFont::TypeWriter);
    edtNotes_->setFont(mono);
    edtNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtNotes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtNotes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edtNotes_->hide();

    setTabOrder(btnDownload_, btnCancel_);
    setTabOrder(btnCancel_, chkIgnore_);
    setTabOrder(chkIgnore_, edtNotes_);
    placeBottomControls(kCollapsedHeight);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.center().x() - width() / 2, g.center().y() - height() / 2);
    }
    // Quitting closes the window too, so a ticked "Ignore This Version" is kept.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { close(); });
}

UpdateWindow::~UpdateWindow() = default;

UpdateWindow* UpdateWindow::instance() {
    QPointer<UpdateWindow>& w = current();
    if (!w || w->closed_) w = new UpdateWindow();
    return w;
}

UpdateWindow* UpdateWindow::existing() {
    const QPointer<UpdateWindow>& w = current();
    return w && !w->closed_ ? w.data() : nullptr;
}

void UpdateWindow::Show(const QString& version, const QString& notes, const QString& url,
                        std::shared_ptr<platform::Picture> picture) {
    latestVersion = version;
    txtLabel_[0]->setText(title(version));
    updateURL = url;
    releaseNotes = notes;
    edtNotes_->setPlainText(notesShown(notes, notesColumns()));
    if (picture) {
        icon = std::move(picture);
    } else {
        // The icon file goes by the full name, a debug build's ".debug" included.
        const QString file = platform::Resources::path(AppName::full() + QStringLiteral(".icns"));
        if (QFileInfo(file).isFile()) {
            const QImage image = platform::IconFamily::open(file, 64);
            if (!image.isNull()) icon = platform::Picture::fromImage(image);
        }
    }
    cvsIcon_->update();
    show();
    raise();
    activateWindow();
}

QString UpdateWindow::title(const QString& version) const {
    const QString before = AppName::plain() + QLatin1Char(' ');
    const QString after = QStringLiteral(" is Available");
    // Only as much of the version as the label has room for beside our own words.
    QString shown =
        platform::OutsideText::onOneLine(platform::OutsideText::cut(version, kMaxVersionShown));
    if (version.size() > kMaxVersionShown) shown += QChar(kEllipsis);
    const QFontMetrics metrics(txtLabel_[0]->font());
    const int room = txtLabel_[0]->width() - metrics.horizontalAdvance(before + after);
    shown = metrics.elidedText(shown, Qt::ElideRight,
                               std::max(room, metrics.horizontalAdvance(QChar(kEllipsis)) * 4));
    // The server's text keeps its direction to itself: a right-to-left mark in it must not
    // turn our own words around.
    return before + platform::OutsideText::isolated(shown) + after;
}

int UpdateWindow::notesColumns() const {
    // The field's text width once the notes are open, less one character of slack, in
    // characters of its fixed-pitch font.
    const int text = 338 - 2 * edtNotes_->frameWidth() -
                     edtNotes_->verticalScrollBar()->sizeHint().width() -
                     2 * static_cast<int>(std::ceil(edtNotes_->document()->documentMargin()));
    const int character = std::max(1, edtNotes_->fontMetrics().horizontalAdvance(QLatin1Char('M')));
    return std::max(16, text / character - 1);
}

void UpdateWindow::expand(bool show) {
    if (show == expanded) return;
    expanded = show;
    const int height = show ? kExpandedHeight : kCollapsedHeight;
    setFixedSize(kWidth, height);
    placeBottomControls(height);
    if (show) {
        edtNotes_->setGeometry(20, 92, 338, height - 160);
        edtNotes_->show();
    } else {
        edtNotes_->hide();
    }
}

void UpdateWindow::placeBottomControls(int height) {
    const int buttons = height - kButtonsFromBottom;
    btnDownload_->move(278, buttons);
    btnCancel_->move(186, buttons);
    chkIgnore_->move(20, buttons);
    dvdDivider_->move(20, height - kDividerFromBottom);
}

void UpdateWindow::btnDownload_Action() {
    platform::Desktop::current().ShowURL(QUrl(updateURL));
    // The window goes with the program; closing it first keeps the ignore choice.
    close();
    if (UpdateHost* app = UpdateHost::instance())
        app->quit();
    else
        QCoreApplication::exit(0);
}

void UpdateWindow::btnCancel_Action() {
    close();
}

bool UpdateWindow::txtLabel_MouseDown(int index, int, int) {
    if (index == 1) dscNotes_->setChecked(!dscNotes_->isChecked());
    return false;
}

void UpdateWindow::dscNotes_Action() {
    dscNotes_->update();
    expand(dscNotes_->isChecked());
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    if (!closed_) Event_Close();
    closed_ = true;
    QWidget::closeEvent(event);
}

void UpdateWindow::Event_Close() {
    if (!chkIgnore_->isChecked()) return;
    if (UpdateHost* app = UpdateHost::instance()) app->saveIgnoredVersion(latestVersion);
}

void UpdateWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnDownload_->click();
            return;
        case Qt::Key_Escape:
            btnCancel_->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool UpdateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cvsIcon_ && event->type() == QEvent::Paint) {
        paintIcon();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UpdateWindow::paintIcon() {
    if (!icon) return;
    QPainter p(cvsIcon_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 64, 64), icon->toImage());
}
