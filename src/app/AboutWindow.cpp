/*
 * Builds a small fixed-size window from three labels and an icon canvas, all placed by hand. The
 * constructor fills the labels once, the first two through txtLabel_Open and the last from a
 * constant. The canvas has no class of its own: the window filters its events and, on a paint,
 * loads the icon at the canvas's pixel ratio and draws it.
 */
#include "app/AboutWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "VorlixConfig.h"
#include "platform/IconFamily.h"
#include "platform/Resources.h"

namespace {
const char* const kNotice = "\u00A9 2006\u20132026 Quelmont.\nAll rights reserved.";
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("AboutWindow"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere
    // dangles afterwards unless it is guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(280, 180);

    struct Layout {
        int left, top, width, height, size;
        bool bold;
    };
    // Each row is centred on x = 140, half the window width: 90 + 100 / 2 and 20 + 240 / 2, as is
    // the icon at 108 + 64 / 2. A new window width means moving them all. The last row is taller
    // because its text has two lines.
    const Layout rows[3] = {
        {90, 82, 100, 20, 14, true}, {20, 106, 240, 20, 10, false}, {20, 132, 240, 29, 10, false}};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("txtLabel"));
        // The three labels share one object name; this property tells them apart.
        label->setProperty("index", i);
        label->setGeometry(rows[i].left, rows[i].top, rows[i].width, rows[i].height);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = QApplication::font();
        f.setPixelSize(rows[i].size);
        f.setBold(rows[i].bold);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        labels_[i] = label;
        txtLabel_Open(i);
    }
    labels_[2]->setText(QString::fromUtf8(kNotice));
    // Tab order of the labels: 1, 0, 2.
    setTabOrder(labels_[1], labels_[0]);
    setTabOrder(labels_[0], labels_[2]);

    icon_ = new QWidget(this);
    icon_->setObjectName(QStringLiteral("cvsIcon"));
    icon_->setGeometry(108, 6, 64, 64);
    icon_->setFocusPolicy(Qt::NoFocus);
    icon_->installEventFilter(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The geometry carries the screen's own offset. On a 1920-wide screen at 0, the centre is
        // 959 and the left edge lands at 959 - 140 = 819.
        const QRect g = screen->geometry();
        move(g.center().x() - width() / 2, g.center().y() - height() / 2);
    }
}

void AboutWindow::txtLabel_Open(int index) {
    if (index == 0) {
        QString name = QApplication::applicationName();
        if (name.isEmpty()) name = QStringLiteral(VORLIX_APP_NAME);
        const int at = name.indexOf(QLatin1String(".debug"), 0, Qt::CaseSensitive);
        // Six is the length of ".debug". Only the label loses it; loadIcon keeps the full name
        // when it looks for the icon file.
        if (at >= 0) name.remove(at, 6);
        labels_[0]->setText(name);
    } else if (index == 1) {
        labels_[1]->setText(QStringLiteral("Version ") + QStringLiteral(VORLIX_VERSION));
    }
}

QImage AboutWindow::loadIcon(double scale) {
    QString name = QApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral(VORLIX_APP_NAME);
    const QString file = platform::Resources::path(name + QStringLiteral(".icns"));
    if (!QFileInfo(file).isFile()) return QImage();
    // As many pixels as the screen shows in the 64-point canvas, from the nearest larger size
    // of the family, so a scaled screen gets a sharp icon rather than an enlarged one.
    QImage image = platform::IconFamily::open(file, static_cast<int>(std::lround(64 * scale)));
    // At scale 2 the 128 pixels still cover 64 points; without the ratio they would be drawn at
    // twice the size and cut off by the canvas.
    image.setDevicePixelRatio(scale);
    return image;
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == icon_ && event->type() == QEvent::Paint) {
        paintIcon();
        // True ends the event here, so the canvas's own paint handler does not run.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Read afresh at each paint, as the window is rarely shown.
void AboutWindow::paintIcon() {
    const QImage image = loadIcon(icon_->devicePixelRatioF());
    if (image.isNull()) return;
    QPainter p(icon_);
    p.drawImage(0, 0, image);
}
