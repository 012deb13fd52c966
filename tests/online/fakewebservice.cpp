/*
 * Accepts connections on a local port, gathers an HTTP request until its body is complete, records
 * it and replies as the test scripted. Data runs from readFrom through answer and, for a streamed
 * body, on to writeMore, which bytesWritten calls again as the socket drains. m_input holds one
 * entry per open connection, m_pending the unsent rest of a streamed body. start() must succeed
 * before url() is used, since the port is known only then.
 */
#include "tests/online/fakewebservice.h"

#include "base/requestcipher.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace
{

// A request head or body beyond this is not one the studio sends.
constexpr int kMaxRequest = 1024 * 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

FakeWebService::FakeWebService(QObject *parent) : QTcpServer(parent) {}

bool FakeWebService::start()
{
    if (!listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = serverPort();
    return true;
}

QString FakeWebService::url(const QString &path) const
{
    return QString("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void FakeWebService::refuseConnections()
{
    close();
}

void FakeWebService::setAnswers(const QList<Answer> &answers)
{
    m_answers = answers;
}

int FakeWebService::openConnections() const
{
    return m_input.size();
}

void FakeWebService::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    m_input.insert(socket, QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { writeMore(socket); });
    // writeMore erases the m_pending entry before it closes the connection, so a rest that is not
    // empty here means the peer left first.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (m_pending.contains(socket) && !m_pending.value(socket).isEmpty())
            ++m_abandoned;
        m_pending.remove(socket);
        m_input.remove(socket);
        socket->deleteLater();
    });
}

void FakeWebService::readFrom(QTcpSocket *socket)
{
    QByteArray &input = m_input[socket];
    input += socket->readAll();
    // abort() emits disconnected, whose handler removes this entry from m_input. The reference
    // input is dead after that, so return at once.
    if (input.size() > kMaxRequest) {
        socket->abort();
        return;
    }
    const int headEnd = input.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = input.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length", "0").toInt();
    // A head of 100 bytes with a 20-byte body needs 100 + 4 + 20 = 124 bytes; with fewer, wait for
    // the next readyRead.
    if (input.size() - headEnd - 4 < length)
        return;
    request.body = input.mid(headEnd + 4, length);
    input.clear();
    m_requests.append(request);
    answer(socket);
}

void FakeWebService::answer(QTcpSocket *socket)
{
    // readFrom has already appended the request, so the first one takes index 0. With two answers,
    // a third request asks for index 2 and gets the last one.
    const Answer a =
        m_answers.isEmpty() ? Answer() : m_answers.value(m_requests.size() - 1, m_answers.last());
    if (a.kind == Answer::Silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " " + reason(a.status) + "\r\n";
    head += "Content-Type: text/plain\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
    if (a.kind == Answer::CutShort) {
        socket->write(head + a.body.left(a.body.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    if (a.kind == Answer::Streaming) {
        socket->write(head);
        m_pending.insert(socket, a.body);
        writeMore(socket);
        return;
    }
    socket->write(head + a.body);
    socket->disconnectFromHost();
}

void FakeWebService::writeMore(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    // Writes the next piece only when 64 KiB or less is queued, so a large body stays in m_pending
    // until the peer reads.
    if (it == m_pending.end() || socket->bytesToWrite() > 64 * 1024)
        return;
    if (it->isEmpty()) {
        m_pending.erase(it);
        socket->disconnectFromHost();
        return;
    }
    socket->write(it->left(64 * 1024));
    it->remove(0, 64 * 1024);
}

QByteArray sealed(const std::string &plain, const std::string &key)
{
    // encryptString takes the key first, the reverse of the parameter order here.
    return QByteArray::fromStdString(base64Encode(encryptString(key, plain)));
}
