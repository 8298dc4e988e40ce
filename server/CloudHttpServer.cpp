// The HTTP layer: a few event loops, each on one thread of its own, drive the connections
// (reading, writing, the time limits), and a finished request is handed to a pool of workers
// that talk to the store. A connection that sends slowly or sits idle costs a socket and a few
// kilobytes, never a worker. A connection lives on one loop: everything it does runs on that
// loop's thread, one step after another, with no hand-over between threads but to the workers.
#include "server/CloudHttpServer.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <list>
#include <mutex>
#include <thread>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "engine/DateTime.h"
#include "server/CloudLog.h"

namespace cloudserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(s));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The target's path with its escapes undone (the query, if any, dropped); nullopt for a broken escape.
std::optional<std::string> DecodeTarget(std::string_view target) {
    if (auto q = target.find('?'); q != std::string_view::npos) target = target.substr(0, q);
    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            out += target[i];
            continue;
        }
        if (i + 2 >= target.size()) return std::nullopt;
        const int hi = HexDigit(target[i + 1]), lo = HexDigit(target[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// The address as one text, an IPv4 address mapped into IPv6 written as IPv4.
std::string AddressText(const asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).to_string();
    return a.to_string();
}

// Enough descriptors for every connection the system lets this process hold.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

std::string CloudHttpServer::HttpDate() {
    return engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr))).ToHttpDate();
}

struct Session;

struct CloudHttpServer::Impl {
    CloudHttpServer& owner;
    HttpOptions options;
    // The first loop also holds the listening socket, its retry timer and the stop signal.
    asio::io_context io{1};
    std::vector<std::unique_ptr<asio::io_context>> more;
    // Keeps the other loops running (with no connection yet) until the stop.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> awake;
    std::atomic<unsigned> nextLoop{0};
    asio::strand<asio::io_context::executor_type> acceptStrand = asio::make_strand(io);
    tcp::acceptor acceptor{acceptStrand};
    asio::steady_timer acceptRetry{acceptStrand};
    asio::thread_pool pool;
    int wakeFds[2] = {-1, -1};
    asio::posix::stream_descriptor wake{acceptStrand};
    char wakeByte = 0;
    std::atomic<bool> stopping{false};
    std::set<std::string> trusted;
    // Every open connection, by client address.
    std::mutex mapMutex;
    std::unordered_map<std::string, std::list<Session*>> byAddress;

    Impl(CloudHttpServer& o, HttpOptions opts)
        : owner(o), options(std::move(opts)), pool(static_cast<std::size_t>(std::max(1, options.workers))),
          trusted(options.trustedProxies.begin(), options.trustedProxies.end()) {
        if (pipe(wakeFds) == 0) wake.assign(wakeFds[0]);
        // On loopback a send runs the receiving side's network work too: a few loops, not one.
        const unsigned loops = std::max(1u, std::min(4u, std::thread::hardware_concurrency() / 2));
        for (unsigned i = 1; i < loops; ++i) {
            more.push_back(std::make_unique<asio::io_context>(1));
            awake.push_back(asio::make_work_guard(*more.back()));
        }
    }
    // The loops take new connections in turn.
    asio::io_context& NextLoop() {
        const unsigned n = nextLoop++ % static_cast<unsigned>(more.size() + 1);
        return n == 0 ? io : *more[n - 1];
    }
    ~Impl() {
        pool.join();
        if (wakeFds[1] >= 0) close(wakeFds[1]);
    }

    void Accept();
    void OnAccepted(tcp::socket socket, asio::io_context& loop);
    void BeginStop();
    std::string ClientAddress(const std::string& peer, const std::string& forwarded) const;
};

// One connection. Lives on the event loop; its request's handling goes to the pool and comes back.
struct Session : std::enable_shared_from_this<Session> {
    enum class State { Idle, Reading, Handling, Writing };

    CloudHttpServer::Impl& server;
    asio::io_context& loop;  // the loop this connection lives on
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::string address;
    std::list<Session*>::iterator place;
    State state = State::Idle;
    // Read by other connections' strands when one address is over its cap.
    std::atomic<bool> idle{false};
    std::atomic<SteadyClock::rep> idleSince{0};
    // Set on the loop (under socketMutex); a worker sending an answer reads it under the lock.
    bool closed = false;
    std::mutex socketMutex;

