/*
 * Runs the HTTP client and the texture download against servers on the loopback interface, so no
 * test needs an outside network. Blocking calls return an HttpResponse in which a transport
 * failure fills `error` and an HTTP answer fills `status`. Asynchronous calls work on another
 * thread and post their callback to a MainThreadQueue, which runs it when the test drains the
 * queue. The fixture starts a server with a "/slow" route that withholds its answer, and tests add
 * their own routes. The TLS test makes its own certificate and server.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/HttpClient.h"
#include "platform/net/TextureDownload.h"
#include "platform/sched/MainThreadQueue.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// A loopback server on a free port, serving what each test registers.
class HttpTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      loopback.Hold();  // until the test ends (bounded, so a broken test cannot hang)
      res.set_content("late", "text/plain");
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that did not start. The port is known only after Start.
    ASSERT_TRUE(loopback.Start());
    port = loopback.Port();
  }
  std::string Url(const std::string& path) const { return loopback.Url(path); }
  // The stream is a temporary that closes at the end of its statement, so the content is on disk
  // before the path is returned. Binary mode keeps the bytes as given.
  std::string TempFile(const std::string& name, const std::string& content) {
    fs::path file = tempDir / name;
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

  LoopbackServer loopback;
  // Refers into `loopback`, so it has to be declared after it.
  httplib::Server& server = loopback.server;
  int port = 0;
  TempDir tempDir{"emblemix-http"};
};
}  // namespace

TEST_F(HttpTest, GetReturnsStatusBodyAndLowerCaseHeaders) {
  server.Get("/emblem", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Emblem-Kind", "round");
    res.set_content("{\"a\":1}", "application/json");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("nope", "text/plain");
  });

  HttpResponse ok = HttpClient::Get(Url("/emblem"));
  EXPECT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "{\"a\":1}");
  // The map itself holds lower-case names, so direct lookups must use lower case. Header() accepts
  // a name in any case, as the next check shows.
  EXPECT_EQ(ok.headers.count("x-emblem-kind"), 1u);
  EXPECT_EQ(ok.Header("X-EMBLEM-KIND"), "round");
  EXPECT_EQ(ok.Header("content-type"), "application/json");

  HttpResponse missing = HttpClient::Get(Url("/missing"));
  EXPECT_TRUE(missing.error.empty()) << missing.error;  // an answer, just not a good one
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.Ok());
}

TEST_F(HttpTest, RedirectsAreFollowedUpToFive) {
  // /hop/N redirects to /hop/N-1; /hop/0 answers.
  server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The first capture group holds the digits. The redirect gives only a path, so the client has
    // to resolve it against the server it just asked.
    int n = std::stoi(req.matches[1]);
    if (n == 0) res.set_content("landed", "text/plain");
    else res.set_redirect("/hop/" + std::to_string(n - 1));
  });
  // /hop/5 takes exactly five redirects to reach /hop/0, which is the limit; /hop/6 would need a
  // sixth.
  HttpResponse five = HttpClient::Get(Url("/hop/5"));
  EXPECT_TRUE(five.Ok()) << five.error;
  EXPECT_EQ(five.body, "landed");

  HttpResponse six = HttpClient::Get(Url("/hop/6"));
  EXPECT_FALSE(six.Ok());
  EXPECT_EQ(six.error, "too many redirects");
}

TEST_F(HttpTest, FileAddressesOnlyWhenAllowedAndNeverByRedirect) {
  std::string file = TempFile("values.json", "{\"k\":\"v\"}");
  HttpResponse refused = HttpClient::Get("file://" + file);
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.error.empty());
  EXPECT_TRUE(refused.body.empty());

  HttpOptions allowFile;
  allowFile.allowFile = true;
  HttpResponse read = HttpClient::Get("file://" + file, allowFile);
  EXPECT_TRUE(read.Ok()) << read.error;
  // A local file that was read reports status 200, so callers can use Ok() for both kinds of
  // address.
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(read.body, "{\"k\":\"v\"}");

  // A server must not be able to point the client at a local file.
  server.Get("/to-file", [file](const httplib::Request&, httplib::Response& res) { res.set_redirect("file://" + file); });
  // allowFile is on here deliberately: it covers the address the caller passes in, never one that
  // a server sends back.
  HttpResponse redirected = HttpClient::Get(Url("/to-file"), allowFile);
  EXPECT_FALSE(redirected.Ok());
  EXPECT_EQ(redirected.body.find("\"k\""), std::string::npos);

  // allowFile adds file addresses and nothing else, so another scheme still has to fail with an
  // error.
  HttpResponse otherScheme = HttpClient::Get("ftp://127.0.0.1:" + std::to_string(port) + "/x", allowFile);
  EXPECT_FALSE(otherScheme.Ok());
  EXPECT_FALSE(otherScheme.error.empty());
}

TEST_F(HttpTest, BodyOverTheLimitIsRefusedWithOrWithoutLength) {
  const std::string big(5000, 'x');
  server.Get("/sized", [big](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
  server.Get("/chunked", [big](const httplib::Request&, httplib::Response& res) {
    // The server calls this repeatedly, with offset counting the bytes sent so far: ten writes of
    // 500, then done() at 5000. A chunked answer announces no length, so the client can find the
    // excess only by counting what arrives.
    res.set_chunked_content_provider("text/plain", [big](size_t offset, httplib::DataSink& sink) {
      if (offset >= big.size()) {
        sink.done();
        return true;
      }
      sink.write(big.data() + offset, 500);
      return true;
    });
  });
  HttpOptions limited;
  // Below the 5000 bytes served. On the chunked route the ninth piece crosses the limit, at 4500
  // bytes.
  limited.maxBodyBytes = 4096;
  for (const char* path : {"/sized", "/chunked"}) {
    SCOPED_TRACE(path);
    HttpResponse response = HttpClient::Get(Url(path), limited);
    EXPECT_EQ(response.error, "body too large");
    // What arrived before the limit was hit must be dropped, so a caller can't take a cut-off body
    // for a whole one.
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.Ok());
  }
  limited.maxBodyBytes = 5000;  // exactly the limit is fine
  HttpResponse fits = HttpClient::Get(Url("/chunked"), limited);
  EXPECT_TRUE(fits.Ok()) << fits.error;
  EXPECT_EQ(fits.body.size(), 5000u);
}

TEST_F(HttpTest, SlowServerFailsByTheTimeLimit) {
  HttpOptions quick;
  quick.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  HttpResponse response = HttpClient::Get(Url("/slow"), quick);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(response.error, "timed out after 0.3 s");
  EXPECT_FALSE(response.Ok());
  // Ten times the limit, which leaves room for a loaded machine while still showing that the
  // request did not wait for the held answer.
  EXPECT_LT(took, 3s);  // the limit, not the server, ended it
}

TEST_F(HttpTest, HugeTimeLimitsAreClampedNeverWrapped) {
  // The answer takes a moment: a limit that wrapped to a millisecond would fail it.
  server.Get("/late", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(100ms);
    res.set_content("late", "text/plain");
  });
  // Each value breaks a plain conversion to 64-bit milliseconds in its own way: a huge finite
  // number, infinity, not-a-number, and 9.3e15 s, whose 9.3e18 ms is just over the largest value
  // of about 9.22e18.
  for (double limit : {1e308, HUGE_VAL, std::nan(""), 9.3e15}) {
    HttpOptions options;
    options.timeoutSeconds = limit;
    options.connectTimeoutSeconds = limit;
    HttpResponse response = HttpClient::Get(Url("/late"), options);
    EXPECT_TRUE(response.Ok()) << limit << ": " << response.error;
  }
  HttpOptions negative;
  negative.timeoutSeconds = -1e308;  // the shortest limit, not an endless one
  // The message shows the limit in effect: a negative value becomes one millisecond.
  EXPECT_EQ(HttpClient::Get(Url("/slow"), negative).error, "timed out after 0.001 s");
}

TEST_F(HttpTest, ConnectionRefusedIsAnError) {
  // A port that was free a moment ago: bound, never listened on, closed.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Zeroed, so the port is 0 and bind lets the system choose a free one. getsockname then tells
  // which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  int freePort = ntohs(address.sin_port);
  close(fd);
  HttpResponse response = HttpClient::Get("http://127.0.0.1:" + std::to_string(freePort) + "/");
  EXPECT_FALSE(response.Ok());
  EXPECT_FALSE(response.error.empty());
  // Status 0 means that no HTTP answer arrived at all, unlike the 404 case, which has a status and
  // no error.
  EXPECT_EQ(response.status, 0);
}

TEST_F(HttpTest, AsyncCallbackRunsOnlyWhenTheQueueIsDrained) {
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  // Declared before the client so that it is destroyed after it: the client's destructor joins its
  // workers, and until then one may still post here.
  MainThreadQueue queue;
  HttpClient client;
  std::optional<HttpResponse> got;
  std::thread::id ranOn;
  client.GetAsync(Url("/hello"), {}, queue, [&](HttpResponse response) {
    got = std::move(response);
    ranOn = std::this_thread::get_id();
  });
  // The worker finishes on its own; the callback still waits for the game loop.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (queue.Empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  ASSERT_FALSE(queue.Empty());
  // The result is already queued, yet the callback has not run: posting alone must not call it.
  EXPECT_FALSE(got.has_value());
  queue.Drain();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->body, "hi");
  // The callback runs on the thread that drains the queue, so it may touch game state without
  // locks.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpTest, ShutdownStopsATransferUnderWayAndDropsItsCallback) {
  MainThreadQueue queue;
  bool called = false;
  auto start = std::chrono::steady_clock::now();
  {
    // The inner block ends the client's life while the queue and `called`, which its callback
    // refers to, are still there.
    HttpClient client;
    client.GetAsync(Url("/slow"), {}, queue, [&](HttpResponse) { called = true; });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.InFlight() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);  // let the request reach the server
  }  // the destructor cancels and joins
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
  // A callback that had been posted despite the shutdown would run now and set `called`.
  queue.Drain();
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, TextureDownloadDecodesOnTheGameLoop) {
  // Unequal sides and two marked pixels in opposite corners make swapped axes or flipped rows show
  // up. PNG is lossless, so the pixels can be compared exactly.
  Texture2D source(3, 2);
  source.SetPixel(0, 0, 255, 0, 0);
  source.SetPixel(2, 1, 0, 0, 255);
  std::vector<uint8_t> png = source.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  std::string pngText(png.begin(), png.end());
  server.Get("/icon.png", [pngText](const httplib::Request&, httplib::Response& res) { res.set_content(pngText, "image/png"); });
  server.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });

  MainThreadQueue queue;
  TextureDownload download(queue);
  std::shared_ptr<Texture2D> loaded;
  std::vector<std::string> errors;
  download.Start(Url("/icon.png"), [&](std::shared_ptr<Texture2D> t) { loaded = std::move(t); },
                 [&](const std::string& e) { errors.push_back("icon: " + e); });
  // The wait ends on an error too, so a failed download is reported at once. If `loaded` is still
  // null on the next line, `errors` has an entry and front() is valid.
  ASSERT_TRUE(DrainUntil(queue, [&] { return loaded || !errors.empty(); }));
  ASSERT_TRUE(loaded) << errors.front();
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(loaded->Pixels(), source.Pixels());

  loaded.reset();
  // No route serves this path, so the server answers 404. The garbage file arrives with status 200
  // and fails only when it is decoded.
  download.Start(Url("/nothing.png"), [&](std::shared_ptr<Texture2D> t) { loaded = std::move(t); },
                 [&](const std::string& e) { errors.push_back(e); });
  download.Start(Url("/garbage.png"), [&](std::shared_ptr<Texture2D> t) { loaded = std::move(t); },
                 [&](const std::string& e) { errors.push_back(e); });
  ASSERT_TRUE(DrainUntil(queue, [&] { return errors.size() == 2; }));
  EXPECT_FALSE(loaded);
  // The two downloads may finish in either order, so the messages are searched for and not read by
  // position.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "HTTP 404"), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "not an image: " + Url("/garbage.png")), errors.end());
}

namespace {
// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files; false on failure.
bool MakeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    // X.509 counts versions from zero, so 2 means version 3, the one that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now; the margin at the start tolerates small
    // clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the subject itself, and the certificate is signed with its own key, which is
    // what makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // A client that connects to an IP address looks for it among the alternative names, so the
    // common name is not enough. CA:TRUE lets the certificate serve as its own authority when it
    // is passed as caFile.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // After one failure `ok` stays false and nothing more is added. X509_add_ext stores a copy,
      // so the extension is freed here in either case, and freeing null does nothing.
      ok = ok && extension && X509_add_ext(cert, extension, -1);
      X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all the fields and extensions; a later
    // change would make it invalid. It returns the signature's size, or 0 on failure.
    ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    std::FILE* certFile = std::fopen(certPath.c_str(), "wb");
    std::FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    // With no cipher given the key is written unencrypted, so the server can load it without a
    // password.
    ok = certFile && keyFile && PEM_write_X509(certFile, cert) &&
         PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
  }
  // Both free functions accept null, so this also cleans up when only one of the two was created.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}
}  // namespace

TEST_F(HttpTest, TlsCertificatesAreVerified) {
  // The empty files only reserve paths in the temporary directory; the certificate function
  // overwrites them.
  std::string cert = TempFile("cert.pem", "");
  std::string key = TempFile("key.pem", "");
  ASSERT_TRUE(MakeSelfSignedCertificate(cert, key));
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("trusted", "text/plain"); });
  // Binding before the thread starts makes the port known here, and a failure can still return
  // while there is no thread to join.
  int tlsPort = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(tlsPort, 0);
  std::thread tlsThread([&] { tls.listen_after_bind(); });
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!tls.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  std::string url = "https://127.0.0.1:" + std::to_string(tlsPort) + "/secret";

  // Neither response is checked until the server thread is joined. A fatal assertion in between
  // would return with the thread still joinable, and destroying it then ends the whole process.
  HttpResponse untrusted = HttpClient::Get(url);  // a certificate nobody vouches for
  HttpOptions trusting;
  // The server's own certificate is named as the authority, so only the trust differs between the
  // two requests.
  trusting.caFile = cert;
  HttpResponse trusted = HttpClient::Get(url, trusting);
  tls.stop();
  tlsThread.join();

  EXPECT_FALSE(untrusted.Ok());
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
  EXPECT_TRUE(untrusted.body.empty());
  EXPECT_TRUE(trusted.Ok()) << trusted.error;
  EXPECT_EQ(trusted.body, "trusted");
}

TEST_F(HttpTest, ALoopbackOnlyRunRefusesOtherHostsBeforeAnyLookup) {
  server.Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  const char* before = std::getenv("EMBLEMIX_LOOPBACK_ONLY");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `before` serves
  // only to tell whether the variable was set.
  std::string saved = before ? before : "";
  setenv("EMBLEMIX_LOOPBACK_ONLY", "1", 1);
  HttpResponse away = HttpClient::Get("https://www.example.com/icon.png");
  HttpResponse here = HttpClient::Get(Url("/here"));
  if (before) setenv("EMBLEMIX_LOOPBACK_ONLY", saved.c_str(), 1);
  else unsetenv("EMBLEMIX_LOOPBACK_ONLY");
  EXPECT_EQ(away.status, 0);
  // The message has to name the loopback rule, since a failed lookup would also give status 0 and
  // an error.
  EXPECT_NE(away.error.find("loopback addresses only"), std::string::npos) << away.error;
  EXPECT_EQ(here.body, "ok");
}
