#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// The About window: the application icon, its name, its version and the maker's notice.
class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* txtLabel(int index) const { return labels_[index]; }
    QWidget* cvsIcon() const { return icon_; }

    // The application icon from the bundle, 64 x 64 points of a screen of the given scale
    // (that many more pixels); null when the file is missing.
    static QImage loadIcon(double scale = 1.0);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void txtLabel_Open(int index);
    void paintIcon();

    QLabel* labels_[3] = {nullptr, nullptr, nullptr};
    QWidget* icon_ = nullptr;
};