    Session(CloudHttpServer::Impl& s, asio::io_context& l, tcp::socket socket, std::string addr)
        : server(s), loop(l), stream(std::move(socket)), address(std::move(addr)) {
        std::lock_guard<std::mutex> lock(server.mapMutex);
        auto& list = server.byAddress[address];
        place = list.insert(list.end(), this);
    }
    ~Session() {
        std::lock_guard<std::mutex> lock(server.mapMutex);
        auto it = server.byAddress.find(address);
        if (it == server.byAddress.end()) return;
        it->second.erase(place);
        if (it->second.empty()) server.byAddress.erase(it);
    }


    void Close() {
        // Under the socket's lock: a worker sending an answer never writes to a closed socket,
        // nor to another connection that was given its descriptor's number since.
        std::lock_guard<std::mutex> lock(socketMutex);
        if (closed) return;
        closed = true;
        beast::error_code ec;
        stream.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream.socket().close(ec);
    }

    // Waits for the first byte of the next request, as long as a kept-alive connection may idle.
    void AwaitRequest() {
        state = State::Idle;
        if (server.stopping) return Close();
        if (buffer.size() > 0) return ReadHeader();
        idleSince = SteadyClock::now().time_since_epoch().count();
        idle = true;
        stream.expires_after(Seconds(server.options.idleSeconds));
        stream.async_read_some(buffer.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->idle = false;
            if (ec || n == 0) return self->Close();
            self->buffer.commit(n);
            self->ReadWhatCame();
            self->ReadHeader();
        });
    }

    // The rest of what already came is read at once, not a piece per turn of the loop.
    void ReadWhatCame() {
        beast::error_code ec;
        const std::size_t waiting = stream.socket().available(ec);
        if (ec || waiting == 0) return;
        const std::size_t room = server.options.maxHeaderBytes + server.options.maxBodyBytes;
        const std::size_t n = stream.socket().read_some(buffer.prepare(std::min(waiting, room)), ec);
        if (!ec) buffer.commit(n);
    }

    void ReadHeader() {
        state = State::Reading;
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(server.options.maxHeaderBytes));
        parser->body_limit(server.options.maxBodyBytes);
        // The whole header within its time from its first byte, however slowly it trickles in.
        stream.expires_after(Seconds(server.options.headerSeconds));
        http::async_read_header(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnHeader(ec);
        });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == http::error::header_limit) return Refuse(431, "The request's headers are too large.");
        if (ec == http::error::body_limit)
            return Refuse(413, "The request body is larger than " + std::to_string(server.options.maxBodyBytes) + " bytes.");
        if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset)
            return Close();
        if (ec == http::error::bad_content_length || ec == http::error::bad_transfer_encoding)
            return Refuse(400, "The request's length is given more than once or not clearly.");
        if (ec) return Refuse(400, "The request could not be read as HTTP.");
        auto& req = parser->get();
        // One length, given once: a request two readers could frame differently is refused.
        if (req.count(http::field::content_length) > 1 ||
            req[http::field::content_length].find(',') != beast::string_view::npos)
            return Refuse(400, "The request's length is given more than once or not clearly.");
        if (auto length = parser->content_length(); length && *length > server.options.maxBodyBytes)
            return Refuse(413, "The request body is larger than " + std::to_string(server.options.maxBodyBytes) + " bytes.");
        if (beast::iequals(req[http::field::expect], "100-continue") && !parser->is_done()) {
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            stream.expires_after(Seconds(server.options.bodySeconds));
            return asio::async_write(stream, asio::buffer(kContinue),
                                     [self = shared_from_this()](beast::error_code ec2, std::size_t) {
                                         if (ec2) return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        if (parser->is_done()) return Handle();
        stream.expires_after(Seconds(server.options.bodySeconds));
        http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec == http::error::body_limit)
                return self->Refuse(413, "The request body is larger than " +
                                             std::to_string(self->server.options.maxBodyBytes) + " bytes.");
            if (ec == beast::error::timeout || ec == asio::error::eof || ec == http::error::partial_message ||
                ec == asio::error::operation_aborted || ec == asio::error::connection_reset)
                return self->Close();
            if (ec) return self->Refuse(400, "The request could not be read as HTTP.");
            self->Handle();
        });
    }

    // The request goes to a worker; its answer comes back to this connection on the event loop.
    void Handle() {
        state = State::Handling;
        stream.expires_never();
        auto req = parser->release();
        auto request = std::make_shared<HttpRequest>();
        request->method = std::string(req.method_string());
        const bool keepAlive = req.keep_alive();
        const unsigned version = req.version();
        for (const auto& field : req) {
            std::string name(field.name_string());
            for (char& c : name)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            request->headers.emplace(std::move(name), std::string(field.value()));
        }
        auto path = DecodeTarget(std::string_view(req.target().data(), req.target().size()));
        if (!path) return Answer(Reply{400, {{"error", "The request's path has a broken escape."}}}, false, version, false);
        request->path = std::move(*path);
        request->body = std::move(req.body());
        beast::error_code ec;
        auto remote = stream.socket().remote_endpoint(ec);
        request->peer = server.ClientAddress(ec ? address : AddressText(remote.address()), request->Header("x-forwarded-for"));
        const bool head = req.method() == http::verb::head;
        auto work = asio::make_work_guard(loop);
        asio::post(server.pool, [self = shared_from_this(), request, keepAlive, version, head, work = std::move(work)]() mutable {
            Reply reply;
            try {
                reply = self->server.owner.Dispatch(*request);
            } catch (const std::exception& e) {
                LogError(std::string("a request failed: ") + e.what());
                reply = Reply{500, {{"error", "The server could not answer the request."}}};
            }
            // The answer's text is made here, not on the loop every connection shares.
            self->SendFromWorker(MakeResponse(reply, version), keepAlive, head);
            work.reset();
        });
    }

    // On a worker: the answer goes out from here when the socket takes it whole (a small answer
    // to a client that reads mostly is), without waiting for a turn of the loop; the connection
    // then goes back to its loop, which sends whatever is left and waits for the next request.
    void SendFromWorker(http::response<http::string_body> answer, bool keepAlive, bool head) {
        auto text = std::make_shared<std::string>(AnswerText(answer, keepAlive, head));
        std::size_t sent = 0;
        {
            std::lock_guard<std::mutex> lock(socketMutex);
            if (!closed) sent = SendNow(*text);
        }
        asio::post(stream.get_executor(), [self = shared_from_this(), text = std::move(text), sent, again = answer.keep_alive()] {
            self->SendRest(text, sent, again, false);
        });
    }
    // As much of text as the socket takes now (none when it is full or broken).
    std::size_t SendNow(const std::string& text) {
        const int fd = stream.socket().native_handle();
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EINTR) continue;
            else break;  // full, and the loop sends the rest; or broken, and the loop's write finds out
        }
        return sent;
    }
    // On the loop: the rest of an answer's text after what already went. Then the connection
    // waits for its next request (again), lingers to drain a request it did not read (unread),
    // or closes.
    void SendRest(const std::shared_ptr<std::string>& text, std::size_t sent, bool again, bool unread) {
        if (closed) return;
        auto after = [self = shared_from_this(), again, unread](bool written) {
            if (written && unread) return self->Linger();
            if (!written || !again || self->server.stopping) return self->Close();
            self->AwaitRequest();
        };
        if (sent == text->size()) return after(true);
        state = State::Writing;
        stream.expires_after(Seconds(server.options.bodySeconds));
        asio::async_write(stream, asio::buffer(text->data() + sent, text->size() - sent),
                          [text, after](beast::error_code ec, std::size_t) { after(!ec); });
    }

    void Refuse(int status, const std::string& text) {
        Answer(Reply{status, {{"error", text}}}, false, 11, false);
    }

    // Status, the date and no caching, the reply's own headers, then its page or its JSON.
    static http::response<http::string_body> MakeResponse(const Reply& reply, unsigned version) {
        http::response<http::string_body> made(static_cast<http::status>(reply.status), version);
        made.set(http::field::date, CloudHttpServer::HttpDate());
        made.set(http::field::cache_control, "no-store");
        for (const auto& [name, value] : reply.headers) made.set(name, value);
        if (!reply.contentType.empty()) {
            made.set(http::field::content_type, reply.contentType);
            made.body() = reply.text;
        } else {
            made.set(http::field::content_type, "application/json");
            made.body() = reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        return made;
    }
    // The answer as the bytes that go out.
    std::string AnswerText(http::response<http::string_body>& answer, bool keepAlive, bool head) const {
        answer.keep_alive(keepAlive && !server.stopping);
        answer.prepare_payload();
        // An answer to HEAD names the length of the page it leaves out.
        if (head) answer.body().clear();
        std::ostringstream out;
        out << answer;
        return std::move(out).str();
    }

    void Answer(const Reply& reply, bool keepAlive, unsigned version, bool head) {
        Send(MakeResponse(reply, version), keepAlive, head);
    }
    void Send(http::response<http::string_body> answer, bool keepAlive, bool head) {
        if (closed) return;
        const bool unread = state == State::Reading;
        auto text = std::make_shared<std::string>(AnswerText(answer, keepAlive, head));
        SendRest(text, 0, answer.keep_alive(), unread);
    }

    // After refusing a request whose body is still coming, the rest is read and dropped for a
    // short while, so the client gets to read the answer instead of a reset connection.
    void Linger() {
        beast::error_code ec;
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream.expires_after(std::chrono::seconds(5));
        buffer.clear();
        DrainSome(0);
    }
    void DrainSome(std::size_t total) {
        if (total > 4 * server.options.maxBodyBytes) return Close();
        stream.async_read_some(buffer.prepare(64 * 1024), [self = shared_from_this(), total](beast::error_code ec, std::size_t n) {
            if (ec) return self->Close();
            self->buffer.clear();
            self->DrainSome(total + n);
        });
    }
};

