// The loopback server's request parsing and canned replies.
#include "launcher/services/loopback_http_server.h"

#include <QPointer>
#include <QTcpSocket>

// Listens on a loopback port the system picks and gathers a socket's bytes in a property on that
// socket until a blank line ends the headers. The request is then recorded and its reply looked up
// by target, with a 404 when none was set. A reply goes out whole, or is cut in two so that
// release() sends the rest and closes the socket.
LoopbackHttpServer::LoopbackHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LoopbackHttpServer::root() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    // The marker is 4 bytes long; whatever came after it waits in the property for the next
    // readyRead.
    socket->setProperty("buffer", buffer.mid(end + 4));
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines were split at \n alone, so trimming removes the \r that is left; a line with no
        // name before its colon is skipped.
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
    }
    requests_.append(request);
    Reply reply = replies_.value(request.target, Reply{404, "{\"message\":\"Not Found\"}"});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Not Found") +
                      "\r\nContent-Type: application/json\r\n";
    if (reply.unknown_length) {
        head += "Connection: close\r\n\r\n";
    } else {
        // Counts the whole body even if part is held back, so the client knows more is to come and
        // keeps waiting.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    }
    if (reply.hold_after >= 0) {
        socket->write(head + reply.body.left(reply.hold_after));
        held_.append({socket, reply.body.mid(reply.hold_after)});
        return;
    }
    socket->write(head + reply.body);
    if (reply.unknown_length) {
        socket->disconnectFromHost();
    }
}

void LoopbackHttpServer::release() {
    for (const auto& [socket, rest] : held_) {
        // The QPointer is null once its socket has been deleted.
        if (socket.isNull()) {
            continue;
        }
        socket->write(rest);
        socket->disconnectFromHost();
    }
    held_.clear();
}
