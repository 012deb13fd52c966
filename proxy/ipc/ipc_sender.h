#ifndef PROXY_IPC_IPC_SENDER_H_
#define PROXY_IPC_IPC_SENDER_H_

namespace IPC
{

class Message;

class Sender
{
public:
    // Takes ownership of the message, whatever the result.
    virtual bool Send(Message *message) = 0;
    virtual ~Sender() {}
};

} // namespace IPC

#endif // PROXY_IPC_IPC_SENDER_H_
