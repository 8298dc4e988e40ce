#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "server/CloudConfig.h"

namespace cloudserver {

// Sends password-reset e-mails through the operator's mail server (SMTP with STARTTLS, SMTPS,
// or plain SMTP to a server on this machine) on a thread of its own, so a reset request is
// answered at once and in the same time whether the address has an account or not. Without a
// mail server configured a request is only logged.
class ResetMailer {
public:
    explicit ResetMailer(const ServerConfig& config);
    ~ResetMailer();
    ResetMailer(const ResetMailer&) = delete;
    ResetMailer& operator=(const ResetMailer&) = delete;

    bool Configured() const { return !_smtp.empty(); }
    // Queues the e-mail with the link to the page that sets a new password.
    // language: a code of TextsFor ("de").
    void Send(const std::string& to, const std::string& link, const std::string& language);

    // The message as it goes out: headers, and the body in UTF-8 as base64 (CRLF line ends).
    static std::string Message(const std::string& from, const std::string& to, const std::string& link,
                               const std::string& language, const std::string& date);

private:
    struct Mail {
        std::string to, link, language;
    };
    void Work();
    void Deliver(const Mail& mail);

    std::string _smtp, _user, _password, _tls, _from;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Mail> _queue;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace cloudserver
