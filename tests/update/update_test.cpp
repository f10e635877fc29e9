// Update: a value read from a document and saved back changes the document where it changed and
// nowhere else.
#include "tuk/update.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service_config.hpp"
#include "test_texts.hpp"

namespace tuk::update_test {

using test::Config;

// A `Pool` of these stands for repeated `server { ... }` blocks, one vector element per block and
// in the same order. The service example has no such unkeyed list of blocks that a test could grow
// and shrink, so these two small types supply one.
struct Server {
  std::string host;
  int port = 0;
};
// The order given here matters to the tests: a block that Update adds is expected to list `host`
// first and then `port`.
TUK_FIELDS(Server, host, port)
struct Pool {
  std::vector<Server> server;
};
TUK_FIELDS(Pool, server)

const std::string& serviceText() {
  // Read once and shared by reference. Each test parses its own Document from it, so the string
  // itself also serves as the untouched original to compare with.
  static const std::string text = test::readFile(TUK_SOURCE_DIR "/examples/service.tuk");
  return text;
}

// text with its first `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // If `from` is absent, find gives npos and replace throws std::out_of_range. A change to the
  // example that outdates a case therefore stops the test instead of comparing against unchanged
  // text.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Each case pairs an edit of the decoded value with the same edit made on the text by hand. The
// strings passed to `replaced` carry the example's exact spacing, so realigning service.tuk means
// changing them too.
TEST(Update, ChangesOnlyWhatChanged) {
  const struct {
    const char* name;
    std::function<void(Config&)> change;
    std::function<std::string(const std::string&)> expected;
  } cases[] = {
      {"nothing: the text stays, timeout = 2.5 too", [](Config&) {},
       [](const std::string& t) { return t; }},
      {"one field", [](Config& c) { c.service["checkout"].port = 9443; },
       [](const std::string& t) { return replaced(t, "port     = 8443", "port     = 9443"); }},
      {"a field of a nested block",
       [](Config& c) { c.service["checkout"].database.pool_size = 40; },
       [](const std::string& t) { return replaced(t, "pool_size = 20", "pool_size = 40"); }},
      {"a list",
       [](Config& c) { c.service["checkout"].database.retry.push_back(std::chrono::seconds(16)); },
       [](const std::string& t) {
         // The rest of the line, including the padding before `=`, is expected to stay as it was;
         // only the new element is added.
         return replaced(t, "retry     = [1, 2, 4, 8]", "retry     = [1, 2, 4, 8, 16]");
       }},
      {"a duration, in Encode's form",
       [](Config& c) { c.service["checkout"].timeout = std::chrono::milliseconds(1500); },
       [](const std::string& t) { return replaced(t, "timeout  = 2.5", "timeout  = \"1500ms\""); }},
      {"an optional given", [](Config& c) { c.service["checkout"].owner = "ops"; },
       [](const std::string& t) { return replaced(t, "owner    = null", "owner    = \"ops\""); }},
      {"an entry of a map removed, with the comment above it",
       [](Config& c) { c.service["checkout"].allow.erase("billing"); },
       [](const std::string& t) {
         return replaced(t,
                         "  /* Callers are matched in order; the first match wins. */\n"
                         "  allow \"billing\" { rate = 1.5e3 }\n",
                         "");
       }},
      {"a new key of a map", [](Config& c) { c.service["checkout"].tls["ca"] = "/etc/ca.crt"; },
       [](const std::string& t) {
         return replaced(t, "    key  = \"/etc/checkout/tls.key\"\n",
                         "    key  = \"/etc/checkout/tls.key\"\n    ca   = \"/etc/ca.crt\"\n");
       }},
  };
  // Every case parses the text afresh, so no edit carries over into the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentResult opened = Document::Parse(serviceText());
    ASSERT_FALSE(opened.err);
    Decoded<Config> config = Decode<Config>(opened.doc->Root());
    ASSERT_TRUE(config) << config.error();
    c.change(*config);
    // An EditError holds a message when the update failed and tests false when it worked.
    const EditError err = Update(*opened.doc, *config);
    ASSERT_FALSE(err) << *err;
    // The whole text is compared, so a lost comment or a shifted blank anywhere fails the case.
    EXPECT_EQ(opened.doc->Text(), c.expected(serviceText()));
    // What the document now reads as is the value saved.
    const Decoded<Config> again = Decode<Config>(opened.doc->Root());
    ASSERT_TRUE(again) << again.error();
    // The two values are compared in their encoded form, the form in which a document would hold
    // them.
    EXPECT_EQ(*EncodeValue(*again), *EncodeValue(*config));
  }
}

