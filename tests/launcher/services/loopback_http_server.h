#pragma once
// A small HTTP/1.1 server on 127.0.0.1 only, for the release feed and download tests. It answers
// from a table of canned replies and lives in the test's event loop, so it stops with the test.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackHttpServer : public QObject {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        /// Sends no Content-Length and closes the connection after the body.
        bool unknown_length = false;
        /// Sends the headers and this many body bytes, then holds the rest back until released.
        qsizetype hold_after = -1;
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers;  ///< names lower-cased
    };

    LoopbackHttpServer();
    /// "http://127.0.0.1:<port>"
    QString root() const;
    void set(const QByteArray& target, Reply reply) { replies_.insert(target, std::move(reply)); }
    /// Sends what the held replies still owe.
    void release();
    const QList<Request>& requests() const { return requests_; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, Reply> replies_;
    QList<Request> requests_;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> held_;
};