std::string CloudHttpServer::Impl::ClientAddress(const std::string& peer, const std::string& forwarded) const {
    if (forwarded.empty() || !trusted.count(peer)) return peer;
    // The proxies append; the last address no trusted proxy added is the client's.
    std::string_view rest = forwarded;
    while (!rest.empty()) {
        auto comma = rest.rfind(',');
        std::string hop = Trim(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        beast::error_code ec;
        auto address = asio::ip::make_address(hop, ec);
        if (ec) return peer;
        std::string text = AddressText(address);
        if (!trusted.count(text)) return text;
    }
    return peer;
}

void CloudHttpServer::Impl::Accept() {
    asio::io_context& loop = NextLoop();
    acceptor.async_accept(loop, [this, &loop](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || stopping) return;
        if (ec) {
            // Out of descriptors or memory: try again shortly rather than spin.
            acceptRetry.expires_after(std::chrono::milliseconds(50));
            acceptRetry.async_wait([this](beast::error_code e) {
                if (!e && !stopping) Accept();
            });
            return;
        }
        OnAccepted(std::move(socket), loop);
        Accept();
    });
}

void CloudHttpServer::Impl::OnAccepted(tcp::socket socket, asio::io_context& loop) {
    beast::error_code ec;
    auto remote = socket.remote_endpoint(ec);
    if (ec) return;
    const std::string address = AddressText(remote.address());
    socket.set_option(tcp::no_delay(true), ec);
    // A named proxy carries many players' connections: the cap is for client addresses.
    // Held outside the lock: a connection's last owner runs its destructor, which takes the lock.
    std::shared_ptr<Session> evicted;
    {
        std::lock_guard<std::mutex> lock(mapMutex);
        auto it = byAddress.find(address);
        if (it != byAddress.end() && !trusted.count(address) &&
            static_cast<int>(it->second.size()) >= options.perAddressConnections) {
            // The address's longest idle connection makes room; a client reconnects when it needs to.
            Session* oldest = nullptr;
            for (Session* s : it->second)
                if (s->idle && (!oldest || s->idleSince < oldest->idleSince)) oldest = s;
            evicted = oldest ? oldest->weak_from_this().lock() : nullptr;
            // Claimed once: a second newcomer finds it no longer idle.
            if (!evicted || !evicted->idle.exchange(false)) evicted = nullptr;
            if (!evicted) socket.close(ec);
        }
    }
    if (!socket.is_open()) return;
    if (evicted) asio::post(evicted->stream.get_executor(), [evicted] { evicted->Close(); });
    // Started on its own loop (this runs on the first one).
    auto session = std::make_shared<Session>(*this, loop, std::move(socket), address);
    asio::post(session->stream.get_executor(), [session] { session->AwaitRequest(); });
}

