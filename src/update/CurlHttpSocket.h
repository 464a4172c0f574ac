#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

// One HTTP POST made by the curl tool. curl runs with an argument vector and gets the body on
// its standard input, so neither the body nor the address ever passes through a shell. An
// asynchronous run keeps the object alive through `ref` until PageReceived has been handled;
// a synchronous one has finished, PageReceived included, when Post returns.
//
// Either way the reply is read as it arrives: once it passes kMaxReplyBytes curl is ended and
// the reply counts as empty, and a run still going after timeLimit() is ended the same way.
class CurlHttpSocket : public std::enable_shared_from_this<CurlHttpSocket> {
  public:
    CurlHttpSocket();
    virtual ~CurlHttpSocket();
    CurlHttpSocket(const CurlHttpSocket&) = delete;
    CurlHttpSocket& operator=(const CurlHttpSocket&) = delete;

    // Stores the body as the server is to receive it (every line ending becomes the two
    // characters backslash and "r") and the Content-Type header's value.
    void SetPostContent(const QString& content, const QString& contentType);
    // Posts the stored body to url: returns at once when Yield is set, after curl has ended
    // otherwise.
    void Post(const QString& url);

    // The argument vector curl is started with for url.
    QStringList curlArguments(const QString& url) const;

    // The program run in place of "curl" (tests point it at a missing one); "" restores it.
    static void setProgram(const QString& program);
    static QString program();

    static constexpr qsizetype kMaxReplyBytes = 1 << 20;
    // How long a run may take in all before it is ended, in milliseconds; 0 restores the
    // default, a little over curl's own limit.
    static void setTimeLimit(int ms);
    static int timeLimit();

    // Whether curl is still to finish for this object.
    bool isRunning() const { return running_; }

    QString httpPostContent;
    QString httpPostContentType;
    bool Yield = false;
    QByteArray Content;
    std::shared_ptr<CurlHttpSocket> ref;
    QString URL;

  protected:
    // Raised once when curl has ended, with Content holding all it printed.
    virtual void Event_PageReceived(const QString& url);

    void Event_DataAvailable();
    void Event_Completed();

  private:
    // Takes what curl printed so far; past the cap it ends curl and drops the reply.
    void absorb(const QByteArray& chunk);
    void endRun(bool report);
    void disconnectProcess();

    QProcess* process_ = nullptr;
    bool completed_ = false;
    bool running_ = false;
    bool dropped_ = false;
};
