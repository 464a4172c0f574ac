#pragma once

#include <QImage>
#include <QString>
#include <memory>

namespace platform {

class StripBackend;

// One item in the strip at the top of the screen. Subclass it and override Event_Action /
// Event_DoubleAction to hear clicks. The item joins the strip that is installed when it is
// created (StripBackend::current()) and stays with that one.
class StatusBarItem {
  public:
    StatusBarItem();
    virtual ~StatusBarItem();
    StatusBarItem(const StatusBarItem&) = delete;
    StatusBarItem& operator=(const StatusBarItem&) = delete;

    // Puts the item into the strip: an ordinary item, or one at the right end. Once only;
    // true when the item is now in the strip.
    bool addToBar(double length);
    bool addAtRightEnd(double length);
    bool isCreated() const { return created_; }
    bool isRight() const { return right_; }

    // The width the item takes, in pixels; 0 takes no space.
    double Length() const { return length_; }
    void setLength(double length);

    // A premultiplied image, drawn centred in the item's frame.
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& text);

    // The item's current frame on the main screen (origin top left), up to date right after a
    // Length change. All 0 before the item is created.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Called by the strip when the left button goes down on the item, or on a double click.
    void raiseAction() { Event_Action(); }
    void raiseDoubleAction() { Event_DoubleAction(); }

  protected:
    virtual void Event_Action() {}
    virtual void Event_DoubleAction() {}

  private:
    bool create(bool right, double length);

    std::shared_ptr<StripBackend> strip_;
    bool created_ = false;
    bool right_ = false;
    double length_ = 0.0;
    QImage image_;
    QString toolTip_;
};

}  // namespace platform