void CloudHttpServer::Impl::BeginStop() {
    if (stopping.exchange(true)) return;
    beast::error_code ec;
    acceptor.close(ec);
    acceptRetry.cancel();
    wake.close(ec);
    // The other loops end once their connections have.
    for (auto& guard : awake) guard.reset();
    // What was read is answered; what was not is dropped with its connection.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard<std::mutex> lock(mapMutex);
        for (auto& [address, sessions] : byAddress)
            for (Session* s : sessions)
                if (auto held = s->weak_from_this().lock()) open.push_back(std::move(held));
    }
    for (auto& held : open)
        asio::post(held->stream.get_executor(), [held] {
            if (held->state == Session::State::Idle || held->state == Session::State::Reading) held->Close();
        });
}

CloudHttpServer::CloudHttpServer(CloudFront& front, HttpOptions options)
    : _front(front), _options(std::move(options)), _impl(std::make_unique<Impl>(*this, _options)) {}

CloudHttpServer::CloudHttpServer(CloudFront& front, std::size_t maxBodyBytes, int threads)
    : CloudHttpServer(front, [&] {
          HttpOptions o;
          o.maxBodyBytes = maxBodyBytes;
          o.workers = threads;
          return o;
      }()) {}

CloudHttpServer::~CloudHttpServer() {
    Stop();
    _impl.reset();
}

