#pragma once
// A small synchronous HTTP client beside the engine's asynchronous one: one libcurl easy handle
// for the life of the object.
#include <cstddef>
#include <string>

class RequestParam;
class Response;

class Request {
public:
    // 0 sends the body as a POST; any other value sends a GET without a body.
    enum Method { POST = 0, GET = 1 };
    // The answer when no response buffer is given.
    static constexpr int kNoResponseBuffer = 40002;

    Request();
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Answers the transfer's own result: 0 only when it succeeded. The received body is
    // appended to the response; a failed transfer may leave a partial body there.
    int syncRequest(const std::string& url, int method, const std::string& body, Response* response);
    // The body is the parameters' JSON form (separator ",").
    int syncRequest(const std::string& url, int method, const RequestParam& parameters, Response* response);

private:
    void* curl_;  // CURL*, kept opaque so callers need not include curl

    static std::size_t _receive(char* bytes, std::size_t size, std::size_t count, void* response);
};