// First a list of blocks grows and then shrinks, and after that a document with no entries at all
// is filled.
TEST(Update, RepeatedBlocksAndNewBlocks) {
  DocumentResult opened = Document::Parse(
      "# the pool\nserver { host = \"a\" port = 1 }  # first\nserver { host = \"b\" port = 2 }\n");
  Pool pool = *Decode<Pool>(opened.doc->Root());
  // The third server has no block in the document yet, so Update has to write one rather than edit
  // one.
  pool.server.push_back({"c", 3});
  ASSERT_FALSE(Update(*opened.doc, pool));
  const Decoded<Pool> again = Decode<Pool>(opened.doc->Root());
  ASSERT_TRUE(again);
  ASSERT_EQ(again->server.size(), 3u);
  EXPECT_EQ(again->server[2].host, "c");
  // The blocks there are kept, comments and all; the new one comes after them.
  EXPECT_EQ(opened.doc->Text(),
            "# the pool\nserver { host = \"a\" port = 1 }  # first\nserver { host = \"b\" port = 2 "
            "}\nserver {\n  host = \"c\"\n  port = 3\n}\n");
  pool.server.erase(pool.server.begin());
  // After the erase, index 0 is the server that was "b". One update thus has to cover a removed
  // element and a changed field together, taking three blocks down to two.
  pool.server[0].port = 20;
  ASSERT_FALSE(Update(*opened.doc, pool));
  EXPECT_EQ(Decode<Pool>(opened.doc->Root())->server.size(), 2u);

  // With only a comment to start from, Update has no entry whose place or layout it could reuse.
  DocumentResult empty = Document::Parse("# nothing yet\n");
  Config config;
  // `operator[]` creates the "web" entry; fields not set here keep the defaults of Config.
  config.service["web"].port = 8080;
  config.service["web"].database.url = "pg://db";
  const EditError made0 = Update(*empty.doc, config);
  ASSERT_FALSE(made0) << *made0;
  EXPECT_TRUE(empty.doc->Text().starts_with("# nothing yet\n"));
  const Decoded<Config> made = Decode<Config>(empty.doc->Root());
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->service.at("web").port, 8080);
  EXPECT_EQ(made->service.at("web").database.url, "pg://db");
}

// A failed Update must leave the document exactly as it was, even when part of the change could
// have been written.
TEST(Update, AllOrNothing) {
  DocumentResult opened = Document::Parse(serviceText());
  Config config = *Decode<Config>(opened.doc->Root());
  // A valid change beside the bad one. If edits were applied one by one, `port = 1` would show up
  // in the text compared below.
  config.service["checkout"].port = 1;
  // Both "x" and "rate" are new map keys, and the message must name the full path to the value
  // that failed.
  config.service["checkout"].allow["x"]["rate"] = std::nan("");
  const EditError err = Update(*opened.doc, config);
  ASSERT_TRUE(err);
  EXPECT_EQ(*err, "service.checkout.allow.x.rate: NaN cannot be written: a tuk float is finite");
  EXPECT_EQ(opened.doc->Text(), serviceText());

  // Here `service` is a number where Config needs blocks. The value still holds the NaN, so the
  // expected message also settles which of the two problems is reported.
  DocumentResult other = Document::Parse("service = 5\n");
  const EditError wrong = Update(*other.doc, config);
  ASSERT_TRUE(wrong);
  EXPECT_TRUE(wrong->starts_with("the document does not read as the value's type: ")) << *wrong;
}

}  // namespace tuk::update_test