int CloudHttpServer::Bind(const std::string& host, int port) {
    RaiseDescriptorLimit();
    beast::error_code ec;
    asio::ip::address address = asio::ip::make_address(host, ec);
    if (ec) {
        tcp::resolver resolver(_impl->io);
        auto found = resolver.resolve(host, std::to_string(port), ec);
        if (ec || found.empty()) {
            _error = "cannot resolve " + host + ": " + ec.message();
            return -1;
        }
        address = found.begin()->endpoint().address();
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = _impl->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Only a port left in TIME_WAIT by an earlier run may be taken again: on Linux this never
    // lets two programs listen on one port (that would need SO_REUSEPORT, which is not set).
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(ListenBacklog, ec);
    if (ec) {
        _error = ec == asio::error::address_in_use ? "the port is in use by another program" : ec.message();
        acceptor.close(ec);
        return -1;
    }
    return acceptor.local_endpoint().port();
}

bool CloudHttpServer::Serve() {
    auto& impl = *_impl;
    if (!impl.acceptor.is_open()) return false;
    if (impl.wake.is_open())
        impl.wake.async_read_some(asio::buffer(&impl.wakeByte, 1), [&impl](beast::error_code, std::size_t) { impl.BeginStop(); });
    asio::post(impl.acceptStrand, [&impl] { impl.Accept(); });
    std::vector<std::thread> others;
    for (auto& loop : impl.more) others.emplace_back([&l = *loop] { l.run(); });
    impl.io.run();
    for (auto& t : others) t.join();
    impl.pool.join();
    return true;
}

void CloudHttpServer::Stop() {
    // A write to a pipe is all a signal handler may do; the loop does the rest.
    if (_impl && _impl->wakeFds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(_impl->wakeFds[1], &byte, 1);
    }
}

Reply CloudHttpServer::Dispatch(const HttpRequest& request) {
    if (request.path.rfind("/v1/", 0) != 0) return Reply{404, {{"error", "There is no such call."}}};
    std::string token = request.Header("authorization");
    token = token.rfind("Bearer ", 0) == 0 ? token.substr(7) : std::string();
    // The reset page posts a form; every body goes on as the bytes that came.
    return _front.Dispatch(request.method, request.path.substr(4), token, request.body, request.peer);
}

}  // namespace cloudserver
