#pragma once
// A small HTTP/1.1 server on 127.0.0.1 standing in for the web service. Each
// request is recorded and answered by the next scripted answer (the last one
// repeats).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

#include <string>

class QTcpSocket;

class FakeWebService : public QTcpServer
{
    Q_OBJECT
public:
    struct Answer {
        enum Kind {
            Complete,  // status line, Content-Length, body, close
            CutShort,  // announces the whole body, sends half of it, closes
            Silent,    // reads the request and never answers
            Streaming, // Content-Length of body, body sent in pieces (large bodies)
        };
        Kind kind = Complete;
        int status = 200;
        QByteArray body;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit FakeWebService(QObject *parent = nullptr);

    // Listens on 127.0.0.1, any free port; the URL of path on it.
    bool start();
    QString url(const QString &path) const;
    // Stops listening: connections to the same port are refused from now on.
    void refuseConnections();

    void setAnswers(const QList<Answer> &answers);
    const QList<Request> &requests() const { return m_requests; }
    // Connections still open (a Silent answer keeps its connection).
    int openConnections() const;
    // Peers that went away while a Streaming answer was being written.
    int abandonedStreams() const { return m_abandoned; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket);
    void writeMore(QTcpSocket *socket);

    QList<Answer> m_answers;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_input;
    QMap<QTcpSocket *, QByteArray> m_pending;
    int m_abandoned = 0;
    quint16 m_port = 0;
};

// Scripted answers.
inline FakeWebService::Answer complete(const QByteArray &body, int status = 200)
{
    FakeWebService::Answer a;
    a.status = status;
    a.body = body;
    return a;
}

inline FakeWebService::Answer ofKind(FakeWebService::Answer::Kind kind, const QByteArray &body = QByteArray())
{
    FakeWebService::Answer a;
    a.kind = kind;
    a.body = body;
    return a;
}

// A body as the service writes it: enciphered with the key, then base64.
QByteArray sealed(const std::string &plain, const std::string &key);
