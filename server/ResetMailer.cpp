/*
 * Takes reset e-mails from the threads that handle requests and delivers them over SMTP with
 * libcurl on one worker thread. Send refuses what cannot go out, puts the rest in _queue and
 * returns; Work takes them in order of arrival and passes each to Deliver, which builds the text
 * with Message and feeds it to libcurl through ReadPayload. _queue and _stopping are touched only
 * under _mutex, while the settings stay unchanged after construction and are read without it. A
 * delivery that fails is logged and dropped, not queued again.
 */
#include "server/ResetMailer.h"

#include <curl/curl.h>
#include <sodium.h>

#include <ctime>

#include "engine/DateTime.h"
#include "server/CloudLog.h"
#include "server/ResetTexts.h"

namespace cloudserver {
namespace {

struct Payload {
    const std::string* text;
    std::size_t at = 0;
};

// libcurl calls this until it returns 0, which ends the mail. With a 16384-byte buffer, a text of
// 40000 bytes goes out as 16384, 16384 and 7232 bytes, then 0.
std::size_t ReadPayload(char* out, std::size_t size, std::size_t n, void* user) {
    auto* p = static_cast<Payload*>(user);
    const std::size_t left = p->text->size() - p->at, take = std::min(left, size * n);
    p->text->copy(out, take, p->at);
    p->at += take;
    return take;
}

// An address that cannot break out of its header line or the SMTP command.
bool SafeAddress(const std::string& address) {
    // The cast matters for UTF-8 addresses: where char is signed, bytes from 0x80 up are negative
    // and would count as control characters. A comma is refused because it would start a second
    // recipient in the To header.
    for (char c : address)
        if (c == '\r' || c == '\n' || c == '<' || c == '>' || c == ',' || static_cast<unsigned char>(c) < 0x20) return false;
    return address.find('@') != std::string::npos;
}

}  // namespace

ResetMailer::ResetMailer(const ServerConfig& config)
    : _smtp(config.smtp), _user(config.smtpUser), _password(config.smtpPassword), _tls(config.smtpTls),
      _from(config.mailFrom) {
    if (Configured()) {
        // Global set-up comes before the thread starts, because libcurl does not promise that it
        // is thread-safe in every build.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _worker = std::thread([this] { Work(); });
    }
}

ResetMailer::~ResetMailer() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, or the worker could test the flag, miss the notification and sleep
        // on while the join below waits for it. Mails already queued are still tried first, so
        // this can take up to 60 seconds for each.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void ResetMailer::Send(const std::string& to, const std::string& link, const std::string& language) {
    if (!Configured()) {
        LogInfo("reset requested for an account; no mail server is configured (--smtp), so no e-mail was sent");
        return;
    }
    if (!SafeAddress(to)) {
        LogError("reset e-mail not sent: the account's address cannot be written in an e-mail header");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A mail server that stopped answering must not let the queue grow without end.
        if (_queue.size() >= 1000) {
            LogError("reset e-mail not sent: 1000 are already waiting for the mail server");
            return;
        }
        _queue.push_back(Mail{to, link, language});
    }
    _wake.notify_one();
}

namespace {

std::string Base64(const std::string& bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

}  // namespace

std::string ResetMailer::Message(const std::string& from, const std::string& to, const std::string& link,
                                 const std::string& language, const std::string& date) {
    const ResetTexts& t = TextsFor(language);
    const std::string body = std::string(t.mailAsked) + " " + to + ".\r\n\r\n" + t.mailOpen + "\r\n\r\n" + link +
                             "\r\n\r\n" + t.mailOnce + "\r\n";
    std::string encoded = Base64(body), lines;
    // Base64 lines in a mail may have at most 76 characters. A body of 100 bytes becomes 136
    // characters, so one line of 76 and one of 60.
    for (std::size_t at = 0; at < encoded.size(); at += 76) lines += encoded.substr(at, 76) + "\r\n";
    return "Date: " + date + "\r\n" + "From: " + from + "\r\n" + "To: " + to + "\r\n" +
           "Subject: =?UTF-8?B?" + Base64(t.subject) + "?=\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Language: " + t.lang + "\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n" + lines;
}

void ResetMailer::Work() {
    while (true) {
        Mail mail;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;
            // Moved out so that the lock is free during the delivery; otherwise a slow mail server
            // would block Send.
            mail = std::move(_queue.front());
            _queue.pop_front();
        }
        Deliver(mail);
    }
}

void ResetMailer::Deliver(const Mail& mail) {
    const std::string date =
        engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr))).ToHttpDate();
    const std::string text = Message(_from, mail.to, mail.link, mail.language, date);
    Payload payload{&text};
    CURL* curl = curl_easy_init();
    if (!curl) {
        LogError("reset e-mail not sent: libcurl could not start");
        return;
    }
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + mail.to + ">").c_str());
    const std::string from = "<" + _from + ">";
    curl_easy_setopt(curl, CURLOPT_URL, _smtp.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // smtps:// is TLS from the start; smtp:// must upgrade with STARTTLS unless the operator
    // turned that off for a mail server on this machine. Certificates are always checked.
    if (_smtp.rfind("smtp://", 0) == 0 && _tls != "off") curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!_user.empty()) curl_easy_setopt(curl, CURLOPT_USERNAME, _user.c_str());
    if (!_password.empty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, _password.c_str());
    const CURLcode rc = curl_easy_perform(curl);
    // libcurl keeps a pointer to this list instead of copying it, so it must live until the
    // transfer is over.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) LogError(std::string("reset e-mail not sent: ") + (error[0] ? error : curl_easy_strerror(rc)));
    else LogInfo("reset e-mail sent");
}

}  // namespace cloudserver
