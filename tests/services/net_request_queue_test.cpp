/*
 * Drives the request queue frame by frame against an HTTP server on the loopback and checks what
 * the callbacks receive. A test registers routes, appends entries, then moves the queue until the
 * answers it waits for are in its own vectors or the frame limit is hit. Frame time is passed in
 * by the test, so a thirty second time-out needs no thirty seconds of waiting. The server's record
 * of requests and connections shows what was really sent, including that some requests never went
 * out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback_http_server.h"
#include "services/curl_http_transport.h"
#include "services/net_request_queue.h"

namespace PJ::Helper::Test {
namespace {

using Route = LoopbackHttpServer::Route;

// Keeps a callback's two arguments so that a test can look at them after the frame that delivered
// them.
struct Answer {
    bool ok = false;
    nlohmann::json reply;
};

class NetQueueTest : public ::testing::Test {
protected:
    NetQueueTest() { queue_.SetTransport(transport_); }

    // The callback holds a reference to `out`, so the vector must outlive the request. It appends
    // on each call, so a second answer to one request shows up as a size of 2.
    NetRequestQueue::Callback Into(std::vector<Answer>& out) {
        return [&out](bool ok, const nlohmann::json& reply) { out.push_back({ok, reply}); };
    }
    void Get(const std::string& path, std::vector<Answer>& out, size_t max_bytes = 1u << 20) {
        NetRequestQueue::Entry e;
        e.url = server_.Url(path);
        e.callback = Into(out);
        e.max_bytes = max_bytes;
        queue_.Append(std::move(e));
    }
    // Frames of `dt` (with a little real time each, for the loopback) until `done` or `limit` frames.
    bool Frames(const std::function<bool()>& done, int limit = 2000, double dt = 1.0 / 60.0) {
        // With the defaults, 2000 frames of 1/60 s make about 33 s of frame time, a little past
        // the 30 s time-out, while the sleeps ask for only about one second. A request without a
        // response can therefore still end in an answer before the limit.
        for (int i = 0; i < limit; ++i) {
            queue_.MoveFrame(dt);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    LoopbackHttpServer server_;
    std::shared_ptr<CurlHttpTransport> transport_ = std::make_shared<CurlHttpTransport>();
    NetRequestQueue queue_;
};

TEST_F(NetQueueTest, AnswersByRoute) {
    struct Row {
        const char* name;
        Route route;
        bool ok;
        nlohmann::json reply;  // for errors, the text
        size_t cap = 1u << 20;
    };
    Route json_route;
    json_route.body = R"({"unixtime":1700000000})";
    Route not_json;
    // With a good status, a body that does not parse still counts as a success, and the callback
    // gets a null reply.
    not_json.body = "not json";
    Route missing;
    missing.status = 404;
    Route failing;
    failing.status = 500;
    // The body is valid JSON, so only the status can turn this row into an error.
    failing.body = "{}";
    Route huge;
    // 2 MiB against the row's default cap of 1 MiB.
    huge.oversized = 2u << 20;
    Route slow;
    slow.body = "[1,2,3]";
    slow.trickle = true;
    Route file_redirect;
    file_redirect.redirect = "file:///etc/passwd";
    const Row rows[] = {
        {"json", json_route, true, nlohmann::json::parse(R"({"unixtime":1700000000})")},
        {"not_json", not_json, true, nullptr},
        {"404", missing, false, "HTTP 404"},
        {"500", failing, false, "HTTP 500"},
        {"oversized", huge, false, "RESPONSE_TOO_LARGE"},
        {"slow", slow, true, nlohmann::json::parse("[1,2,3]")},
    };
    for (const Row& row : rows) {
        server_.SetRoute(std::string("/") + row.name, row.route);
        std::vector<Answer> answers;
        Get(std::string("/") + row.name, answers, row.cap);
        ASSERT_TRUE(Frames([&] { return !answers.empty(); })) << row.name;
        // Checked right after the frame that delivered the answer, so two calls within that frame
        // would fail here.
        ASSERT_EQ(answers.size(), 1u) << row.name;
        EXPECT_EQ(answers[0].ok, row.ok) << row.name;
        EXPECT_EQ(answers[0].reply, row.reply) << row.name << " " << answers[0].reply.dump();
    }
    // A truncated body and a redirect to another scheme are errors with the transfer's own text.
    for (const char* name : {"truncated", "to_file"}) {
        Route r;
        r.body = "{\"a\":1}";
        // The name picks the case: "truncated" cuts the body short, "to_file" leaves the body
        // whole and redirects instead.
        r.truncated = std::string(name) == "truncated";
        if (!r.truncated) r.redirect = "file:///etc/passwd";
        server_.SetRoute(std::string("/") + name, r);
        std::vector<Answer> answers;
        Get(std::string("/") + name, answers);
        ASSERT_TRUE(Frames([&] { return !answers.empty(); })) << name;
        EXPECT_FALSE(answers[0].ok) << name;
        EXPECT_TRUE(answers[0].reply.is_string()) << name;
    }
    EXPECT_EQ(server_.peakOpen(), 1);
}

TEST_F(NetQueueTest, AHangingRequestTimesOutAfterThirtySecondsOfFrameTime) {
    Route hang;
    hang.hang = true;
    server_.SetRoute("/hang", hang);
    Route fine;
    fine.body = "{}";
    server_.SetRoute("/next", fine);
    std::vector<Answer> first, second;
    Get("/hang", first);
    Get("/next", second);
    // Frames without time until the request has reached the server.
    ASSERT_TRUE(Frames([&] { return server_.requests().size() == 1; }, 2000, 0.0));
    // 29 steps of 1 s must stay silent; the step after the loop reaches 30 s and has to deliver
    // the time-out in that same frame.
    for (int i = 0; i < 29; ++i) {
        queue_.MoveFrame(1.0);
        ASSERT_TRUE(first.empty()) << "answered after " << i + 1 << " s";
    }
    queue_.MoveFrame(1.0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].ok);
    EXPECT_EQ(first[0].reply, "NETWORK_TIMEOUT");
    // The time-out also has to free the queue, or the request behind it would never be sent.
    ASSERT_TRUE(Frames([&] { return !second.empty(); }));
    EXPECT_TRUE(second[0].ok);
    // The server notices the closed connection in real time, not frame time, so this polls for up
    // to 200 x 5 ms = 1 s.
    for (int i = 0; i < 200 && server_.closedByClient() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server_.closedByClient(), 1);
}

TEST_F(NetQueueTest, OneRequestInFlightAndAnswersInOrder) {
    Route hang;
    hang.hang = true;
    // Sent only once the server is released, which lets the test hold the first request open for
    // as long as it needs.
    hang.body = "1";
    server_.SetRoute("/first", hang);
    Route fine;
    fine.body = "2";
    server_.SetRoute("/second", fine);
    std::vector<std::string> order;
    NetRequestQueue::Entry a;
    a.url = server_.Url("/first");
    a.callback = [&](bool, const nlohmann::json& r) { order.push_back("first " + r.dump()); };
    NetRequestQueue::Entry b;
    b.url = server_.Url("/second");
    b.callback = [&](bool, const nlohmann::json& r) {
        // Records how many "/first" requests the server had seen when the second answer came, so
        // the text proves order as well as content.
        order.push_back("second " + r.dump() + " after " + std::to_string(server_.requestCount("/first")));
    };
    queue_.Append(std::move(a));
    queue_.Append(std::move(b));
    ASSERT_TRUE(server_.WaitForRequests(0));
    Frames([&] { return server_.requests().size() >= 1; }, 100);
    // The condition is never true, so this runs 20 more frames in which a queue that allowed two
    // requests at once would send "/second".
    Frames([] { return false; }, 20);
    EXPECT_EQ(server_.requestCount("/second"), 0);
    server_.Release();
    ASSERT_TRUE(Frames([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second 2 after 1"}));
    EXPECT_EQ(server_.peakOpen(), 1);
}

TEST_F(NetQueueTest, ACallbackMayQueueOrClear) {
    Route fine;
    fine.body = "{}";
    server_.SetRoute("/a", fine);
    server_.SetRoute("/b", fine);
    std::vector<Answer> b_answers, c_answers, d_answers;
    NetRequestQueue::Entry a;
    a.url = server_.Url("/a");
    // Appends from inside the callback, while the queue is still in its own `MoveFrame`; the new
    // entry must neither be lost nor open a second connection.
    a.callback = [&](bool, const nlohmann::json&) { Get("/b", b_answers); };
    queue_.Append(std::move(a));
    ASSERT_TRUE(Frames([&] { return !b_answers.empty(); }));
    EXPECT_TRUE(b_answers[0].ok);
    EXPECT_EQ(server_.peakOpen(), 1);

    // A clear inside a callback answers the two queued requests "cancelled", once, later.
    bool cleared_inside = false;
    NetRequestQueue::Entry head;
    head.url = server_.Url("/a");
    head.callback = [&](bool, const nlohmann::json&) {
        queue_.Retry(false);
        cleared_inside = true;
    };
    queue_.Append(std::move(head));
    Get("/c", c_answers);
    Get("/d", d_answers);
    ASSERT_TRUE(Frames([&] { return cleared_inside; }));
    // `Frames` returns straight after the frame that ran the clear, so an empty vector here shows
    // that the cancelled answers were not delivered within it.
    EXPECT_TRUE(c_answers.empty());
    // The queue already reports idle and empty although two cancelled answers are still owed, so
    // neither value tells whether every callback has run.
    EXPECT_FALSE(queue_.running());
    EXPECT_EQ(queue_.size(), 0u);
    Frames([] { return false; }, 3);
    ASSERT_EQ(c_answers.size(), 1u);
    ASSERT_EQ(d_answers.size(), 1u);
    EXPECT_EQ(c_answers[0].reply, "NETWORK_CANCELLED");
    EXPECT_EQ(server_.requestCount("/c"), 0);
    // The next append starts one routine again.
    std::vector<Answer> again;
    Get("/b", again);
    ASSERT_TRUE(Frames([&] { return !again.empty(); }));
    EXPECT_EQ(server_.peakOpen(), 1);
}

TEST_F(NetQueueTest, PostFormAndHeaders) {
    Route fine;
    fine.body = "{}";
    server_.SetRoute("/post", fine);
    std::vector<Answer> answers;
    NetRequestQueue::Entry e;
    e.url = server_.Url("/post");
    e.headers = NetRequestQueue::HeaderData{{"X-Test", "yes"}};
    // Setting a form makes the request a POST. The fields keep their order, the integer is written
    // as "1" and the space as %20 rather than a plus sign.
    e.form = NetRequestQueue::FormData{{"a", int64_t{1}}, {"b", std::string("x y")}};
    e.callback = Into(answers);
    queue_.Append(std::move(e));
    ASSERT_TRUE(Frames([&] { return !answers.empty(); }));
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "a=1&b=x%20y");
    EXPECT_EQ(requests[0].headers.at("x-test"), "yes");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");

    std::vector<Answer> refused;
    NetRequestQueue::Entry bad;
    bad.url = server_.Url("/post");
    // A line break in a value would start a new header line, so the entry is answered with an
    // error and the server's count stays at 1.
    bad.headers = NetRequestQueue::HeaderData{{"X-Evil", "a\r\nHost: elsewhere"}};
    bad.callback = Into(refused);
    queue_.Append(std::move(bad));
    ASSERT_TRUE(Frames([&] { return !refused.empty(); }));
    EXPECT_EQ(refused[0].reply, "BAD_HEADER");
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(NetQueueTest, SchemesAndEmptyAddresses) {
    EXPECT_EQ(NetRequestQueue::WithScheme("HTTPS://h/x"), "HTTPS://h/x");
    EXPECT_EQ(NetRequestQueue::WithScheme("127.0.0.1:80/x"), "http://127.0.0.1:80/x");
    // "localhost:" has the shape of a scheme, so a colon alone must not count as one. Other
    // schemes pass through unchanged and are refused when the entry is run.
    EXPECT_EQ(NetRequestQueue::WithScheme("localhost:80/x"), "http://localhost:80/x");
    EXPECT_EQ(NetRequestQueue::WithScheme("file:///etc/passwd"), "file:///etc/passwd");

    Route fine;
    fine.body = "{\"x\":1}";
    server_.SetRoute("/x", fine);
    std::vector<Answer> bare, file, ftp, empty;
    auto add = [&](std::string url, std::vector<Answer>& out) {
        NetRequestQueue::Entry e;
        e.url = std::move(url);
        e.callback = Into(out);
        queue_.Append(std::move(e));
    };
    add("", empty);
    add("127.0.0.1:" + std::to_string(server_.port()) + "/x", bare);
    add("file:///etc/passwd", file);
    add("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x", ftp);
    // The ftp entry was appended last and answers come in order, so once it is answered the
    // earlier ones are settled too.
    ASSERT_TRUE(Frames([&] { return !ftp.empty(); }));
    EXPECT_TRUE(empty.empty());  // dropped without an answer
    EXPECT_TRUE(bare[0].ok);
    EXPECT_EQ(file[0].reply, "BAD_SCHEME");
    EXPECT_EQ(ftp[0].reply, "BAD_SCHEME");
    EXPECT_EQ(server_.requests().size(), 1u);
}

}  // namespace
}  // namespace PJ::Helper::Test
