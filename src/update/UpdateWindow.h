#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/Picture.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The window that offers a newer version: icon, title, release notes behind a disclosure
// triangle, "Ignore This Version", Cancel and Download. One at a time; a closed one is made
// afresh on the next use.
class UpdateWindow : public QWidget {
    Q_OBJECT
  public:
    explicit UpdateWindow(QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // The open window, made (hidden until Show) when there is none.
    static UpdateWindow* instance();
    // The open window, or nullptr; makes none.
    static UpdateWindow* existing();

    // Fills the window and brings it to the front; the check box and the notes' state stay.
    // Without a picture the application's icon is taken from the bundle, when there is one.
    void Show(const QString& version, const QString& notes, const QString& url,
              std::shared_ptr<platform::Picture> picture);
    // Shows or hides the release notes, growing or shrinking the window.
    void expand(bool show);

    // Handlers, as the controls call them.
    void btnDownload_Action();
    void btnCancel_Action();
    bool txtLabel_MouseDown(int index, int x, int y);
    void dscNotes_Action();

    QWidget* cvsIcon() const { return cvsIcon_; }
    QPushButton* btnDownload() const { return btnDownload_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QCheckBox* chkIgnore() const { return chkIgnore_; }
    QLabel* txtLabel(int index) const { return txtLabel_[index]; }
    QFrame* dvdDivider() const { return dvdDivider_; }
    QToolButton* dscNotes() const { return dscNotes_; }
    QPlainTextEdit* edtNotes() const { return edtNotes_; }

    bool expanded = false;
    QString latestVersion;
    QString releaseNotes;
    QString updateURL;
    std::shared_ptr<platform::Picture> icon;

    // The notes field shows at most this many characters of the notes.
    static constexpr qsizetype kMaxNotesShown = 64 * 1024;

    static constexpr int kWidth = 378;
    static constexpr int kCollapsedHeight = 146;
    static constexpr int kExpandedHeight = 300;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Event_Close();
    void paintIcon();
    // "Vorlix <version> is Available", the version cut to the room it has.
    QString title(const QString& version) const;
    // How many characters a line of the open notes field holds.
    int notesColumns() const;
    // Puts the controls locked to the bottom edge at their distance from it.
    void placeBottomControls(int height);

    QWidget* cvsIcon_ = nullptr;
    QPushButton* btnDownload_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QCheckBox* chkIgnore_ = nullptr;
    QLabel* txtLabel_[2] = {nullptr, nullptr};
    QFrame* dvdDivider_ = nullptr;
    QToolButton* dscNotes_ = nullptr;
    QPlainTextEdit* edtNotes_ = nullptr;
    bool closed_ = false;
};
