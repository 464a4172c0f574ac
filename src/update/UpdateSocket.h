#pragma once

#include <QString>
#include <memory>

#include "update/CurlHttpSocket.h"

// One update request: asks the maker's service for the latest version, and offers a newer
// one in the update window. Every check runs in the background. An automatic check (notify
// false) is silent unless there is something new the user has not chosen to skip; a manual
// check always ends in something seen: the window, "up to date", or that it could not be
// completed.
class UpdateSocket : public CurlHttpSocket {
  public:
    // Builds and sends one request; the caller may let go of the result at once. While a
    // check runs no second one starts: the running one is returned, and a manual request
    // makes it report as a manual check does.
    static std::shared_ptr<UpdateSocket> create(const QString& ignoredVersion, bool notify);

    // Sets the fields only; create() sends.
    UpdateSocket(const QString& ignoredVersion, bool notify);

    // The XML-RPC call for an application name, on one line.
    static QString requestBody(const QString& applicationName);
    // Where requests go: the maker's site + "/rpc" unless tests pointed it elsewhere ("" puts
    // it back).
    static QString serviceAddress();
    static void setServiceAddress(const QString& url);
    // The download page of the application.
    static QString downloadAddress();

    // Whether version is newer than current ("" stands for the running version).
    static bool isNewerVersion(const QString& version, const QString& current);
    // Line ends become spaces and runs of spaces one space.
    static QString normaliseWhiteSpace(const QString& text);

    void Event_PageReceived(const QString& url) override;

    QString ignoredVersion;
    QString postContent;
    bool notifyIfNoNewVersion = false;

  private:
    void send();
    // Tells the user that a manual check found no answer it could use.
    void reportFailure();
};
